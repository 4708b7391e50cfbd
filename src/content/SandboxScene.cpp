#include "content/SandboxScene.h"
#include "content/InitScenes.h"

#include <functional>
#include <string>

#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "ar/AR_System.h"
#include "content/Adaptace.h"
#include "content/HudbaSkladby.h"
#include "content/KvalitaObsah.h"
#include "content/NastaveniCitlivosti.h"
#include "content/OutreachObsah.h"
#include "content/PotiskPodlahy.h"
#include "content/Primitives.h"
#include "content/SandboxBezAR.h"
#include "content/SandboxHlasky.h"
#include "content/SandboxHorniLista.h"
#include "content/SandboxObjekty.h"
#include "content/SandboxPauza.h"
#include "content/SandboxZamerovac.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "content/VolbaAuta.h"
#include "flow/NactiScenu_V2.h"
#include "flow/ProvedJednouManager.h"
#include "game/AutoSablona.h"
#include "game/EnemakNicitel.h"
#include "game/Engine.h"
#include "game/EngineUlozNacti.h"
#include "game/Ovladani.h"
#include "gui/GUISliderNastaveni.h"
#include "gui/GUIToggleNastaveni.h"
#include "gui/PanelManager.h"
#include "input/KonfigurujJoysticky.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/core/Layers.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace tabletop::content {
namespace {

// ---- words ---------------------------------------------------------------------------------
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kTapToPlace{"Tap the table to place your car",    "Ťukni na stôl a polož auto",
                        "Ťukni na stůl a polož auto",         "点击桌面放置你的车",
                        "Toca la mesa para colocar tu coche", "Toque na mesa para colocar o carro",
                        "テーブルをタップして車を置こう",     "Нажми на стол, чтобы поставить машину"};
const Texty kUvodNadpis{"Find a table",   "Nájdi stôl",        "Najdi stůl",       "找一张桌子",
                        "Busca una mesa", "Encontre uma mesa", "テーブルを探そう", "Найди стол"};
const Texty kUvodText{"Point the camera at a table and move the phone slowly until the surface lights up.",
                      "Namier kameru na stôl a pomaly hýb telefónom, kým sa plocha nerozsvieti.",
                      "Namiř kameru na stůl a pomalu hýbej telefonem, dokud se plocha nerozsvítí.",
                      "把相机对准桌面，慢慢移动手机，直到表面亮起。",
                      "Apunta la cámara a una mesa y mueve el móvil despacio hasta que la superficie se ilumine.",
                      "Aponte a câmera para uma mesa e mova o celular devagar até a superfície acender.",
                      "カメラをテーブルに向けて、面が光るまでゆっくりスマホを動かそう。",
                      "Наведи камеру на стол и медленно двигай телефон, пока поверхность не подсветится."};
const Texty kRozumim{"Got it", "Rozumiem", "Rozumím", "知道了", "Entendido", "Entendi", "OK", "Понятно"};
const Texty kAutoSpadlo{"The car fell off - back on the floor", "Auto spadlo - späť na podlahe",
                        "Auto spadlo - zpět na podlaze",        "车掉下去了，已放回地板上",
                        "El coche se cayó: de vuelta al suelo", "O carro caiu: de volta ao chão",
                        "車が落ちたので床に戻しました",         "Машина упала - снова на полу"};
const Texty kZniceno{"Wrecked!",     "Zničené!",   "Zničeno!", "撞毁了！",
                     "¡Destrozado!", "Destruído!", "大破！",   "Разбита!"};
// "{0}": the layout's name.
const Texty kChybaZapisu{
    "Save failed: {0} could not be written",          "Uloženie zlyhalo: {0} sa nepodarilo zapísať",
    "Uložení selhalo: {0} se nepodařilo zapsat",      "保存失败：无法写入 {0}",
    "No se pudo guardar: no se pudo escribir {0}",    "Falha ao salvar: não foi possível gravar {0}",
    "保存に失敗しました：{0} を書き込めませんでした", "Ошибка сохранения: не удалось записать {0}"};
const Texty kRiditNapoveda{"Left slider steers, right slider drives. Let go and they spring back.",
                           "Ľavý posuvník zatáča, pravý ide. Pusť a vrátia sa.",
                           "Levý posuvník zatáčí, pravý jede. Pusť a vrátí se.",
                           "左滑杆转向，右滑杆行驶。松手即回中。",
                           "El deslizador izquierdo gira, el derecho acelera. Suelta y vuelven solos.",
                           "A barra esquerda vira, a direita acelera. Solte e elas voltam.",
                           "左のスライダーでハンドル、右でアクセル。離すと戻ります。",
                           "Левый ползунок рулит, правый едет. Отпусти — вернутся."};
const Texty kPlyn{"Gas", "Plyn", "Plyn", "油门", "Gas", "Acelerar", "アクセル", "Газ"};
// Reverse is an arrow like the steering buttons: a word like "Back" reads as navigation.
const Texty kCouvat = StejneTexty("▼");
const Texty kBrzda{"Brake", "Brzda", "Brzda", "刹车", "Freno", "Freio", "ブレーキ", "Тормоз"};
const Texty kVlevo = StejneTexty("◀");
const Texty kVpravo = StejneTexty("▶");

// ---- templates -----------------------------------------------------------------------------

std::shared_ptr<eng::Material> Barva(const std::string& name, eng::Color c) {
  return std::make_shared<eng::Material>(name, c);
}

void Blok(eng::World& w, eng::SceneObject& parent, const std::string& name, eng::Vec3 center, eng::Vec3 size,
          const std::shared_ptr<eng::Material>& material, bool collider, bool navPrekazka) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  o.SetLayer(kVrstvaPodlaha);
  o.GetTransform().SetLocalPosition(center);
  eng::SceneObject& mesh = MakePrimitive(w, name + " Mesh", eng::PrimitiveType::Cube, material->color, &o);
  mesh.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
  mesh.GetTransform().SetLocalScale(size);
  mesh.SetLayer(kVrstvaPodlaha);
  if (collider) o.AddComponent<eng::BoxCollider>().SetSize(size);
  if (navPrekazka) {
    auto& src = o.AddComponent<eng::NavSource>();
    src.SetKind(eng::NavSourceKind::Obstacle);
    src.SetBox({0, 0, 0}, size);
  }
}

// The virtual floor placed on the table: a 1.0 x 0.6 m play mat whose top is the object's origin,
// with a low rim that keeps the car on it, and the navigation surface the chasers walk on.
eng::SceneObject& VytvorPodlahu(eng::World& w, eng::SceneObject* parent) {
  eng::SceneObject& podlaha = w.CreateObject("Podlaha", parent);
  podlaha.SetActive(false);
  podlaha.SetTag("Podlaha");
  podlaha.SetLayer(kVrstvaPodlaha);
  const eng::Vec3 deska{1.0f, 0.015f, 0.6f};
  // A play mat with a printed track (its print is a texture on the board's top).
  auto drevo = Barva("Podlaha", eng::Color::White());
  drevo->mainTexture = TexturaPotiskuPodlahy();
  auto okraj = Barva("Okraj", {0.98f, 0.55f, 0.20f});
  podlaha.AddComponent<eng::BoxCollider>().SetSize(deska);
  podlaha.GetComponent<eng::BoxCollider>()->SetCenter({0, -deska.y * 0.5f, 0});
  eng::SceneObject& mesh = MakePrimitive(w, "Deska", eng::PrimitiveType::Cube, drevo->color, &podlaha);
  mesh.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(drevo);
  mesh.GetTransform().SetLocalPosition({0, -deska.y * 0.5f, 0});
  mesh.GetTransform().SetLocalScale(deska);
  mesh.SetLayer(kVrstvaPodlaha);
  const float h = 0.03f, t = 0.02f;
  Blok(w, podlaha, "Okraj Vzadu", {0, h * 0.5f, deska.z * 0.5f - t * 0.5f}, {deska.x, h, t}, okraj, true, true);
  Blok(w, podlaha, "Okraj Vpredu", {0, h * 0.5f, -deska.z * 0.5f + t * 0.5f}, {deska.x, h, t}, okraj, true, true);
  Blok(w, podlaha, "Okraj Vlevo", {-deska.x * 0.5f + t * 0.5f, h * 0.5f, 0}, {t, h, deska.z - 2 * t}, okraj, true,
       true);
  Blok(w, podlaha, "Okraj Vpravo", {deska.x * 0.5f - t * 0.5f, h * 0.5f, 0}, {t, h, deska.z - 2 * t}, okraj, true,
       true);
  auto& chodnik = podlaha.AddComponent<eng::NavSource>();
  chodnik.SetBox({0, -deska.y * 0.5f, 0}, deska);
  podlaha.AddComponent<eng::NavSurface>();
  return podlaha;
}

AR_Instance& Placer(eng::World& w, const std::string& name, const std::string& entry, eng::SceneObject& sablona,
                    float offset) {
  AR_Instance& p = w.CreateObject(name).AddComponent<AR_Instance>();
  AR_Instance::Objekt o;
  o.nazev = entry;
  o.objekt.push_back(&sablona.GetTransform());
  o.pozice.offset = offset;
  o.rotace.automaticky = true;
  p.objekt.push_back(o);
  // While a request waits for its tap the planes show (and detection runs), whatever was
  // tracked first; they hide once the object stands.
  p.predInstanci.pointCloud.pointCloud = AR_Instance::PointCloudZobrazeni::Zobraz;
  p.poInstanci.pointCloud.pointCloud = AR_Instance::PointCloudZobrazeni::Schovej;
  return p;
}

// ---- UI ------------------------------------------------------------------------------------

// A transparent full-screen layer: it holds controls but lets taps through to the AR view.
eng::SceneObject& Vrstva(eng::World& w, eng::SceneObject& parent, const std::string& name) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  Place(o, Layout::Fill());
  return o;
}

// Press and release of a hold button.
template <class Down, class Up>
void Drzeni(eng::Button& b, Down down, Up up) {
  auto& trigger = b.Owner().AddComponent<eng::EventTrigger>();
  trigger.AddEntry(eng::EventTriggerType::PointerDown).callback.AddListener([down](eng::BaseEventData&) { down(); });
  trigger.AddEntry(eng::EventTriggerType::PointerUp).callback.AddListener([up](eng::BaseEventData&) { up(); });
}

eng::Slider& RidiciSlider(eng::World& w, eng::SceneObject& parent, const std::string& name, const Layout& layout,
                          bool svisly) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  Place(o, layout);
  MakeImage(w, o, "Drazka", {0.07f, 0.09f, 0.16f, 0.55f}, Layout::Fill()).raycastTarget = true;
  // The handle's centre travels over the track less half the handle at each end, so the
  // handle stays on the track when pulled fully.
  constexpr float kJezdec = 150, kOkraj = 20;
  eng::SceneObject& oblast = w.CreateObject("Oblast", &o);
  const eng::Vec2 zkraceni =
      svisly ? eng::Vec2{2 * kOkraj, 2 * kOkraj + kJezdec} : eng::Vec2{2 * kOkraj + kJezdec, 2 * kOkraj};
  Place(oblast, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-zkraceni.x, -zkraceni.y}});
  eng::Image& jezdec = MakeImage(w, oblast, "Jezdec", UiBarvy::Hlavni(), Layout::Centre({0, 0}, {kJezdec, kJezdec}));
  auto& s = o.AddComponent<eng::Slider>();
  s.SetDirection(svisly ? eng::Slider::Direction::BottomToTop : eng::Slider::Direction::LeftToRight);
  s.SetMinValue(-1);
  s.SetMaxValue(1);
  s.SetValueWithoutNotify(0);
  s.handleRect = eng::Ref<eng::RectTransform>(jezdec.Owner().GetComponent<eng::RectTransform>());
  s.targetGraphic = eng::Ref<eng::Graphic>(&jezdec);
  return s;
}

}  // namespace

void DefinujVrstvy() {
  eng::layers::Define(kVrstvaPodlaha, "Podlaha");
  eng::layers::Define(kVrstvaObjekty, "Objekty");
}

namespace {

// The AR session, the rig, the session controller and the point-cloud display. With AR
// switched off the scene sets up no session or rig (see PostavBezAR).
void PostavAR(eng::World& w) {
  if (AR_System::_ar) {
    w.CreateObject("AR Session").AddComponent<eng::ArSession>().SetEnabled(false);
    eng::ArRig::Create(w);
  }
  w.CreateObject("AR").AddComponent<AR_Nastaveni>();
  w.CreateObject("PointCloud").AddComponent<AR_PointCloud>();
}

struct PlaceryPodlahyAAut {
  AR_Instance& podlaha;
  AR_Instance& auta;
};

// The floor and car templates (under "Sablony") and the placers that put copies on the table.
PlaceryPodlahyAAut PostavSablony(eng::World& w) {
  eng::SceneObject& sablony = w.CreateObject("Sablony");
  eng::SceneObject& podlaha = VytvorPodlahu(w, &sablony);
  eng::SceneObject& auto_ = VytvorAuto(w, {}, &sablony);
  PridejZnackuAuta(w, auto_);
  PostavKvalituSandboxu(w, auto_, podlaha);

  AR_Instance& placerPodlahy = Placer(w, "Placer podlahy", "Podlaha", podlaha, 0);
  AR_Instance& placerAut = Placer(w, "Placer aut", "Auto", auto_, 0.03f);
  placerAut.slucovatPozadavky = true;
  // Facing away from the phone, so that "forward" drives into the view.
  placerAut.objekt[0].rotace.offset = 180;
  // The second car of the menu's choice, placed the same way under its own name.
  AR_Instance::Objekt bugina = placerAut.objekt[0];
  bugina.nazev = kAutoBugina;
  bugina.objekt = {&VytvorAuto(w, LadeniBuginy(), &sablony).GetTransform()};
  placerAut.objekt.push_back(bugina);
  if (!AR_System::_ar) PostavBezAR(w, placerPodlahy, placerAut);
  return {placerPodlahy, placerAut};
}

// The introduction card ("Find a table"); its button opens the main panel.
eng::SceneObject& PostavUvod(eng::World& w, eng::SceneObject& ui, eng::Ref<PanelManager> pm) {
  eng::SceneObject& uvod = Vrstva(w, ui, "Uvod");
  eng::SceneObject& uvodKarta = MakeCard(w, uvod, "Karta", Layout::Bottom(120, {960, 620}));
  MakeLabel(w, uvodKarta, "Nadpis", kUvodNadpis, Layout::Top(50, {880, 110}), UiPismo::kNadpis);
  MakeLabel(w, uvodKarta, "Text", kUvodText, Layout::Top(170, {860, 260}), UiPismo::kPopisek, UiBarvy::TextTlumeny());
  MakeButton(w, uvodKarta, "OK", kRozumim, Layout::Bottom(50, {560, 140}), ButtonStyl::Hlavni, [pm] {
    if (pm) pm->ZobrazPanel(std::string(kHlavniPanel));
  });
  return uvod;
}

// The cruise switch's store entry: `toggle` writes the shared key and tells Ovladani.
GUIToggleNastaveni& PinPlynu(eng::Toggle& toggle, eng::Ref<Ovladani> ov) {
  auto& nastaveni = toggle.Owner().AddComponent<GUIToggleNastaveni>();
  nastaveni.klic = kKlicPinPlynu;
  nastaveni.toggle = eng::Ref<eng::Toggle>(toggle);
  eng::Ref<GUIToggleNastaveni> ref(nastaveni);
  toggle.onValueChanged.AddListener([ref, ov](bool) {
    if (ref) ref->Proved();
    if (ov) ov->NastavTogglePinCache();
  });
  return nastaveni;
}

// The slider control set: steering bottom left, throttle bottom right, the cruise switch
// above the throttle.
GUIToggleNastaveni& PostavSlidery(eng::World& w, eng::SceneObject& ridici, Ovladani& ovladani) {
  eng::Ref<Ovladani> ov(ovladani);
  eng::SceneObject& slidery = Vrstva(w, ridici, "Slidery");
  eng::Slider& strany = RidiciSlider(w, slidery, "Strany", {{0, 0}, {0, 0}, {0, 0}, {40, 60}, {560, 190}}, false);
  eng::Slider& dopredu = RidiciSlider(w, slidery, "Dopredu", {{1, 0}, {1, 0}, {1, 0}, {-40, 60}, {190, 560}}, true);
  // The cruise switch sits on a dark chip of its own, so its label reads over a white floor.
  MakeImage(w, slidery, "PinPodklad", {0.10f, 0.13f, 0.22f, 0.78f}, {{1, 0}, {1, 0}, {1, 0}, {-8, 640}, {456, 150}});
  ToggleParts pin = MakeToggle(w, slidery, "Pin", kTempomat, {{1, 0}, {1, 0}, {1, 0}, {-20, 650}, {420, 130}});
  GUIToggleNastaveni& pinNastaveni = PinPlynu(*pin.toggle, ov);
  auto& t = strany.Owner().AddComponent<eng::EventTrigger>();
  t.AddEntry(eng::EventTriggerType::PointerDown).callback.AddListener([ov](eng::BaseEventData&) {
    if (ov) ov->NastavHorizontalni();
  });
  t.AddEntry(eng::EventTriggerType::PointerUp).callback.AddListener([ov](eng::BaseEventData&) {
    if (ov) ov->VraceniHorizontalni();
  });
  auto& d = dopredu.Owner().AddComponent<eng::EventTrigger>();
  d.AddEntry(eng::EventTriggerType::PointerDown).callback.AddListener([ov](eng::BaseEventData&) {
    if (ov) ov->NastavVertikalni();
  });
  d.AddEntry(eng::EventTriggerType::PointerUp).callback.AddListener([ov](eng::BaseEventData&) {
    if (ov) ov->VraceniVertikalni();
  });
  ovladani.ovladaniSlider = eng::Ref<eng::SceneObject>(slidery);
  ovladani.strany = eng::Ref<eng::Slider>(strany);
  ovladani.dopredu = eng::Ref<eng::Slider>(dopredu);
  ovladani.togglePin = eng::Ref<GUIToggleNastaveni>(pinNastaveni);
  return pinNastaveni;
}

// The button control set: arrows bottom left, gas, reverse and brake bottom right.
void PostavTlacitka(eng::World& w, eng::SceneObject& ridici, Ovladani& ovladani) {
  eng::Ref<Ovladani> ov(ovladani);
  eng::SceneObject& tlacitka = Vrstva(w, ridici, "Tlacitka");
  const eng::Vec2 kVelke{220, 220};
  eng::Button& vlevo =
      MakeButton(w, tlacitka, "Vlevo", kVlevo, {{0, 0}, {0, 0}, {0, 0}, {40, 60}, kVelke}, ButtonStyl::Tlumeny);
  eng::Button& vpravo =
      MakeButton(w, tlacitka, "Vpravo", kVpravo, {{0, 0}, {0, 0}, {0, 0}, {290, 60}, kVelke}, ButtonStyl::Tlumeny);
  eng::Button& plyn =
      MakeButton(w, tlacitka, "Plyn", kPlyn, {{1, 0}, {1, 0}, {1, 0}, {-40, 300}, kVelke}, ButtonStyl::Hlavni);
  eng::Button& couvat =
      MakeButton(w, tlacitka, "Couvat", kCouvat, {{1, 0}, {1, 0}, {1, 0}, {-40, 60}, kVelke}, ButtonStyl::Vedlejsi);
  eng::Button& brzda =
      MakeButton(w, tlacitka, "Brzda", kBrzda, {{1, 0}, {1, 0}, {1, 0}, {-290, 60}, kVelke}, ButtonStyl::Nebezpeci);
  // The arrows drawn large: at the words' size the glyphs are a few pixels wide.
  for (eng::Button* b : {&vlevo, &vpravo, &couvat}) VelikostPopisku(*b, 120);
  Drzeni(
      vlevo,
      [ov] {
        if (ov) ov->DolevaZmackni();
      },
      [ov] {
        if (ov) ov->StranaPust();
      });
  Drzeni(
      vpravo,
      [ov] {
        if (ov) ov->DopravaZmackni();
      },
      [ov] {
        if (ov) ov->StranaPust();
      });
  Drzeni(
      plyn,
      [ov] {
        if (ov) ov->PlynZmackni();
      },
      [ov] {
        if (ov) ov->PlynPust();
      });
  Drzeni(
      couvat,
      [ov] {
        if (ov) ov->DozaduZmackni();
      },
      [ov] {
        if (ov) ov->PlynPust();
      });
  Drzeni(
      brzda,
      [ov] {
        if (ov) ov->BrzdaZmackni();
      },
      [ov] {
        if (ov) ov->BrzdaPust();
      });
  ovladani.ovladaniTlacitka = eng::Ref<eng::SceneObject>(tlacitka);
}

struct RidiciUI {
  eng::SceneObject& vrstva;      // "Ovladani UI", hidden while the prompt is up
  GUIToggleNastaveni& pinPlynu;  // the cruise switch beside the throttle slider
};

// The driving UI: both control sets; Ovladani shows one.
RidiciUI PostavRidiciUI(eng::World& w, eng::SceneObject& hlavni, Ovladani& ovladani) {
  eng::SceneObject& ridici = Vrstva(w, hlavni, "Ovladani UI");
  GUIToggleNastaveni& pin = PostavSlidery(w, ridici, ovladani);
  PostavTlacitka(w, ridici, ovladani);
  return {ridici, pin};
}

struct NastaveniSandboxu {
  eng::SceneObject& panel;
  eng::Button& zpet;
  eng::Ref<GUISliderNastaveni> citlivost;
  SandboxPauza pauza;
  std::function<void()> oznacOvladani;  // marks the control set in use
};

// The settings panel (sensitivity, cruise, control set, graphics, back and menu) and the pause
// card, which the settings' "Menu" button opens with its question.
NastaveniSandboxu PostavNastaveni(eng::World& w, eng::SceneObject& ui, eng::SceneObject& hlavni, PanelManager& panely,
                                  Ovladani& ovladani, GUIToggleNastaveni& pinPlynu) {
  eng::Ref<Ovladani> ov(ovladani);
  eng::Ref<PanelManager> pm(panely);
  eng::SceneObject& nastaveni = MakePanel(w, ui, kNastaveniPanel, UiBarvy::Ztmaveni());
  // The settings card at the top, the graphics card under it, the AR card at the bottom.
  eng::SceneObject& karta = MakeCard(w, nastaveni, "Karta", Layout::Top(20, {960, 1040}));
  MakeLabel(w, karta, "Nadpis", kNastaveni, Layout::Top(40, {880, 110}), UiPismo::kNadpis);
  GUISliderNastaveni& citlivostNastaveni = MakeCitlivost(w, karta, Layout::Row(190, 170, 50));
  // After the slider's own listener has stored the value: the car takes it at once.
  citlivostNastaveni.slider->onValueChanged.AddListener([](float) {
    if (Engine* e = Engine::instance.Get()) e->NastavCitlivost();
  });
  // The same cruise switch as beside the throttle; each keeps the other in step.
  ToggleParts pin2 = MakeToggle(w, karta, "Pin", kTempomat, Layout::Row(390, 130, 50));
  GUIToggleNastaveni& pin2Nastaveni = PinPlynu(*pin2.toggle, ov);
  pin2Nastaveni.synchronizace = {eng::Ref<GUIToggleNastaveni>(pinPlynu)};
  pinPlynu.synchronizace = {eng::Ref<GUIToggleNastaveni>(pin2Nastaveni)};
  // The control set in use is marked by a bar under its button, as in the menu's settings.
  eng::Button& slidery =
      MakeButton(w, karta, "Slidery", kPosuvniky, {{0.5f, 1}, {0.5f, 1}, {1, 1}, {-10, -530}, {400, 140}});
  eng::Button& tlacitka =
      MakeButton(w, karta, "Tlacitka", kTlacitka, {{0.5f, 1}, {0.5f, 1}, {0, 1}, {10, -530}, {400, 140}});
  auto znacka = [&w](eng::Button& b) {
    return eng::Ref<eng::SceneObject>(
        MakeImage(w, b.Owner(), "Vybrano", UiBarvy::Zvyrazneni(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 16}})
            .Owner());
  };
  std::function<void()> oznac = [ov, zSlidery = znacka(slidery), zTlacitka = znacka(tlacitka)] {
    const bool slider = ov && ov->Typ() == Ovladani::OvladaniTyp::Slider;
    if (zSlidery) zSlidery->SetActive(slider);
    if (zTlacitka) zTlacitka->SetActive(!slider);
  };
  oznac();
  slidery.onClick.AddListener([ov, oznac] {
    if (ov) ov->NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Slider));
    oznac();
  });
  tlacitka.onClick.AddListener([ov, oznac] {
    if (ov) ov->NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Tlacitka));
    oznac();
  });
  // Graphics: a level change hides these settings for a moment to show the scene at its new level.
  eng::SceneObject& grafika =
      MakeCard(w, nastaveni, "Grafika Karta", Layout::Top(kKartaGrafikyShora, {960, kVyskaKartyGrafiky}));
  PostavKartuGrafiky(w, grafika, Layout::Fill(), true, {eng::Ref<eng::SceneObject>(nastaveni)});
  eng::Button& zpet = MakeButton(w, karta, "Zpet", kZpet, Layout::Bottom(60, {420, 140}), ButtonStyl::Hlavni, [pm] {
    if (pm) pm->ZobrazPanel(std::string(kHlavniPanel));
  });
  // Back opens the pause card; leaving for the menu from it, or from here, asks first.
  SandboxPauza pauza = PostavPauzu(w, ui, hlavni, panely);
  MakeButton(w, karta, "Menu", kMenu, Layout::Bottom(215, {420, 130}), ButtonStyl::Tlumeny, [pm, pauza] {
    if (pm) ZeptejSeNaMenu(*pm, pauza);
  });
  return {nastaveni, zpet, eng::Ref<GUISliderNastaveni>(citlivostNastaveni), pauza, oznac};
}

// The one-time controls hint, shown by Engine when the first car stands on the table.
ProvedJednouManager& PostavNapovedu(eng::World& w, eng::SceneObject& hlavni) {
  eng::SceneObject& napoveda = MakeCard(w, hlavni, "Napoveda", Layout::Centre({0, 250}, {900, 300}));
  napoveda.SetActive(false);
  MakeLabel(w, napoveda, "Text", kRiditNapoveda, Layout::Fill(30), UiPismo::kPopisek);
  eng::Ref<eng::SceneObject> napovedaRef(napoveda);
  MakeButton(w, napoveda, "OK", kRozumim, Layout::Bottom(-70, {300, 110}), ButtonStyl::Hlavni, [napovedaRef] {
    if (napovedaRef) napovedaRef->SetActive(false);
  });
  auto& hint = w.CreateObject("OvladaniNapoveda").AddComponent<ProvedJednouManager>();
  hint.autoProved = false;
  hint.zobraz = {napovedaRef};
  return hint;
}

PanelManager::Panely Panel(eng::SceneObject& root, eng::Button* back) {
  PanelManager::Panely p;
  p.panel = eng::Ref<eng::SceneObject>(root);
  if (back) p.escapeButton = eng::Ref<eng::Button>(back);
  return p;
}

}  // namespace

void BuildSandbox(eng::World& w) {
  DefinujVrstvy();
  // Started directly (no system object): bring up the bootstrap scenes first, once.
  PridejBootstrap(w, "Bootstrap of a directly started sandbox");

  // Light: the room's estimate tints it once light estimation runs.
  MakeSun(w);
  HudbaSceny(w, kKolekceSandbox);
  PostavAR(w);
  const PlaceryPodlahyAAut placery = PostavSablony(w);

  // ---- the UI
  eng::Canvas& canvas = MakeCanvas(w, "UI");
  eng::SceneObject& ui = canvas.Owner();
  PanelManager& panely = ui.AddComponent<PanelManager>();
  eng::Ref<PanelManager> pm(panely);
  ui.AddComponent<MistoHlasek>();
  Ovladani& ovladani = w.CreateObject("Ovladani").AddComponent<Ovladani>();
  eng::SceneObject& hlasky = w.CreateObject("Preklady Ovladani", &ui);
  hlasky.SetActive(false);
  ovladani.podlaha.padZprava = LocalisationOf(MakeLabel(w, hlasky, "Pad", kAutoSpadlo, Layout::Fill()));

  eng::SceneObject& uvod = PostavUvod(w, ui, pm);
  // Main panel: camera views and car actions at the top, the driving controls at the bottom.
  eng::SceneObject& hlavni = Vrstva(w, ui, kHlavniPanel);
  PostavHorniListu(w, hlavni, eng::Ref<Ovladani>(ovladani), pm);
  const RidiciUI ridici = PostavRidiciUI(w, hlavni, ovladani);
  const NastaveniSandboxu nastaveni = PostavNastaveni(w, ui, hlavni, panely, ovladani, ridici.pinPlynu);
  ProvedJednouManager& hint = PostavNapovedu(w, hlavni);

  // The tap-to-place prompt.
  eng::SceneObject& prompt = MakeCard(w, ui, "TapToPlace", Layout::Bottom(380, {900, 170}));
  MakeLabel(w, prompt, "Text", kTapToPlace, Layout::Fill(20), UiPismo::kTlacitko);

  panely.panely = {Panel(uvod, nullptr), Panel(hlavni, nastaveni.pauza.pauza.Get()),
                   Panel(nastaveni.panel, &nastaveni.zpet), nastaveni.pauza.panel};
  panely.panely[2].metodaZobrazPanel.Pridej(nastaveni.oznacOvladani);
  // The main panel asks for an interstitial (the advert manager decides whether one is due);
  // the banner stays off while driving.
  panely.panely[1].reklamaZobrazeni.aktivni = true;
  panely.panely[1].reklamaZobrazeni.banner = PanelManager::Panely::Reklama::BannerNastaveni::Schovej;
  panely.prvniPanel = eng::Ref<eng::SceneObject>(uvod);

  // The placeable objects, their panels, selection, save slots and the AR switches.
  SandboxObjekty objekty = PostavObjekty(w, ui, hlavni, panely, placery.auta);
  objekty.ulozNacti->chybaZapisu = LocalisationOf(MakeLabel(w, hlasky, "Chyba Zapisu", kChybaZapisu, Layout::Fill()));
  // Back while an object waits for its tap takes the pick back instead of pausing.
  *nastaveni.pauza.predPauzou = [placer = objekty.placer, vyzva = objekty.vyzva] {
    return placer && ZrusUmisteni(*placer, vyzva.Get());
  };
  // The wreck message, in every chaser template (and so in every copy).
  eng::Ref<GUILokalizaceText> zniceno = LocalisationOf(MakeLabel(w, hlasky, "Zniceno", kZniceno, Layout::Fill()));
  for (EnemakNicitel* n : w.FindObjectsOfType<EnemakNicitel>(true)) n->zprava = zniceno;
  panely.panely.insert(panely.panely.end(), objekty.panely.begin(), objekty.panely.end());
  PostavOutreachSandbox(w, ui, panely, nastaveni.panel);
  // The landscape layout, the TV margin and the one-time object hint.
  if (AR_Instance* placer = objekty.placer.Get()) PridejAdaptaciSandboxu(w, ui, hlavni, *placer);
  // The aim mark while an object waits for its tap.
  if (AR_Instance* placer = objekty.placer.Get()) PostavZamerovac(w, *placer);

  // The controller.
  Engine& engine = w.CreateObject("Engine").AddComponent<Engine>();
  engine.tapToPlace.dialog = eng::Ref<eng::SceneObject>(prompt);
  engine.tapToPlace.schovej = {eng::Ref<eng::SceneObject>(ridici.vrstva)};
  engine.ARInstance.hlavni = eng::Ref<AR_Instance>(placery.podlaha);
  engine.ARInstance.auta = eng::Ref<AR_Instance>(placery.auta);
  engine.citlivost = nastaveni.citlivost;
  engine.zobrazOvladaniPanel = eng::Ref<ProvedJednouManager>(hint);
  engine.UI.scrollView = objekty.seznam;
  engine.premiumSchovej = objekty.premiumSchovej;

  // Last, so it saves the look of every control above: touch or key control for this UI.
  w.CreateObject("KonfigurujJoysticky").AddComponent<KonfigurujJoysticky>();
}

}  // namespace tabletop::content
