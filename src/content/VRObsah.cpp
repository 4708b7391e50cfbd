/*
 * Builds the scene where the player picks a phone viewer, and imitates that viewer on the desktop.
 * A click on a choice goes through Vyber, which stores the kind and hands over to Dal to leave the
 * scene. PridejVR puts VR_System and StereoPohled on one object; StereoPohled then asks VR_System
 * which kind is active, sets the world's eye separation from the answer and may turn Space into a
 * touch. The two halves meet in VR_System and its stored preference.
 */
#include "content/VRObsah.h"

#include <string>

#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "flow/NactiScenuInit.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "vr/VR_System.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kNadpis{"Phone viewer",     "Okuliare pre mobil",  "Brýle pro mobil",  "手机头显",
                    "Visor para móvil", "Óculos para celular", "スマホ用ゴーグル", "VR-очки для телефона"};
const Texty kPopis{"Do you play with your phone in a VR viewer? Your choice is used from the next start of the game.",
                   "Hráš s mobilom vo VR okuliaroch? Voľba platí od ďalšieho spustenia hry.",
                   "Hraješ s mobilem ve VR brýlích? Volba platí od dalšího spuštění hry.",
                   "你把手机放在VR头显里玩吗？选择将在下次启动游戏时生效。",
                   "¿Juegas con el móvil en un visor VR? Tu elección se aplica la próxima vez que abras el juego.",
                   "Você joga com o celular em óculos VR? A escolha vale a partir da próxima vez que abrir o jogo.",
                   "スマホをVRゴーグルに入れて遊びますか？選択は次回の起動から有効です。",
                   "Играешь с телефоном в VR-очках? Выбор действует со следующего запуска игры."};
const Texty kBez{"No viewer", "Bez okuliarov", "Bez brýlí",    "不用头显",
                 "Sin visor", "Sem óculos",    "ゴーグルなし", "Без очков"};
const Texty kSTlacitkem{"Viewer with a button", "Okuliare s tlačidlom", "Brýle s tlačítkem",  "带按钮的头显",
                        "Visor con botón",      "Óculos com botão",     "ボタン付きゴーグル", "Очки с кнопкой"};
const Texty kBezTlacitka{"Viewer without a button", "Okuliare bez tlačidla", "Brýle bez tlačítka", "无按钮的头显",
                         "Visor sin botón",         "Óculos sem botão",      "ボタンなしゴーグル", "Очки без кнопки"};
const Texty kTolmoSTlacitkem{"Tabletop viewer, button",      "Tabletop okuliare, tlačidlo", "Tabletop brýle, tlačítko",
                             "Tabletop 头显，带按钮",        "Visor Tabletop, botón",       "Óculos Tabletop, botão",
                             "Tabletopゴーグル・ボタン付き", "Очки Tabletop, кнопка"};
const Texty kTolmoBezTlacitka{"Tabletop viewer, no button",   "Tabletop okuliare, bez tlačidla",
                              "Tabletop brýle, bez tlačítka", "Tabletop 头显，无按钮",
                              "Visor Tabletop, sin botón",    "Óculos Tabletop, sem botão",
                              "Tabletopゴーグル・ボタンなし", "Очки Tabletop, без кнопки"};

// On to the menu: the start-up's next scene when the start-up came here, else the menu.
void Dal(eng::World& world) {
  NactiScenuInit* loader = NactiScenuInit::instance.Get();
  // NactiDalsiScenu works once per run, so on a later visit to this scene dalsiNactena is already
  // true and the call would load nothing; the menu is then loaded directly.
  if (loader != nullptr && !NactiScenuInit::dalsiNactena) loader->NactiDalsiScenu();
  else world.Scenes().LoadScene(kMenuScene);
}

void Vyber(eng::World& world, VR_System::VR druh) {
  // Choosing no viewer while one is on switches VR off at once (and reloads this scene).
  if (druh == VR_System::VR::Vypnuto && VR_System::MamVR()) {
    // This path returns before the preference is written and before Dal, because StopXR(true)
    // reloads the scene. Without a VR_System instance the code falls through and handles the
    // choice like the others.
    if (VR_System* vr = VR_System::instance.Get()) {
      vr->StopXR(true);
      return;
    }
  }
  eng::Prefs(world).SetInt(VR_System::kKlicVR, static_cast<int>(druh));
  VR_System::UlozZobrazeniInitVR();
  Dal(world);
}

}  // namespace

void StereoPohled::LateUpdate() {
  eng::World& world = GetWorld();
  const bool prohlizec = VR_System::MamMobilniVR() && !VR_System::MamPimaxPortalVR();
  // Set again on each LateUpdate, so a change of kind takes effect without any notice from
  // VR_System.
  eng::RenderSettings::Of(world).stereoEyeSeparation = prohlizec ? kVzdalenostOci : 0;
  if (!prohlizec || !VR_System::MamTlacitkoveVR()) return;
  eng::Input& input = world.Service<eng::Input>();
  if (!input.KeyPressed(eng::Key::Space)) return;
  const eng::Screen& screen = world.Service<eng::Screen>();
  const eng::Vec2 stred{screen.width * 0.5f, screen.height * 0.5f};
  // The press and the later release share this finger id, so that the release ends the touch begun
  // here and not another finger's.
  constexpr int kPrstSpouste = 9;
  input.Source().TouchDown(kPrstSpouste, stred);
  eng::InputEvent up;
  up.type = eng::InputEvent::Type::TouchUp;
  up.id = kPrstSpouste;
  up.vec2 = stred;
  // The release comes 2.5/60 s, about 42 ms, after the press: two and a half frames at 60 frames a
  // second, so that the two fall in different frames. Unscaled time keeps the gap when game time
  // is slowed or stopped.
  input.Source().PushAt(world.GetTime().unscaledTime + 2.5 / 60.0, up);
}

// The separation belongs to the world's render settings, not to this component, and LateUpdate no
// longer runs once it is disabled; without the reset the last stereo value would stay.
void StereoPohled::OnDisable() { eng::RenderSettings::Of(GetWorld()).stereoEyeSeparation = 0; }

VR_System& PridejVR(eng::World& world, eng::SceneObject& system) {
  VR_System& vr = system.AddComponent<VR_System>();
  vr.nastaveni.dialogBezVR = true;
  vr.nastaveni.initVRScena = true;
  vr.nastaveni.scena = kInitVRScene;
  system.AddComponent<StereoPohled>();
  return vr;
}

void BuildInitVR(eng::World& world) {
  eng::SceneObject& kamera = world.CreateObject("Main Camera");
  kamera.SetTag("MainCamera");
  eng::Camera& cam = kamera.AddComponent<eng::Camera>();
  cam.clearFlags = eng::CameraClearFlags::SolidColor;
  cam.backgroundColor = UiBarvy::Pozadi();

  eng::Canvas& canvas = MakeCanvas(world, "GUI");
  eng::SceneObject& panel = MakePanel(world, canvas.Owner(), "Vyber VR");
  MakeLabel(world, panel, "Nadpis", kNadpis, Layout::Top(120, {1000, 140}), UiPismo::kNadpis, UiBarvy::Hlavni())
      .fontStyle = eng::FontStyle::Bold;
  MakeLabel(world, panel, "Popis", kPopis, Layout::Top(280, {960, 220}), UiPismo::kPopisek, UiBarvy::TextTlumeny());
  struct Volba {
    const char* jmeno;
    const Texty* texty;
    VR_System::VR druh;
    ButtonStyl styl;
  };
  const Volba volby[] = {
      {"Bez", &kBez, VR_System::VR::Vypnuto, ButtonStyl::Hlavni},
      {"STlacitkem", &kSTlacitkem, VR_System::VR::GoogleVRTlacitkove, ButtonStyl::Vedlejsi},
      {"BezTlacitka", &kBezTlacitka, VR_System::VR::GoogleVRBezTlacitek, ButtonStyl::Vedlejsi},
      {"TolmoSTlacitkem", &kTolmoSTlacitkem, VR_System::VR::TolmoVRTlacitkove, ButtonStyl::Vedlejsi},
      {"TolmoBezTlacitka", &kTolmoBezTlacitka, VR_System::VR::TolmoVRBezTlacitek, ButtonStyl::Vedlejsi},
  };
  // Buttons 150 high at a step of 190 leave 40 between them: the five are placed at 560, 750, 940,
  // 1130 and 1320.
  float top = 560;
  for (const Volba& v : volby) {
    eng::Button& b = MakeButton(world, panel, v.jmeno, *v.texty, Layout::Top(top, {860, 150}), v.styl);
    // Copied for the listener, because v refers into a local array that is gone by the time of a
    // click. The world is captured by reference and must outlive the buttons.
    const VR_System::VR druh = v.druh;
    b.onClick.AddListener([&world, druh] { Vyber(world, druh); });
    top += 190;
  }
  eng::Button& zpet = MakeButton(world, panel, "Zpet", kZpet, Layout::Bottom(110, {600, 140}), ButtonStyl::Tlumeny);
  // Back leads on like a choice, but writes no preference and does not call UlozZobrazeniInitVR.
  zpet.onClick.AddListener([&world] { Dal(world); });
}

}  // namespace tabletop::content
