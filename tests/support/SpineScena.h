#pragma once
// A small AR game scene for the session-spine tests: the shipped room on a 1600 x 900 screen,
// AR mode on, a disabled AR session and a standard rig (or their templates), the AR session
// controller and the point-cloud display. Placers and the game's objects are added by each
// test. The world starts with AR mode off; this scene switches it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "ar/AR_System.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "platform/ar/ArAnchor.h"
#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tabletop::test {

inline const eng::Vec3 kOkoStul{0, 0.7f, 0.29f};  // 25 cm above the coffee table
inline const eng::Vec3 kStul{0, 0.45f, 0.3f};     // centre of the table top

struct SpineScena {
  struct Volby {
    eng::DeviceProfile profil;
    bool sablony = false;    // session and rig as templates for AR_Nastaveni to copy
    bool dialogy = false;    // a dialog manager with a plain window template
    bool pointCloud = true;  // the point-cloud display
  };

  SpineScena() : SpineScena(Volby{}) {}
  explicit SpineScena(Volby v) {
    AR_System::_ar = true;
    eng::World& w = tw.world;
    eng::Screen& screen = w.Service<eng::Screen>();
    screen.width = 1600;
    screen.height = 900;
    w.Service<eng::UiSystem>().SetScreenSize({1600, 900});
    platform().SetProfile(v.profil);
    platform().SetSeed(1);
    input().EnableTouchTracking();  // so a test's touches are listed whatever the placers do

    if (v.dialogy) PostavDialogy();

    eng::SceneObject& sessionObjekt = tw.Create("AR Session");
    session = &sessionObjekt.AddComponent<eng::ArSession>();
    session->SetEnabled(false);
    rig = &eng::ArRig::Create(w);
    if (v.sablony) {
      sessionObjekt.SetActive(false);
      rig->Owner().SetActive(false);
    }

    if (v.pointCloud) pointCloud = &tw.Create("PointCloud").AddComponent<AR_PointCloud>();
    eng::SceneObject& o = tw.Create("AR");
    nastaveni = &o.AddComponent<AR_Nastaveni>();
    if (v.sablony) {
      nastaveni->komponenty.ARSession = &sessionObjekt.GetTransform();
      nastaveni->komponenty.XROrigin = &rig->Owner().GetTransform();
    }
  }

  eng::ArPlatform& platform() { return eng::ArPlatform::Get(tw.world); }
  eng::Input& input() { return tw.world.Service<eng::Input>(); }
  eng::ArRig* ZivyRig() {
    eng::Transform* t = nastaveni->AROffsetTransform();
    return t != nullptr ? t->Owner().GetComponent<eng::ArRig>() : nullptr;
  }

  // Steps until Trackuji is true (at most `seconds`), while the device sways over the table.
  bool NajdiStul(float seconds = 8) {
    platform().FollowPath(eng::ArDevicePath::Sweep(kOkoStul, kStul, 0.08f, 2.0f, 60));
    for (int i = 0; i < static_cast<int>(seconds * 60) && !nastaveni->Trackuji(); ++i) tw.Step();
    return nastaveni->Trackuji();
  }
  // Holds the device still, looking straight down at the table's centre from eye height h.
  void DivejSeDolu(eng::Vec3 cil, float vyska = 0.3f) {
    eng::Vec3 oko = cil + eng::Vec3(0, vyska, -0.01f);
    platform().SetDevicePose({oko, eng::Quat::LookRotation(cil - oko)});
  }
  // Screen point of a world position through the AR camera.
  eng::Vec2 NaObrazovce(eng::Vec3 p) {
    eng::Vec3 s = nastaveni->ARKamera()->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // A placer with one entry of one template.
  AR_Instance& Placer(const char* nazev, eng::SceneObject& sablona, const char* entry) {
    AR_Instance& p = tw.Create(nazev).AddComponent<AR_Instance>();
    AR_Instance::Objekt o;
    o.nazev = entry;
    o.objekt.push_back(&sablona.GetTransform());
    p.objekt.push_back(o);
    return p;
  }
  // Screen point of the centre of the first horizontal plane found (the table).
  eng::Vec2 StredStolu() {
    for (eng::ArPlane* p : nastaveni->ARPlaneManagerKomponenta()->Trackables())
      if (eng::IsHorizontal(p->Alignment())) return NaObrazovce(p->Center());
    ADD_FAILURE() << "no table plane";
    return {};
  }
  // A tap: down in the next frame, up in the one after.
  void Tukni(eng::Vec2 bod, int prst = 0) {
    input().Source().TouchDown(prst, bod);
    tw.Step();
    input().Source().TouchUp(prst, bod);
    tw.Step();
  }

  void PostavDialogy() {
    eng::World& w = tw.world;
    eng::SceneObject& o = w.CreateObject("DialogManager");
    eng::EnsureRectTransform(o);
    o.AddComponent<eng::Canvas>();
    dialogy = &o.AddComponent<DialogManager>();
    eng::SceneObject& okno = w.CreateObject("DialogOkno", &o);
    okno.SetActive(false);
    eng::EnsureRectTransform(okno).SetSizeDelta({600, 150});
    DialogOkno& d = okno.AddComponent<DialogOkno>();
    eng::SceneObject& text = w.CreateObject("Text", &okno);
    eng::EnsureRectTransform(text);
    d.dialogText = &text.AddComponent<eng::Text>();
    dialogy->dialogOkno = &okno.GetTransform();
  }
  // Texts of the dialog windows created so far, oldest first (destroyed ones skipped).
  std::vector<std::pair<std::string, float>> Dialogy() const {
    std::vector<std::pair<std::string, float>> out;
    if (dialogy == nullptr) return out;
    for (const auto& r : dialogy->dialogOknaSkripy)
      if (DialogOkno* d = r.Get()) out.emplace_back(d->dialogText ? d->dialogText->text : "", d->delkaTrvaniZobrazeni);
    return out;
  }

  eng::test::TestWorld tw;
  eng::ArSession* session = nullptr;
  eng::ArRig* rig = nullptr;
  AR_PointCloud* pointCloud = nullptr;
  AR_Nastaveni* nastaveni = nullptr;
  DialogManager* dialogy = nullptr;
};

}  // namespace tabletop::test
