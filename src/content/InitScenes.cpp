#include "content/InitScenes.h"

#include "ar/AR_System.h"
#include "content/HudbaSkladby.h"
#include "content/KvalitaObsah.h"
#include "content/MenuScene.h"
#include "content/OutreachObsah.h"
#include "content/Reklamy.h"
#include "content/SceneNames.h"
#include "content/UiKit.h"
#include "content/VRObsah.h"
#include "flow/AutoDestroy.h"
#include "flow/NactiScenuInit.h"
#include "flow/NactiScenu_V2.h"
#include "flow/SleepManager.h"
#include "flow/SystemManager.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/KurzorManager.h"
#include "input/OvladaniGyroSystem.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::content {

NactiScenu_V2& PridejBootstrap(eng::World& world, std::string popis) {
  NactiScenu_V2& bootstrap = world.CreateObject("Bootstrap").AddComponent<NactiScenu_V2>();
  bootstrap.popis = std::move(popis);
  bootstrap.spousteni.automaticky = NactiScenu_V2::Automaticky::PriVytvoreni;
  bootstrap.nastaveni.kdyzChybi.aktivni = true;
  bootstrap.nastaveni.jednouZaSpusteni.aktivni = true;
  return bootstrap;
}

namespace {

constexpr int kDialogyPoradi = 100;  // above every scene's canvases
constexpr float kSirkaOkna = 940;

// A window template: an inactive card at the lower third of the screen with the message text.
// The manager sets the height (dialogVyska) and the text's size on every copy.
DialogOkno& SablonaOkna(eng::World& world, eng::SceneObject& dialogy, const char* jmeno, bool ok) {
  eng::SceneObject& okno = world.CreateObject(jmeno, &dialogy);
  eng::RectTransform& rt = Place(okno, Layout::Centre({0, -520}, {kSirkaOkna, 360}));
  // A dark frame round a lighter card: the window stands out from any card under it.
  MakeImage(world, okno, "Ramecek", UiBarvy::KartaOkraj(), Layout::Fill(-8))
      .GetRectTransform()
      ->SetAnchoredPosition({0, -6});
  // The window takes the pointer: a tap that dismisses it never presses what lies under it.
  MakeImage(world, okno, "Plocha", {0.23f, 0.28f, 0.44f, 1}, Layout::Fill()).raycastTarget = true;
  MakeImage(world, okno, "Pruh", UiBarvy::Zvyrazneni(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
  DialogOkno& d = okno.AddComponent<DialogOkno>();
  d.rectTransform = &rt;
  // The message comes localised from whoever asks for the window: a plain text here.
  const Layout mistoTextu = ok ? Layout{{0, 0}, {1, 1}, {0.5f, 1}, {0, -20}, {-60, -170}} : Layout::Fill(30);
  eng::SceneObject& text = world.CreateObject("Text", &okno);
  Place(text, mistoTextu);
  eng::Text& t = text.AddComponent<eng::Text>();
  t.color = UiBarvy::Text();
  t.alignment = eng::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  // A message too long for a low window (the layouts' messages ask for 100 units) shrinks.
  t.bestFit = true;
  t.bestFitMinSize = 24;
  d.dialogText = &t;
  if (ok) {
    eng::Button& tlacitko =
        MakeButton(world, okno, "OK", StejneTexty("OK"), Layout::Bottom(30, {320, 120}), ButtonStyl::Hlavni);
    tlacitko.onClick.BindMethod(&d, static_cast<void (DialogOkno::*)()>(&DialogOkno::SchovejOkno));
    d.okDialog = true;
    d.dialogOKButton = &tlacitko.Owner();
    d.dialogOKText = tlacitko.Owner().GetComponentInChildren<eng::Text>();
  }
  okno.SetActive(false);
  return d;
}

}  // namespace

DialogManager& BuildDialogy(eng::World& world, eng::SceneObject& o) {
  o.SetLayer(5);  // "UI"
  eng::EnsureRectTransform(o);
  eng::Canvas& canvas = o.AddComponent<eng::Canvas>();
  canvas.sortingOrder = kDialogyPoradi;
  eng::CanvasScaler& scaler = o.AddComponent<eng::CanvasScaler>();
  scaler.uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  DialogManager& manager = o.AddComponent<DialogManager>();
  manager.dialogVyska = 360;
  manager.fontVelikost = UiPismo::kPopisek;
  manager.canvas = &canvas;
  manager.dialogOkno = &SablonaOkna(world, o, "DialogOkno", false).GetTransform();
  manager.dialogOKOkno = &SablonaOkna(world, o, "DialogOKOkno", true).GetTransform();
  return manager;
}

void BuildInit(eng::World& world) {
  // The first scene draws nothing of its own for its few frames: a plain dark screen.
  eng::SceneObject& kamera = world.CreateObject("Main Camera");
  kamera.SetTag("MainCamera");
  eng::Camera& cam = kamera.AddComponent<eng::Camera>();
  cam.clearFlags = eng::CameraClearFlags::SolidColor;
  cam.backgroundColor = UiBarvy::Pozadi();

  eng::SceneObject& system = world.CreateObject(kSystemObject);
  system.AddComponent<SystemManager>();
  system.AddComponent<AR_System>();
  system.AddComponent<PlatformyManager>();
  system.AddComponent<KonfigurujJoystickyNastaveni>();
  // Gyroscope support is decided here, before any gyroscope controller's first frame.
  system.AddComponent<OvladaniGyroSystem>();
  NactiScenuInit& nacti = system.AddComponent<NactiScenuInit>();
  nacti.scena.init = kInitScene;
  nacti.scena.nactena = kMenuScene;
  GUILokalizaceManager& lokalizace = system.AddComponent<GUILokalizaceManager>();
  lokalizace.systemovyJazyk = HerniJazyky();
  lokalizace.diakritikaFont = true;  // the UI font has every accent and the CJK glyphs
  system.AddComponent<KurzorManager>();
  PridejReklamy(system);
  SleepManager& spanek = system.AddComponent<SleepManager>();
  spanek.autoProvadeni = SleepManager::AutoProvadeni::PriVytvoreni;
  spanek.sleepNastaveni = SleepManager::SleepStav::NeverSleep;
  BuildDialogy(world, system);
  // After the DialogManager: the safe-quality message is shown on creation.
  PridejKvalitaSystem(world, system);
  PridejHudbu(world, system);
  PridejVR(world, system);
  PridejOutreachSystem(world, system);
}

void BuildInitMenu(eng::World& world) {
  if (world.FindObjectOfType<eng::EventSystem>() != nullptr) return;  // one event system per run
  eng::SceneObject& o = world.CreateObject("EventSystem");
  o.AddComponent<eng::EventSystem>();
  o.AddComponent<DontDestroy>();
}

void BuildInitLevel(eng::World& world) {
  if (world.FindObjectOfType<DialogManager>(true) != nullptr) return;
  BuildDialogy(world, world.CreateObject("Dialogy"));
}

void RegisterStartScenes(eng::World& world) {
  world.Scenes().Register(kInitScene, BuildInit);
  world.Scenes().Register(kInitMenuScene, BuildInitMenu);
  world.Scenes().Register(kInitLevelScene, BuildInitLevel);
  world.Scenes().Register(kMenuScene, BuildMenu);
  world.Scenes().Register(kInitVRScene, BuildInitVR);
  world.Scenes().Register(kBenchmarkScene, BuildBenchmark);
}

}  // namespace tabletop::content
