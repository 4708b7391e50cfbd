/*
 * Builds the controls scene in code: BuildOvladace makes the table and car, then the canvas, the
 * read-out card, the switches and the input sources, and wires them together by reference. The
 * touch joystick, the direction buttons and the gyroscope are handed to one OvladaniJoystick,
 * whose sum the OvladaceCteni on the card reads; the classic joystick goes to the read-out alone.
 * The helpers return references to what they made, which keeps the wiring in BuildOvladace.
 * TlacitkoOvladace is the way in from another scene: a button that loads this one.
 */
#include "content/OvladaceScene.h"
#include "content/InitScenes.h"

#include <string>

#include "content/OvladaceCteni.h"
#include "content/Primitives.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "flow/NactiScenu_V2.h"
#include "game/AutoManager.h"
#include "game/AutoSablona.h"
#include "gui/DialogZprava.h"
#include "gui/GUIZmenaOrientace.h"
#include "gui/PanelManager.h"
#include "input/OvladaniGyro.h"
#include "input/OvladaniGyroToggle.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickKlavesy.h"
#include "input/OvladaniJoystickMys.h"
#include "input/OvladaniJoystickTouch.h"
#include "input/OvladaniJoystickTouchTlacitka.h"
#include "input/OvladaniJoystickTouch_V2.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace tabletop::content {
namespace {

// ---- words ---------------------------------------------------------------------------------
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kNadpis{"Test controls",    "Test ovládania",   "Test ovládání", "测试操控",
                    "Probar controles", "Testar controles", "操作テスト",    "Проверка управления"};
// Entries are filled by position, in the language order given above the first one; a word left out
// would shift the rest into the wrong languages.
const Texty kDotykovy{"Touch joystick",  "Dotykový joystick", "Dotykový joystick", "触摸摇杆",
                      "Joystick táctil", "Joystick de toque", "タッチスティック",  "Сенсорный джойстик"};
const Texty kKlasicky{"Classic joystick", "Klasický joystick", "Klasický joystick",    "经典摇杆",
                      "Joystick clásico", "Joystick clássico", "クラシックスティック", "Обычный джойстик"};
const Texty kKlavesy{"Keys / gamepad", "Klávesy / gamepad", "Klávesy / gamepad",   "键盘 / 手柄",
                     "Teclas / mando", "Teclas / controle", "キー / ゲームパッド", "Клавиши / геймпад"};
const Texty kMys{"Mouse", "Myš", "Myš", "鼠标", "Ratón", "Mouse", "マウス", "Мышь"};
const Texty kGyro{"Gyroscope", "Gyroskop", "Gyroskop", "陀螺仪", "Giroscopio", "Giroscópio", "ジャイロ", "Гироскоп"};
const Texty kSoucet{"Sum", "Súčet", "Součet", "合计", "Suma", "Soma", "合計", "Сумма"};
const Texty kAutoCeka{"Car: waiting",     "Auto: čaká",       "Auto: čeká", "汽车：等待中",
                      "Coche: esperando", "Carro: esperando", "車：待機中", "Машина: ждёт"};
const Texty kAutoJede{"Car: awake!",        "Auto: prebudené!", "Auto: probuzené!", "汽车：已唤醒！",
                      "Coche: ¡despierto!", "Carro: acordado!", "車：起動！",       "Машина: проснулась!"};
const Texty kRizeniGyro{"Gyroscope steering", "Riadenie gyroskopom",      "Řízení gyroskopem",
                        "陀螺仪转向",         "Dirección con giroscopio", "Direção por giroscópio",
                        "ジャイロ操作",       "Руление гироскопом"};
const Texty kKalibrace{"Recalibrate", "Kalibrovať", "Kalibrovat", "校准", "Calibrar", "Calibrar", "補正", "Калибровка"};
const Texty kKalibraceZprava{"Hold the phone the way you drive: that becomes its rest position",
                             "Drž telefón tak ako pri jazde: to bude jeho pokojová poloha",
                             "Drž telefon tak jako při jízdě: to bude jeho klidová poloha",
                             "像驾驶时那样拿着手机：这将成为它的静止位置",
                             "Sujeta el móvil como al conducir: esa será su posición de reposo",
                             "Segure o celular como ao dirigir: essa será a posição de repouso",
                             "運転するときの持ち方でスマホを持とう：それが基準の向きになります",
                             "Держи телефон как при езде: это станет положением покоя"};
const Texty kPauza{"Pause", "Pauza", "Pauza", "暂停", "Pausa", "Pausa", "一時停止", "Пауза"};

constexpr float kRadek = 50;    // read-out rows
constexpr int kZornePole = 40;  // the camera's vertical field of view, degrees
// The name column starts 30 units in and is 360 wide, so it ends at 390, where the value column
// begins. That one ends at 390 + 330 = 720, clear of the marker board, whose left edge is at 1040
// - 25 - 280 = 735.
constexpr float kPopisekSirka = 360, kHodnotaX = 390, kHodnotaSirka = 330;  // read-out columns

// The 3D part: a lit table top with the toy car on it, seen from the front.
AutoManager& PostavStul(eng::World& w) {
  MakeSun(w);
  eng::SceneObject& kamera = w.CreateObject("Main Camera");
  kamera.SetTag("MainCamera");
  eng::Camera& cam = kamera.AddComponent<eng::Camera>();
  cam.clearFlags = eng::CameraClearFlags::SolidColor;
  cam.backgroundColor = UiBarvy::Pozadi();
  cam.fieldOfView = kZornePole;
  cam.nearClipPlane = 0.02f;
  // The car shows between the read-out and the switches.
  kamera.GetTransform().SetPosition({0.0f, 0.6f, -1.35f});
  kamera.GetTransform().LookAt(eng::Vec3{0, -0.07f, 0.05f});

  eng::SceneObject& stul = MakePrimitive(w, "Stul", eng::PrimitiveType::Cube, {0.52f, 0.40f, 0.30f, 1});
  // Lowered by half the 0.02 thickness, which puts the upper face of a one-unit cube scaled this
  // way at y = 0.
  stul.GetTransform().SetPosition({0, -0.01f, 0});
  stul.GetTransform().SetLocalScale({0.9f, 0.02f, 0.6f});
  stul.AddComponent<eng::BoxCollider>();

  // The tuning is filled in before VytvorAuto takes it: no sound, no cameras of the car's own,
  // since the scene has its Main Camera, and no reset when the car is stuck.
  AutoLadeni ladeni;
  ladeni.zvuk = false;
  ladeni.kamery = false;
  ladeni.resetPriZaseknuti = false;
  eng::SceneObject& auto_ = VytvorAuto(w, ladeni);
  auto_.GetTransform().SetPositionAndRotation({0, 0.01f, 0}, eng::Quat::Euler(0, 200, 0));
  AutoManager& manager = *auto_.GetComponent<AutoManager>();
  // Set before SetActive(true), so the mode is in place by the time the car is switched on.
  manager.aktivace = AutoManager::TypAktivace::AktivniInterakci;
  auto_.SetActive(true);
  return manager;
}

// Adds row i of the read-out, a translated name and a value, and returns only the value label, the
// one OvladaceCteni rewrites. Rows are 50 apart below a top margin of 24: row 6 starts at 24 + 50
// * 6 = 324. The value begins as a dash.
eng::Text& Radek(eng::World& w, eng::SceneObject& karta, int i, const Texty& popisek) {
  const float top = 24 + kRadek * static_cast<float>(i);
  MakeLabel(w, karta, "Popisek " + std::to_string(i), popisek,
            {{0, 1}, {0, 1}, {0, 1}, {30, -top}, {kPopisekSirka, kRadek}}, UiPismo::kMaly, UiBarvy::TextTlumeny(),
            eng::TextAnchor::MiddleLeft);
  return MakeLabel(w, karta, "Hodnota " + std::to_string(i), StejneTexty("-"),
                   {{0, 1}, {0, 1}, {0, 1}, {kHodnotaX, -top}, {kHodnotaSirka, kRadek}}, UiPismo::kMaly,
                   UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
}

// The second-generation joystick in the lower right: a static base that fades out after
// release (the activation area stays faintly visible so the finger finds it again).
OvladaniJoystickTouch_V2& DotykovyJoystick(eng::World& w, eng::SceneObject& ui) {
  // Three nested images with a shared centre: the 400 activation area holds the 280 range, which
  // holds the 120 handle. The component sits on the outermost, so moving that one moves the whole
  // joystick. Anchored bottom right, the area spans 40 to 440 units from the parent's right edge
  // and 50 to 450 from its bottom.
  eng::Image& aktivace =
      MakeImage(w, ui, "DotykovyJoystick", {1, 1, 1, 0.08f}, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-240, 250}, {400, 400}});
  eng::Image& rozsah =
      MakeImage(w, aktivace.Owner(), "Rozsah", {0.25f, 0.52f, 0.96f, 0.55f}, Layout::Centre({0, 0}, {280, 280}));
  eng::Image& packa = MakeImage(w, rozsah.Owner(), "Packa", UiBarvy::Hlavni(), Layout::Centre({0, 0}, {120, 120}));
  OvladaniJoystickTouch_V2& j = aktivace.Owner().AddComponent<OvladaniJoystickTouch_V2>();
  j.typ = OvladaniJoystickTouch_V2::TypJoysticku::Staticky;
  j.staticky.zmizeni.aktivni = true;
  j.staticky.zmizeni.cas = 1;
  j.komponenty.aktivace = aktivace.GetRectTransform();
  j.komponenty.rozsah = rozsah.GetRectTransform();
  j.komponenty.packa = packa.GetRectTransform();
  return j;
}

// The first-generation joystick: it claims fingers in the lower left 40 % x 30 % of the screen,
// where a faint box marks its zone; its start marker and handle appear under the finger.
OvladaniJoystickTouch& KlasickyJoystick(eng::World& w, eng::SceneObject& ui) {
  // Anchors from 0 to 0.4 and 0 to 0.3, with no size added, draw the box over the same 40 % x 30 %
  // that the component is given below; change both together. The parent must fill the screen for
  // the two to agree, so the caller passes the panel and not the column.
  eng::Image& zona = MakeImage(w, ui, "KlasickaZona", {1, 1, 1, 0.05f}, {{0, 0}, {0.4f, 0.3f}, {0, 0}, {0, 0}, {0, 0}});
  MakeLabel(w, zona.Owner(), "Popisek", kKlasicky, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}}, UiPismo::kMaly,
            UiBarvy::TextTlumeny());
  // Marker and handle are anchored to the parent's lower left corner with a centred pivot, so
  // their anchored position is the distance of their middle from that corner.
  eng::Image& zacatek = MakeImage(w, ui, "KlasickyZacatek", {0.35f, 0.84f, 0.62f, 0.45f},
                                  {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {180, 180}});
  eng::Image& packa =
      MakeImage(w, ui, "KlasickaPacka", UiBarvy::Zvyrazneni(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {90, 90}});
  OvladaniJoystickTouch& j = w.CreateObject("KlasickyJoystick", &ui).AddComponent<OvladaniJoystickTouch>();
  j.typJoysticku = OvladaniJoystickTouch::TypJoysticku::Dynamicky;
  j.procentaHorizontalne = 40;
  j.procentaVertikalne = 30;
  j.rozsahTyp = OvladaniJoystickTouch::RozsahTyp::Procenta;
  j.rozsahJoysticku = 14;
  j.zmizeniJoysticku = OvladaniJoystickTouch::ZmizeniJoysticku::Alfa;
  j.joystickDynamickyZacatek = zacatek.GetRectTransform();
  j.joystickPacka = packa.GetRectTransform();
  return j;
}

// Makes the four direction buttons in one row and hands them to the component that gives their
// joystick value. Each is 140 wide at a step of 160, so the last starts at 480 and ends at 620,
// the width of the row.
OvladaniJoystickTouchTlacitka& SmerovaTlacitka(eng::World& w, eng::SceneObject& ui) {
  eng::SceneObject& rada = w.CreateObject("Smery", &ui);
  Place(rada, {{0, 1}, {0, 1}, {0, 1}, {30, -1150}, {620, 130}});
  const char* jmena[4] = {"Doleva", "Nahoru", "Dolu", "Doprava"};
  const char* sipky[4] = {"←", "↑", "↓", "→"};
  eng::Button* b[4];
  for (int i = 0; i < 4; ++i)
    b[i] = &MakeButton(w, rada, jmena[i], StejneTexty(sipky[i]),
                       {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {160.0f * i, 0}, {140, 130}}, ButtonStyl::Vedlejsi);
  OvladaniJoystickTouchTlacitka& t = rada.AddComponent<OvladaniJoystickTouchTlacitka>();
  // This list goes left, right, up, down, while the buttons stand on screen as left, up, down,
  // right; hence the indices 0, 3, 1, 2.
  t.tlacitka = {b[0], b[3], b[1], b[2]};
  return t;
}

}  // namespace

// Makes the button with a scene loader as its child, so the loader belongs to the button it
// serves. The label is the scene's own heading, which keeps the two on one set of translations.
eng::Button& TlacitkoOvladace(eng::World& world, eng::SceneObject& parent, const Layout& layout) {
  eng::Button& b = MakeButton(world, parent, "TestOvladani", kNadpis, layout, ButtonStyl::Tlumeny);
  NactiScenu_V2& nacti = world.CreateObject("NactiOvladace", &b.Owner()).AddComponent<NactiScenu_V2>();
  nacti.popis = "Test controls";
  nacti.sceny.nactena = {kOvladaceScene};
  // The cast picks the Proved that takes no arguments.
  b.onClick.BindMethod(&nacti, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  return b;
}

// The order follows what needs what: the bootstrap scenes come first, the car before the read-out
// that shows its state, and the card's OvladaceCteni gets its labels at once but most of its
// sources only at the end, when they exist.
void BuildOvladace(eng::World& w) {
  // Started directly (no system object): bring up the bootstrap scenes first, once.
  PridejBootstrap(w, "Bootstrap of a directly started controls scene");

  AutoManager& car = PostavStul(w);

  eng::Canvas& canvas = MakeCanvas(w, "UI");
  eng::SceneObject& ui = canvas.Owner();
  // Portrait weighs width and height alike (the kit's layout); landscape weighs the height, so
  // the portrait column fits the wide screen's height. The camera keeps its field of view.
  GUIZmenaOrientace& orientace = ui.AddComponent<GUIZmenaOrientace>();
  orientace.portrait.match = 0.5f;
  orientace.portrait.FOV = kZornePole;
  orientace.landscape.match = 1.0f;
  orientace.landscape.FOV = kZornePole;
  // One panel, so that Back (Escape, the gamepad's B) goes back to the menu.
  PanelManager& panely = ui.AddComponent<PanelManager>();
  eng::SceneObject& panel = w.CreateObject(kHlavniPanel, &ui);
  Place(panel, Layout::Fill());
  MakeImage(w, panel, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 140));
  // Everything but the classic joystick's zone stands in a column as wide as the portrait
  // screen: on a wide screen (weighed by its height, below) the column stays in the middle.
  eng::SceneObject& sloupec = w.CreateObject("Sloupec", &panel);
  // Both horizontal anchors sit at the middle, so 1080 is a fixed width; the vertical ones run
  // from 0 to 1, so the height follows the panel.
  Place(sloupec, {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {1080, 0}});

  // The width is the column's less 400: 1080 - 400 = 680, from 40 to 720. The back button takes
  // 755 to 1055, so the two boxes do not meet.
  MakeLabel(w, sloupec, "Nadpis", kNadpis, {{0, 1}, {1, 1}, {0, 1}, {40, 0}, {-400, 140}}, UiPismo::kNadpis,
            UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  eng::Button& zpet =
      MakeButton(w, sloupec, "Zpet", kZpet, {{1, 1}, {1, 1}, {1, 1}, {-25, -15}, {300, 110}}, ButtonStyl::Tlumeny);
  NactiScenu_V2& doMenu = w.CreateObject("DoMenu", &panel).AddComponent<NactiScenu_V2>();
  doMenu.popis = "Back to the menu";
  doMenu.sceny.nactena = {kMenuScene};
  zpet.onClick.BindMethod(&doMenu, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  PanelManager::Panely& polozka = panely.panely.emplace_back();
  polozka.panel = &panel;
  polozka.escapeButton = &zpet;
  panely.prvniPanel = &panel;

  // The read-out card, with the marker board at its right.
  eng::SceneObject& karta = MakeCard(w, sloupec, "Cteni", Layout::Top(160, {1040, 440}));
  OvladaceCteni& cteni = karta.AddComponent<OvladaceCteni>();
  cteni.hodnotaDotykovy = &Radek(w, karta, 0, kDotykovy);
  cteni.hodnotaKlasicky = &Radek(w, karta, 1, kKlasicky);
  cteni.hodnotaTlacitka = &Radek(w, karta, 2, kTlacitka);
  cteni.hodnotaKlavesy = &Radek(w, karta, 3, kKlavesy);
  cteni.hodnotaMys = &Radek(w, karta, 4, kMys);
  cteni.hodnotaGyro = &Radek(w, karta, 5, kGyro);
  eng::Text& soucet = Radek(w, karta, 6, kSoucet);
  soucet.color = UiBarvy::Hlavni();
  soucet.fontStyle = eng::FontStyle::Bold;
  cteni.hodnotaSoucet = &soucet;
  // The line below the seven value rows: it starts at 24 + 50 * 7 = 374 and ends at 424, inside
  // the 440 card. Both state labels use it, since LateUpdate shows one and hides the other.
  const Layout stavAuta{{0, 1}, {0, 1}, {0, 1}, {30, -(24 + kRadek * 7)}, {660, kRadek}};
  cteni.autoCeka = &MakeLabel(w, karta, "AutoCeka", kAutoCeka, stavAuta, UiPismo::kMaly, UiBarvy::TextTlumeny(),
                              eng::TextAnchor::MiddleLeft)
                        .Owner();
  cteni.autoJede = &MakeLabel(w, karta, "AutoJede", kAutoJede, stavAuta, UiPismo::kMaly, UiBarvy::Zvyrazneni(),
                              eng::TextAnchor::MiddleLeft)
                        .Owner();
  cteni.autoJede->SetActive(false);
  eng::Image& deska =
      MakeImage(w, karta, "Deska", UiBarvy::Tlumena(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-25, 0}, {280, 280}});
  MakeImage(w, deska.Owner(), "Kriz X", UiBarvy::Karta(), Layout::Centre({0, 0}, {280, 4}));
  MakeImage(w, deska.Owner(), "Kriz Y", UiBarvy::Karta(), Layout::Centre({0, 0}, {4, 280}));
  cteni.kulicka =
      MakeImage(w, deska.Owner(), "Kulicka", UiBarvy::Hlavni(), Layout::Centre({0, 0}, {70, 70})).GetRectTransform();
  // Half the board less half the ball: 140 - 35 = 105, so at full deflection along one axis the
  // ball touches the board's edge without crossing it. Resizing either image needs a new value
  // here.
  cteni.drahaKulicky = 105;
  cteni.auto_ = &car;

  // Gyroscope steering: the switch and the recalibration button.
  eng::SceneObject& gyroObjekt = w.CreateObject("GyroNaklon");
  OvladaniGyro& gyro = w.CreateObject("Gyro").AddComponent<OvladaniGyro>();
  gyro.nactiAktivaci = true;
  gyro.gyroObjekt = &gyroObjekt.GetTransform();
  ToggleParts prepinac =
      MakeToggle(w, sloupec, "GyroToggle", kRizeniGyro, {{0, 1}, {0, 1}, {0, 1}, {30, -1010}, {640, 120}});
  OvladaniGyroToggle& gyroToggle = prepinac.toggle->Owner().AddComponent<OvladaniGyroToggle>();
  gyroToggle.toggle = prepinac.toggle;
  gyroToggle.defaultniHodnota = false;  // the player switches tilting on here
  gyroToggle.ovladaniGyro = &gyro;
  // The handler drops the new state it is given and just runs the OvladaniGyroToggle, which holds
  // a reference to the toggle itself.
  prepinac.toggle->onValueChanged.Bind(&gyroToggle, [](OvladaniGyroToggle& t, bool) { t.Proved(); });
  eng::Button& kalibrace = MakeButton(w, sloupec, "Kalibrace", kKalibrace,
                                      {{1, 1}, {1, 1}, {1, 1}, {-30, -1010}, {340, 120}}, ButtonStyl::Vedlejsi);
  // The first of two actions on this button: this one recalibrates, and the DialogZprava bound
  // below shows its explanation on the same press.
  kalibrace.onClick.Bind(&gyro, [](OvladaniGyro& g) { g.NastavGyroOffsetAnimace(5); });
  // The button tells what it does: a fixed message, in the player's language (the hidden
  // label only carries the translations).
  eng::SceneObject& preklad = w.CreateObject("Preklad Kalibrace", &kalibrace.Owner());
  preklad.SetActive(false);
  DialogZprava& vysvetleni = kalibrace.Owner().AddComponent<DialogZprava>();
  vysvetleni.text = kKalibraceZprava.EN;
  vysvetleni.delkaTrvaniOverride = 4;
  vysvetleni.lokalizace = LocalisationOf(MakeLabel(w, preklad, "Text", kKalibraceZprava, Layout::Fill()));
  vysvetleni.OnValidate();
  kalibrace.onClick.BindMethod(&vysvetleni, &DialogZprava::Proved);
  // The gyroscope and the read-out both get this object; the read-out switches it on or off every
  // frame by whether the gyroscope is active.
  gyro.gyroOffsetTlacitko = &kalibrace.Owner();
  cteni.kalibrace = &kalibrace.Owner();
  cteni.gyro = &gyro;

  OvladaniJoystickTouchTlacitka& smery = SmerovaTlacitka(w, sloupec);
  ToggleParts pauza = MakeToggle(w, sloupec, "Pauza", kPauza, {{1, 1}, {1, 1}, {1, 1}, {-30, -1150}, {380, 130}});
  // Bound to the read-out because that keeps the pause state and lifts the pause when it is
  // destroyed.
  pauza.toggle->onValueChanged.Bind(&cteni, [](OvladaceCteni& c, bool on) { c.Pauza(on); });

  OvladaniJoystickTouch_V2& dotykovy = DotykovyJoystick(w, sloupec);
  OvladaniJoystickTouch& klasicky = KlasickyJoystick(w, panel);

  // The control value: keys (arrows and the left stick; W A S D and the right stick turn the
  // phone) and mouse on its own object, the touch sources and the gyroscope wired to it.
  eng::SceneObject& joystick = w.CreateObject("OvladaniJoystick");
  OvladaniJoystickKlavesy& klavesy = joystick.AddComponent<OvladaniJoystickKlavesy>();
  klavesy.klavesy.AddArrowKeys().AddStick(eng::GamepadStick::Left);
  OvladaniJoystickMys& mys = joystick.AddComponent<OvladaniJoystickMys>();
  OvladaniJoystick& agregator = joystick.AddComponent<OvladaniJoystick>();
  agregator.touch.lerp = &dotykovy;
  agregator.touch.tlacitka = &smery;
  agregator.gyroscope.ovladaniGyro = &gyro;
  // Turning or rolling the phone steers (X); tilting it forward or back is Y.
  agregator.gyroscope.vlivy.vstupX.vysledekX = true;
  agregator.gyroscope.vlivy.vstupX.vysledekZ = true;
  agregator.gyroscope.vlivy.vstupY.vysledekY = true;

  // Wired last because these sources are made after the card. One left out would not stop the
  // scene: its row would read a dash, and without the aggregator the ball would stay in the
  // middle.
  cteni.joystick = &agregator;
  cteni.dotykovy = &dotykovy;
  cteni.klasicky = &klasicky;
  cteni.tlacitka = &smery;
  cteni.klavesy = &klavesy;
  cteni.mys = &mys;
}

}  // namespace tabletop::content
