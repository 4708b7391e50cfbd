#include "content/DioramaScene.h"
#include "content/InitScenes.h"

#include <cmath>
#include <string>

#include "ar/AR_Meritko.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_PointCloud.h"
#include "ar/AR_System.h"
#include "content/HudbaSkladby.h"
#include "content/Primitives.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "flow/MetodyManager.h"
#include "flow/NactiScenu_V2.h"
#include "gui/PanelManager.h"
#include "platform/ar/ArRig.h"
#include "platform/ar/ArSession.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kNamir{"Point the phone at the table", "Namier telefón na stôl",
                   "Namiř telefon na stůl",        "把手机对准桌面",
                   "Apunta el móvil a la mesa",    "Aponte o celular para a mesa",
                   "スマホをテーブルに向けよう",   "Наведи телефон на стол"};
const Texty kVelikost{"Size", "Veľkosť", "Velikost", "大小", "Tamaño", "Tamanho", "大きさ", "Размер"};
const Texty kOtoceni{"Turn", "Otočenie", "Otočení", "旋转", "Giro", "Giro", "回転", "Поворот"};

// A block of the diorama: a cube mesh of `size` centred at `center`, turned by yaw and pitch
// (degrees), on the diorama's layer, with a collider.
eng::SceneObject& Dil(eng::World& w, eng::SceneObject& parent, const std::string& name, eng::Vec3 center,
                      eng::Vec3 size, eng::Color color, float yaw = 0, float pitch = 0) {
  eng::SceneObject& o = w.CreateObject(name, &parent);
  o.SetLayer(kVrstvaDiorama);
  o.GetTransform().SetLocalPosition(center);
  o.GetTransform().SetLocalRotation(eng::Quat::Euler(pitch, yaw, 0));
  o.AddComponent<eng::BoxCollider>().SetSize(size);
  eng::SceneObject& mesh = MakePrimitive(w, name + " Mesh", eng::PrimitiveType::Cube, color, &o);
  mesh.SetLayer(kVrstvaDiorama);
  mesh.GetTransform().SetLocalScale(size);
  return o;
}

void Strom(eng::World& w, eng::SceneObject& parent, eng::Vec3 misto, float vyska) {
  eng::SceneObject& kmen = MakePrimitive(w, "Kmen", eng::PrimitiveType::Cylinder, {0.45f, 0.30f, 0.18f, 1}, &parent);
  kmen.SetLayer(kVrstvaDiorama);
  kmen.GetTransform().SetLocalPosition(misto + eng::Vec3{0, vyska * 0.25f, 0});
  kmen.GetTransform().SetLocalScale({0.5f, vyska * 0.25f, 0.5f});
  eng::SceneObject& koruna = MakePrimitive(w, "Koruna", eng::PrimitiveType::Sphere, {0.20f, 0.62f, 0.30f, 1}, &parent);
  koruna.SetLayer(kVrstvaDiorama);
  koruna.GetTransform().SetLocalPosition(misto + eng::Vec3{0, vyska * 0.7f, 0});
  koruna.GetTransform().SetLocalScale(eng::Vec3{1, 1, 1} * (vyska * 0.6f));
}

// The track: the board, a road loop round it (straights and corner pieces), two ramps on the
// near straight, a bridge over a stream across the far straight and a race gate on the left.
void PostavTrat(eng::World& w, eng::SceneObject& koren) {
  const eng::Color trava{0.42f, 0.70f, 0.36f, 1}, silnice{0.25f, 0.26f, 0.30f, 1}, pruh{0.96f, 0.88f, 0.55f, 1},
      obrubnik{0.95f, 0.45f, 0.25f, 1}, voda{0.30f, 0.58f, 0.92f, 1}, beton{0.78f, 0.78f, 0.74f, 1};
  Dil(w, koren, "Deska", {0, -0.25f, 0}, {30, 0.5f, 18}, trava);
  const float sirka = 3.2f, x = 11, z = 6;  // road width, half the loop's size
  Dil(w, koren, "Silnice Vpredu", {0, 0.02f, -z}, {2 * x, 0.04f, sirka}, silnice);
  Dil(w, koren, "Silnice Vzadu", {0, 0.02f, z}, {2 * x, 0.04f, sirka}, silnice);
  Dil(w, koren, "Silnice Vlevo", {-x, 0.02f, 0}, {sirka, 0.04f, 2 * z}, silnice);
  Dil(w, koren, "Silnice Vpravo", {x, 0.02f, 0}, {sirka, 0.04f, 2 * z}, silnice);
  for (int i = 0; i < 4; ++i) {  // corners: a square turned 45 degrees fills each
    const float sx = (i & 1) ? x : -x, sz = (i & 2) ? z : -z;
    Dil(w, koren, "Roh " + std::to_string(i), {sx, 0.025f, sz}, {sirka, 0.05f, sirka}, silnice, 45);
    Dil(w, koren, "Obrubnik " + std::to_string(i), {sx * 1.13f, 0.15f, sz * 1.3f}, {3, 0.3f, 0.4f}, obrubnik, 45);
  }
  for (int i = -4; i <= 4; ++i) {  // dashed centre lines on the straights
    Dil(w, koren, "Pruh Vpredu " + std::to_string(i), {i * 2.2f, 0.05f, -z}, {1.1f, 0.02f, 0.18f}, pruh);
    if (i != 0) Dil(w, koren, "Pruh Vzadu " + std::to_string(i), {i * 2.2f, 0.05f, z}, {1.1f, 0.02f, 0.18f}, pruh);
  }
  // Two ramps on the near straight.
  Dil(w, koren, "Rampa 1", {-4, 0.35f, -z}, {3.2f, 0.15f, sirka - 0.4f}, beton, 90, 12);
  Dil(w, koren, "Rampa 2", {4, 0.35f, -z}, {3.2f, 0.15f, sirka - 0.4f}, beton, -90, 12);
  // A stream across the far straight with a bridge over it.
  Dil(w, koren, "Potok", {0, 0.01f, z + 2}, {2.4f, 0.03f, 14}, voda);
  Dil(w, koren, "Most", {0, 0.6f, z}, {4, 0.25f, sirka + 0.6f}, beton);
  Dil(w, koren, "Most Najezd L", {-3.4f, 0.3f, z}, {3, 0.15f, sirka}, beton, 0, 0)
      .GetTransform()
      .SetLocalRotation(eng::Quat::Euler(0, 0, -11));
  Dil(w, koren, "Most Najezd P", {3.4f, 0.3f, z}, {3, 0.15f, sirka}, beton, 0, 0)
      .GetTransform()
      .SetLocalRotation(eng::Quat::Euler(0, 0, 11));
  Dil(w, koren, "Zabradli L", {0, 1.1f, z - sirka * 0.5f - 0.2f}, {4, 0.6f, 0.2f}, obrubnik);
  Dil(w, koren, "Zabradli P", {0, 1.1f, z + sirka * 0.5f + 0.2f}, {4, 0.6f, 0.2f}, obrubnik);
  // The race gate on the left straight: two posts and a chequered bar.
  Dil(w, koren, "Brana Sloup L", {-x, 1.6f, -sirka * 0.5f - 0.3f}, {0.4f, 3.2f, 0.4f}, beton);
  Dil(w, koren, "Brana Sloup P", {-x, 1.6f, sirka * 0.5f + 0.3f}, {0.4f, 3.2f, 0.4f}, beton);
  for (int i = 0; i < 8; ++i) {
    const eng::Color c = i % 2 == 0 ? eng::Color{0.97f, 0.97f, 0.97f, 1} : eng::Color{0.08f, 0.08f, 0.10f, 1};
    Dil(w, koren, "Brana Pole " + std::to_string(i), {-x, 3.1f, -sirka * 0.5f - 0.3f + (i + 0.5f) * (sirka + 0.6f) / 8},
        {0.5f, 0.5f, (sirka + 0.6f) / 8}, c);
  }
  for (eng::Vec3 s : {eng::Vec3{-6, 0, 1}, eng::Vec3{-2, 0, -1.5f}, eng::Vec3{3, 0, 2}, eng::Vec3{6.5f, 0, -1},
                      eng::Vec3{13.5f, 0, 7.5f}, eng::Vec3{-13.5f, 0, -7.5f}})
    Strom(w, koren, s, 2.6f + std::fabs(s.x) * 0.05f);
}

}  // namespace

void BuildDiorama(eng::World& w) {
  eng::layers::Define(kVrstvaDiorama, "Diorama");
  PridejBootstrap(w, "Bootstrap of a directly started diorama");
  MakeSun(w);
  HudbaSceny(w, kKolekceSandbox);

  eng::SceneObject& koren = w.CreateObject("Diorama");
  eng::SceneObject& stred = w.CreateObject("Stred", &koren);
  stred.SetTag("ARPosun");
  PostavTrat(w, koren);

  eng::Canvas& canvas = MakeCanvas(w, "UI");
  eng::SceneObject& ui = canvas.Owner();
  eng::SceneObject& vyzva = MakeCard(w, ui, "Vyzva", Layout::Centre({0, 0}, {900, 170}));
  MakeLabel(w, vyzva, "Text", kNamir, Layout::Fill(20), UiPismo::kTlacitko);
  vyzva.SetActive(false);
  eng::SceneObject& karta = MakeCard(w, ui, "Ovladani", Layout::Bottom(40, {1000, 420}));
  SliderParts velikost = MakeSlider(w, karta, "Velikost", kVelikost, Layout::Row(20, 170, 40), 0, 1, 0.5f);
  SliderParts otoceni = MakeSlider(w, karta, "Otoceni", kOtoceni, Layout::Row(220, 170, 40), -180, 180, 0);
  eng::Button& menu =
      MakeButton(w, ui, "Menu", kMenu, {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {260, 120}}, ButtonStyl::Vedlejsi);
  auto& doMenu = menu.Owner().AddComponent<NactiScenu_V2>();
  doMenu.sceny.nactena = {kMenuScene};
  menu.onClick.BindMethod(&doMenu, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  // Back (Escape, the gamepad's B) goes to the menu too: the scene's one panel has for its
  // Back action a method list that runs the same load.
  PanelManager& panely = ui.AddComponent<PanelManager>();
  eng::SceneObject& panel = w.CreateObject(kHlavniPanel, &ui);
  Place(panel, Layout::Fill());
  MetodyManager& zpet = panel.AddComponent<MetodyManager>();
  zpet.popis = "Back to the menu";
  zpet.metoda.BindMethod(&doMenu, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  PanelManager::Panely& polozka = panely.panely.emplace_back();
  polozka.panel = &panel;
  polozka.escapeMetody = eng::Ref<eng::Component>(&zpet);
  // The menu's banner would lie over the Turn slider at the bottom: none while the track is
  // played, as in the sandbox.
  polozka.reklamaZobrazeni.banner = PanelManager::Panely::Reklama::BannerNastaveni::Schovej;
  panely.prvniPanel = &panel;

  if (!AR_System::_ar) {
    // AR switched off: the track seen through an ordinary camera from above its near side.
    eng::SceneObject& o = w.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition({0, 14, -22});
    o.GetTransform().SetRotation(eng::Quat::LookRotation(eng::Vec3{0, -14, 22}));
    o.AddComponent<eng::Camera>().backgroundColor = {0.55f, 0.70f, 0.85f, 1};
    karta.SetActive(false);
    return;
  }
  w.CreateObject("AR Session").AddComponent<eng::ArSession>().SetEnabled(false);
  eng::ArRig::Create(w);
  w.CreateObject("AR").AddComponent<AR_Nastaveni>();
  AR_PointCloud& pointCloud = w.CreateObject("PointCloud").AddComponent<AR_PointCloud>();
  AR_Meritko& meritko = w.CreateObject("AR Meritko").AddComponent<AR_Meritko>();
  meritko.aktivace.vrstvaPredAktivaci = eng::layers::kEverything & ~(1u << kVrstvaDiorama);
  // While the planes show (the search before positioning) the track stays hidden too.
  pointCloud.trackovani.maskaZobrazeniPC = meritko.aktivace.vrstvaPredAktivaci;
  meritko.UI.aktivaceVyzva = &vyzva;
  meritko.UI.scale = velikost.slider;
  meritko.UI.rotace = otoceni.slider;
  velikost.slider->onValueChanged.Bind(&meritko, [](AR_Meritko& m, float) { m.ProvedScaleSlider(); });
  otoceni.slider->onValueChanged.Bind(&meritko, [](AR_Meritko& m, float) { m.ProvedRotaciSlider(); });
}

}  // namespace tabletop::content
