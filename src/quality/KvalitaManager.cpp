/*
 * Applies one record of the scene's quality table to the engine. Start and the scene-load listener
 * meet in PoNacteniSceny, which decides whether to call NastavGrafiku; other code may call that
 * directly with a forced level. NastavGrafiku captures the scene's fog, switches the preset and
 * turns off every listed effect, then AktivujSpravneEfekty sets antialiasing, fog, effects and the
 * camera volume. That order matters, since the later steps override what the preset set and build
 * on the cleared effects. The init_ flag ends automatic application after the first pass.
 */
#include "quality/KvalitaManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "input/PlatformyManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Device.h"
#include "quality/KvalitaOvladaniZaklad.h"
#include "quality/KvalitaSystem.h"

namespace tabletop {

namespace {

// The component's class name without its namespace ("Light", "ParticleSystem").
std::string JmenoTypu(const eng::Component& c) {
  // The reference is to a polymorphic type, so typeid yields the class of the actual object and
  // not eng::Component.
  const char* mangled = typeid(c).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Copies the text before the buffer is freed; __cxa_demangle allocates it with malloc. If
  // demangling fails, the mangled name is used, and free accepts the null pointer.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const size_t colon = name.rfind("::");
  // For "tabletop::KvalitaManager" the last "::" is at index 8, so the name starts at 10 and gives
  // "KvalitaManager".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void KvalitaManager::OnEnable() {
  // A second registration would overwrite posluchac_, and OnDisable could then remove only the
  // newer listener.
  if (posloucham_) return;
  // The listener holds a Ref instead of a raw this and resolves it at each load, so a manager that
  // no longer resolves is skipped.
  eng::Ref<KvalitaManager> self(this);
  posluchac_ = GetWorld().Scenes().sceneLoaded.AddListener([self](eng::Scene&, eng::LoadSceneMode) {
    if (KvalitaManager* m = self.Get()) m->PoNacteniSceny();
  });
  posloucham_ = true;
}

void KvalitaManager::OnDisable() {
  if (!posloucham_) return;
  GetWorld().Scenes().sceneLoaded.RemoveListener(posluchac_);
  posloucham_ = false;
}

void KvalitaManager::Start() { PoNacteniSceny(); }

void KvalitaManager::PoNacteniSceny() {
  // Only forgets the captured fog; the new scene's value is read by the next NastavGrafiku.
  // Without this, the previous scene's fog would be applied to the new one.
  fogZjisten_ = false;
  if (KvalitaSystem::_init && !init_ && autoProved) NastavGrafiku(-1);
}

// Without a quality system, level 0 is assumed. The empty check comes first because the clamped
// level is used directly as an index. The pointer refers into stupne, so it must not be kept
// across a change of that table.
const KvalitaManager::Stupne* KvalitaManager::AktualniStupen() const {
  if (stupne.empty()) return nullptr;
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  const int stupen = ks ? ks->StupenGrafiky() : 0;
  return &stupne[static_cast<size_t>(KvalitaSystem::PlatnyStupen(stupen, static_cast<int>(stupne.size())))];
}

void KvalitaManager::NastavGrafiku(int vynucena) {
  eng::World& world = GetWorld();
  // Returns before anything is stored, so in the editor with deaktivuj set even a forced level is
  // neither saved nor applied.
  if (debug.deaktivuj && world.App().isEditor) return;
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  if (vynucena >= 0) {
    // Stored before the widgets refresh, so that Obnov runs with the new level already in place.
    if (ks) ks->SetStupenGrafiky(vynucena);
    for (KvalitaOvladaniZaklad* o : world.FindObjectsOfType<KvalitaOvladaniZaklad>()) o->Obnov();
  }
  eng::RenderSettings& render = eng::RenderSettings::Of(world);
  // Captured once per scene because applying a level overwrites render.fog. If a level with
  // fogDeaktivni turned it off and it were read again, the scene's own fog would be lost for the
  // following levels.
  if (!fogZjisten_) {
    puvodniNastaveniFog_ = render.fog;
    fogZjisten_ = true;
  }
  if (!stupne.empty()) {
    // Outside the editor the debug switch is cleared, so it cannot select the desktop effect sets
    // there.
    if (!world.App().isEditor) debug.desktop = false;
    // A forced level is used directly, so it also works when there is no quality system to store
    // it in.
    const int pozadovany = vynucena >= 0 ? vynucena : (ks ? ks->StupenGrafiky() : 0);
    const Stupne& stupen =
        stupne[static_cast<size_t>(KvalitaSystem::PlatnyStupen(pozadovany, static_cast<int>(stupne.size())))];
    if (KvalitaSystem::_presetQualitySettings) {
      eng::QualitySettings::Of(world).SetQualityLevel(stupen.presetStupen, false);
      // The preset switch copied the preset's antialiasing into the live value: a manual choice
      // of the player stays the player's.
      if (ks && ks->antialiasing.aktivni) ks->NastavManualniAA();
    }
    for (const Stupne& s : stupne)
      for (const Stupne::Efekty& e : s.efekty)
        for (const eng::Ref<eng::Component>& c : e.aktivniEfekty)
          if (eng::Component* komponenta = c.Get()) komponenta->SetEnabled(false);
    AktivujSpravneEfekty(stupen);
  }
  // Set even when the table is empty. From here on, scene loads no longer apply a level by
  // themselves until SetInit(false) is called.
  init_ = true;
}

void KvalitaManager::AktivujSpravneEfekty(const Stupne& stupen) {
  eng::World& world = GetWorld();
  eng::Log::Info("KvalitaManager: Stupen [" + stupen.popis + "]");
  const KvalitaSystem* ks = KvalitaSystem::instance.Get();
  // A level's antialiasing applies only while the player has no manual choice active.
  if (ks == nullptr || !ks->antialiasing.aktivni) NastavAA(stupen.antialiasingOverride);
  // Fog is only ever taken away: a scene that started without fog stays without it at every level.
  eng::RenderSettings::Of(world).fog = !stupen.fogDeaktivni && puvodniNastaveniFog_;

  const std::string verze = world.Service<eng::Device>().Profile().graphicsDeviceVersion;
  auto zapni = [](const Stupne::Efekty& e) {
    for (const eng::Ref<eng::Component>& c : e.aktivniEfekty) {
      eng::Component* komponenta = c.Get();
      if (komponenta == nullptr) {
        eng::Log::Error("<color=red>KM: Efekt je null!</color>");
        continue;
      }
      komponenta->SetEnabled(true);
      eng::Log::Info("KvalitaManager: Zapinam " + JmenoTypu(*komponenta));
    }
  };
  using Typ = Stupne::Efekty::TypGrafiky;
  // The device-specific sets are not exclusive: each one that matches is enabled. A version text
  // containing "ES 3.2" matches OpenGLES3 through "ES 3". A matching set counts as chosen even if
  // its list is empty, and then the basic set is not used.
  bool vybrano = false;
  for (const Stupne::Efekty& e : stupen.efekty) {
    if (e.typGrafiky == Typ::Desktop && (PlatformyManager::MamDesktop() || debug.desktop)) {
      eng::Log::Info("KvalitaManager: Pouzivam efekty Desktop");
    } else if (e.typGrafiky == Typ::OpenGLES2 && verze.find("ES 2") != std::string::npos) {
      eng::Log::Info("KvalitaManager: Pouzivam efekty OpenGLES2 [" + verze + "]");
    } else if (e.typGrafiky == Typ::OpenGLES3 && verze.find("ES 3") != std::string::npos) {
      eng::Log::Info("KvalitaManager: Pouzivam efekty OpenGLES3 [" + verze + "]");
    } else {
      continue;
    }
    zapni(e);
    vybrano = true;
  }
  if (!vybrano) {
    for (const Stupne::Efekty& e : stupen.efekty) {
      if (e.typGrafiky != Typ::Zakladni) continue;
      eng::Log::Info("KvalitaManager: Pouzivam zakladni efekty");
      zapni(e);
      // Only the first basic set is enabled; further ones in the same level are ignored.
      break;
    }
  }
  NastavObjem(stupen);
}

void KvalitaManager::NastavAA(Stupne::AntialiasingOverride aa) {
  if (aa == Stupne::AntialiasingOverride::Vypnuto) return;
  static constexpr int kVzorky[] = {0, 1, 2, 4, 8};
  // The enum value is the index, so the table must keep the order of AntialiasingOverride: x4 is 3
  // and gives 4 samples. Index 0 is not reached because Vypnuto returned above, leaving the
  // current setting alone.
  const int vzorky = kVzorky[static_cast<int>(aa)];
  KvalitaSystem* ks = KvalitaSystem::instance.Get();
  // The two targets write "off" differently: x0 gives 1, which the pipeline receives as one
  // sample, while QualitySettings receives 0.
  if (ks && !ks->renderPipeline.empty()) ks->NastavPipelineAA(vzorky);
  else eng::QualitySettings::Of(GetWorld()).SetAntiAliasing(vzorky == 1 ? 0 : vzorky);
  eng::Log::Info("KVALITA: AA " + std::to_string(vzorky == 1 ? 0 : vzorky));
}

void KvalitaManager::NastavObjem(const Stupne& stupen) {
  eng::Camera* kamera = eng::Camera::Main(GetWorld());
  if (kamera == nullptr) return;
  eng::PostProcessVolume* objem = kamera->GetComponent<eng::PostProcessVolume>();
  // The volume is created on demand and reused by later calls, so switching levels does not pile
  // up components on the camera.
  if (objem == nullptr) objem = &kamera->Owner().AddComponent<eng::PostProcessVolume>();
  if (!stupen.profil) {
    objem->SetEnabled(false);
    return;
  }
  objem->SetEnabled(true);
  objem->profile = stupen.profil;
}

}  // namespace tabletop
