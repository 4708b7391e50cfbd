/*
 * Passes show and hide requests through checks of aktivni, the priority flag and the current state
 * before ZobrazSchovejPointCloud does the switching. A delayed hide ends as an ordinary one, so
 * these checks apply when its time runs out, not when it is requested. The managers and the camera
 * are fetched anew from AR_Nastaveni at each use, so they may appear later than this component.
 */
#include "ar/AR_PointCloud.h"

#include "ar/AR_Nastaveni.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPointCloud.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace tabletop {

eng::Instance<AR_PointCloud> AR_PointCloud::instance;

AR_PointCloud::AR_PointCloud(const AR_PointCloud& other)
    : eng::Component(other),
      aktivni(other.aktivni),
      zobrazNejvetsi(other.zobrazNejvetsi),
      trackovani(other.trackovani) {}

void AR_PointCloud::Awake() { instance = this; }

void AR_PointCloud::Start() {
  if (zobrazNejvetsi) StartRoutine(Nejvetsi());
}

void AR_PointCloud::ZobrazPointCloud(bool prioritni) {
  StopRoutine(schovani_);
  if (prioritni) prioritniAktivni_ = true;
  // The first show always switches (zobrazeno_ starts false), so it also sets the mask.
  if (aktivni && !zobrazeno_) {
    ZobrazSchovejPointCloud(true);
    eng::Log::Info(prioritni ? "PointCloud: Zobrazuji prioritne" : "PointCloud: Zobrazuji");
  }
}

bool AR_PointCloud::Zobrazeno() const {
  if (prepnuto_) return zobrazeno_;
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArPlaneManager* planes = n != nullptr ? n->ARPlaneManagerKomponenta() : nullptr;
  return planes != nullptr ? planes->Enabled() : zobrazeno_;
}

void AR_PointCloud::SchovejPointCloud(bool prioritni) {
  // Example: after a priority show, the automatic hide that follows found tracking ends here and
  // the visuals stay. SchovejPointCloud(true) clears the flag, and ordinary hides work again.
  if (prioritniAktivni_ && !prioritni) return;
  if (prioritni) prioritniAktivni_ = false;
  if (aktivni && Zobrazeno()) {
    ZobrazSchovejPointCloud(false);
    eng::Log::Info(prioritni ? "PointCloud: Schovavam prioritne" : "PointCloud: Schovavam");
  }
}

void AR_PointCloud::SchovejPointCloud(float cas) {
  StopRoutine(schovani_);
  schovani_ = StartRoutine(SchovejPoCase(cas));
}

void AR_PointCloud::AutoSchovej() {
  if (trackovani.autoSchovani.aktivni) SchovejPointCloud(trackovani.autoSchovani.cas);
}

eng::Routine AR_PointCloud::SchovejPoCase(float cas) {
  co_await eng::WaitRealtime{cas};
  SchovejPointCloud(false);
}

void AR_PointCloud::ZobrazSchovejPointCloud(bool zobraz) {
  zobrazeno_ = zobraz;
  prepnuto_ = true;
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  if (n != nullptr) {
    if (eng::ArPlaneManager* planes = n->ARPlaneManagerKomponenta()) {
      planes->SetEnabled(zobraz);
      for (eng::ArPlane* p : planes->Trackables()) p->Owner().SetActive(zobraz);
    }
    if (eng::ArPointCloudManager* body = n->ARPointCloudManagerKomponenta()) {
      body->SetEnabled(zobraz);
      for (eng::ArPointCloud* c : body->Trackables()) c->Owner().SetActive(zobraz);
    }
  }
  // Only the newest switch may set the mask, so a camera that appears late gets the last one.
  StopRoutine(maska_);
  maska_ = StartRoutine(NastavMasku(zobraz));
}

// The camera can be missing when the switch happens, so the mask waits for it. The mask setting is
// read only after that wait.
eng::Routine AR_PointCloud::NastavMasku(bool zobraz) {
  auto kamera = [] {
    AR_Nastaveni* n = AR_Nastaveni::instance.Get();
    return n != nullptr ? n->ARKamera() : nullptr;
  };
  co_await eng::WaitUntil{[kamera] { return kamera() != nullptr; }};
  kamera()->cullingMask = zobraz ? trackovani.maskaZobrazeniPC : trackovani.maskaSchovaniPC;
}

void AR_PointCloud::NastavNejvetsi() {
  AR_Nastaveni* n = AR_Nastaveni::instance.Get();
  eng::ArPlaneManager* planes = n != nullptr ? n->ARPlaneManagerKomponenta() : nullptr;
  if (planes == nullptr) return;
  std::vector<eng::ArPlane*> vse = planes->Trackables();
  eng::ArPlane* nejvetsi = nullptr;
  // Starting below zero lets a plane of zero area win when it is the only one. Sizes of 1 x 2 and
  // 1.5 x 1.5 give 2 and 2.25, so the second is chosen; on a tie the earlier plane stays.
  float plocha = -1;
  for (eng::ArPlane* p : vse) {
    float a = p->Size().x * p->Size().y;
    if (a > plocha) {
      plocha = a;
      nejvetsi = p;
    }
  }
  for (eng::ArPlane* p : vse) {
    if (p == nejvetsi) {
      p->Owner().SetActive(Zobrazeno());
      if (auto* r = p->GetComponent<eng::MeshRenderer>()) r->SetEnabled(Zobrazeno());
    } else {
      p->Owner().SetActive(false);
    }
  }
}

// Repeated every frame while the visuals are shown, so a plane that grows past the current largest
// takes over, and newly found smaller ones are hidden.
eng::Routine AR_PointCloud::Nejvetsi() {
  for (;;) {
    co_await eng::WaitUntil{[this] { return Zobrazeno(); }};
    NastavNejvetsi();
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
