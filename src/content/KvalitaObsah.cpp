/*
 * Builds everything the player or the scenes need for graphics quality: hardware tiers mapped to
 * levels, the level table itself, the controls that change it and the scene that measures it.
 * PostavKvalitaManager is the hub: the sandbox and the benchmark make their lamps first and pass
 * them in, because the table keeps references to them as level effects, while the menu calls it
 * with none. Objects that react to a level carry their own component with a threshold. The
 * settings card makes its controls first, then fills a widget with pointers to them, and binds the
 * events last.
 */
#include "content/KvalitaObsah.h"

#include <memory>
#include <string>

#include "content/Primitives.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "localisation/GUILokalizaceText.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArRig.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "quality/KvalitaManager.h"
#include "quality/KvalitaMaterial.h"
#include "quality/KvalitaObjekt.h"
#include "quality/KvalitaObjekt_V2.h"
#include "quality/KvalitaOvladani.h"
#include "quality/KvalitaOvladani_V2.h"
#include "quality/KvalitaSystem.h"
#include "quality/KvalitaSystemBenchmark.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kGrafika{"Graphics", "Grafika", "Grafika", "画质", "Gráficos", "Gráficos", "グラフィック", "Графика"};
const Texty kRozliseni{"Resolution", "Rozlíšenie", "Rozlišení", "分辨率",
                       "Resolución", "Resolução",  "解像度",    "Разрешение"};
// Read only where the card builds its antialiasing slider, so the label appears only with
// kManualniAntialiasing on.
const Texty kVyhlazovani{"Antialiasing", "Vyhladzovanie",      "Vyhlazování",      "抗锯齿",
                         "Antialiasing", "Antisserrilhamento", "アンチエイリアス", "Сглаживание"};
const Texty kMereni{"Measuring your graphics…", "Meriam grafiku…",      "Měřím grafiku…",        "正在测试画质…",
                    "Midiendo los gráficos…",   "Medindo os gráficos…", "グラフィックを測定中…", "Измеряю графику…"};
const Texty kPreskocit{"Skip", "Preskočiť", "Přeskočit", "跳过", "Omitir", "Pular", "スキップ", "Пропустить"};
// The quality levels, lowest first, as the benchmark names the one it measures.
const Texty kStupne[] = {
    {"Very low", "Veľmi nízka", "Velmi nízká", "极低", "Muy baja", "Muito baixa", "最低", "Очень низкая"},
    {"Low", "Nízka", "Nízká", "低", "Baja", "Baixa", "低", "Низкая"},
    {"Medium", "Stredná", "Střední", "中", "Media", "Média", "中", "Средняя"},
    {"High", "Vysoká", "Vysoká", "高", "Alta", "Alta", "高", "Высокая"},
    {"Very high", "Veľmi vysoká", "Velmi vysoká", "极高", "Muy alta", "Muito alta", "最高", "Очень высокая"},
    {"Ultra", "Ultra", "Ultra", "超高", "Ultra", "Ultra", "ウルトラ", "Ультра"},
};
const Texty kMinus{"-", "-", "-", "-", "-", "-", "-", "-"};
const Texty kPlus{"+", "+", "+", "+", "+", "+", "+", "+"};

using Stupne = KvalitaManager::Stupne;
using Typ = Stupne::Efekty::TypGrafiky;
using AA = Stupne::AntialiasingOverride;

// Each call makes a separate profile, and colour grading is on in all of them. The vignette and
// bloom strengths are written even when the effect is off, so the two flags alone decide what
// shows. The colour filter warms the picture slightly: red 1.03, blue 0.96.
std::shared_ptr<eng::PostProcessProfile> Profil(const char* jmeno, bool vignette, bool bloom) {
  auto p = std::make_shared<eng::PostProcessProfile>();
  p->name = jmeno;
  p->colorGrading.enabled = true;
  p->colorGrading.contrast = 1.12f;
  p->colorGrading.saturation = 1.18f;
  p->colorGrading.colorFilter = {1.03f, 1.0f, 0.96f, 1};
  p->vignette.enabled = vignette;
  p->vignette.intensity = 0.4f;
  p->bloom.enabled = bloom;
  p->bloom.threshold = 0.85f;
  p->bloom.intensity = 0.7f;
  return p;
}

// A label whose text the quality components write (a number, a level's name, the results): it
// carries no translation that could put its words back when it is shown again.
eng::Text& Hodnota(eng::World& world, eng::SceneObject& parent, const char* jmeno, const Layout& layout, int velikost,
                   eng::Color barva, eng::TextAnchor zarovnani = eng::TextAnchor::MiddleCenter) {
  eng::Text& t = MakeLabel(world, parent, jmeno, StejneTexty(""), layout, velikost, barva, zarovnani);
  // The label comes from the same MakeLabel as translated ones, so its localisation component has
  // to be told to keep its hands off. The check covers a label without one.
  if (GUILokalizaceText* l = LocalisationOf(t)) l->autoProved = false;
  return t;
}

// A point light that a level switches on (an effect of the level table).
eng::Component* Lampa(eng::World& world, eng::SceneObject* rodic, const char* jmeno, eng::Vec3 pozice, eng::Color barva,
                      float intenzita, float dosah) {
  // The position is local: under a parent the lamp moves with it, and with a null rodic the
  // numbers are scene coordinates. The world owns the object. The caller gets the light as a plain
  // Component because the effect lists of the level table hold components, not lights.
  eng::SceneObject& o = world.CreateObject(jmeno, rodic);
  o.GetTransform().SetLocalPosition(pozice);
  eng::Light& l = o.AddComponent<eng::Light>();
  l.type = eng::LightType::Point;
  l.color = barva;
  l.intensity = intenzita;
  l.range = dosah;
  return &l;
}

}  // namespace

void PridejKvalitaSystem(eng::World& world, eng::SceneObject& system) {
  KvalitaSystem& ks = system.AddComponent<KvalitaSystem>();
  using K = KvalitaSystem;
  // The last number of a row is the level that tier starts with, so it has to stay an index into
  // the six levels PostavKvalitaManager fills, 0 to 5. Adding or moving a level there means
  // revisiting this column and the limits below.
  ks.defaultniGrafika = {
      {"Zakladni", false, K::PozadavkyCpu::MHZ_1000, K::PozadavkyJadra::_1, K::PozadavkyRam::MB_900, 0},
      {"Stredni", false, K::PozadavkyCpu::MHZ_1400, K::PozadavkyJadra::_4, K::PozadavkyRam::MB_2000, 1},
      {"TV", true, K::PozadavkyCpu::MHZ_1400, K::PozadavkyJadra::_4, K::PozadavkyRam::MB_2000, 2},
      {"Dobra", false, K::PozadavkyCpu::MHZ_1400, K::PozadavkyJadra::_8, K::PozadavkyRam::MB_2400, 3},
      {"Vysoka", false, K::PozadavkyCpu::MHZ_2000, K::PozadavkyJadra::_8, K::PozadavkyRam::MB_2400, 4},
      {"Nejvyssi", false, K::PozadavkyCpu::MHZ_2400, K::PozadavkyJadra::_8, K::PozadavkyRam::MB_2400, 5},
  };
  ks.minimum.shield = 2;
  ks.maximum.shield = 2;
  // A range rather than one value: a television that measures as tier 0 is raised to 1, one that
  // measures as tier 4 is lowered to 2, and tiers 1 and 2 stay.
  ks.minimum.androidTV = 1;
  ks.maximum.androidTV = 2;
  ks.bezpecnaKvalita.aktivni = true;
  ks.bezpecnaKvalita.pocetNezdaru = 2;  // two launches that never reached the menu
  ks.benchmark.aktivni = true;
  ks.benchmark.scena = kBenchmarkScene;
  // Antialiasing (MSAA) is part of each quality level (PostavKvalitaManager's table: off at the
  // two lowest), so the levels and the frame-rate benchmark weigh its cost with the rest; the
  // player changes it with the level.
  ks.antialiasing.aktivni = kManualniAntialiasing;
  ks.renderPipeline = {std::make_shared<eng::RenderPipelineAsset>(eng::RenderPipelineAsset{"Tabletop", 1, 1})};
  (void)world;
}

// The order of lampy matters: element 0 lights levels 3 and 4, and level 5 takes the whole list.
// With a single lamp level 5 therefore adds no light over level 4, and with an empty list the
// effect entries are still there but hold nothing to switch.
KvalitaManager& PostavKvalitaManager(eng::World& world, const std::vector<eng::Component*>& lampy) {
  KvalitaManager& m = world.CreateObject("KvalitaManager").AddComponent<KvalitaManager>();
  auto profilStredni = Profil("Grade", false, false);
  auto profilVysoky = Profil("Grade + vignette", true, false);
  auto profilNejvyssi = Profil("Grade + vignette + bloom", true, true);
  std::vector<eng::Ref<eng::Component>> prvniLampa, obeLampy;
  // The menu passes no lamps, and taking element 0 of an empty vector would be undefined
  // behaviour.
  if (!lampy.empty()) prvniLampa.emplace_back(lampy[0]);
  for (eng::Component* c : lampy) obeLampy.emplace_back(c);
  // A row's place in the list is its level number, and the number after the name repeats it, so
  // the two must move together. Levels 4 and 5 share one profile object: a change to
  // profilNejvyssi shows in both. Levels 0 and 1 have no profile, hence no colour grade.
  m.stupne = {
      {Preklad(kStupne[0]), 0, AA::x0, true, nullptr, {}},
      {Preklad(kStupne[1]), 1, AA::x0, true, nullptr, {}},
      {Preklad(kStupne[2]), 2, AA::x2, false, profilStredni, {}},
      {Preklad(kStupne[3]), 3, AA::x2, false, profilVysoky, {{Typ::Zakladni, prvniLampa}}},
      {Preklad(kStupne[4]), 4, AA::x4, false, profilNejvyssi, {{Typ::Zakladni, prvniLampa}}},
      {Preklad(kStupne[5]), 5, AA::x4, false, profilNejvyssi, {{Typ::Zakladni, obeLampy}}},
  };
  return m;
}

// The rows are placed by hand and must fit kVyskaKartyGrafiky. The level row takes 10 to 130 and
// the resolution slider 140 to 290, inside a height of 300; the antialiasing slider would take 290
// to 440, inside 450. A new row needs that constant raised too.
void PostavKartuGrafiky(eng::World& world, eng::SceneObject& parent, const Layout& layout, bool prvniGenerace,
                        const std::vector<eng::Ref<eng::SceneObject>>& schovej) {
  eng::SceneObject& karta = world.CreateObject("Grafika", &parent);
  Place(karta, layout);
  const float kOkraj = 50;
  MakeLabel(world, karta, "Popisek", kGrafika, Layout::Row(10, 120, kOkraj), UiPismo::kPopisek, UiBarvy::Text(),
            eng::TextAnchor::MiddleLeft);
  eng::SceneObject& radek = world.CreateObject("Stupen", &karta);
  // Pinned to the card's top right corner, inset by the same margin as the label on the left. Of
  // its 420 units the buttons take 130 at each end and the number 140 in the middle, which leaves
  // a gap of 10 on either side of the number.
  Place(radek, {{1, 1}, {1, 1}, {1, 1}, {-kOkraj, -10}, {420, 120}});
  eng::Button& dolu = MakeButton(world, radek, "Dolu", kMinus, Layout::Left(130), ButtonStyl::Tlumeny);
  eng::Button& nahoru = MakeButton(world, radek, "Nahoru", kPlus, Layout::Right(130), ButtonStyl::Tlumeny);
  eng::Text& cislo =
      Hodnota(world, radek, "Cislo", Layout::Centre({0, 0}, {140, 130}), UiPismo::kNadpis, UiBarvy::Hlavni());
  cislo.fontStyle = eng::FontStyle::Bold;
  SliderParts rozliseni = MakeSlider(world, karta, "Rozliseni", kRozliseni, Layout::Row(140, 150, kOkraj), -4, 0, 0);
  // With whole numbers the range gives five steps, -4 to 0. This is set before zapoj binds the
  // listener, so a value change it might cause can't reach the widget.
  rozliseni.slider->SetWholeNumbers(true);
  // A slider of its own only while antialiasing is chosen by hand (see PridejKvalitaSystem).
  SliderParts aa;
  if (kManualniAntialiasing) {
    aa = MakeSlider(world, karta, "Vyhlazovani", kVyhlazovani, Layout::Row(290, 150, kOkraj), 0, 3, 0);
    aa.slider->SetWholeNumbers(true);
  }

  // Takes the common base class, so one set of bindings serves both generations of the widget. The
  // slider handlers drop the value they are given, since the widget's methods take none. It is
  // called only after a widget's fields are filled, so no event finds it half configured.
  auto zapoj = [&](KvalitaOvladaniZaklad& w) {
    dolu.onClick.Bind(&w, [](KvalitaOvladaniZaklad& o) { o.ProvedTlacitkoDolu(); });
    nahoru.onClick.Bind(&w, [](KvalitaOvladaniZaklad& o) { o.ProvedTlacitkoNahoru(); });
    rozliseni.slider->onValueChanged.Bind(&w, [](KvalitaOvladaniZaklad& o, float) { o.ProvedSliderRozliseni(); });
    if (aa.slider)
      aa.slider->onValueChanged.Bind(&w, [](KvalitaOvladaniZaklad& o, float) { o.ProvedSliderManualniAntialiasing(); });
  };
  KvalitaOvladaniZaklad::Schovej skryti{!schovej.empty(), 3, schovej};
  // Without the manual slider both pointers in here are null, the same case that the test in zapoj
  // skips.
  KvalitaOvladaniZaklad::ManualniAntialiasingNastaveni manualni{aa.slider, aa.value, "x"};
  // The two widgets take the same settings in different shapes, single fields here and small
  // groups in the other branch. A setting added to one branch has to be added to the other as
  // well.
  if (prvniGenerace) {
    KvalitaOvladani& w = karta.AddComponent<KvalitaOvladani>();
    w.schovej = skryti;
    w.manualniAntialiasing = manualni;
    w.tlacitkoveNastaveni = true;
    w.textHodnoty = &cislo;
    w.nasobicRozliseni = rozliseni.slider;
    w.textRozliseni = rozliseni.value;
    zapoj(w);
  } else {
    KvalitaOvladani_V2& w = karta.AddComponent<KvalitaOvladani_V2>();
    w.schovej = skryti;
    w.manualniAntialiasing = manualni;
    w.tlacitkove = {true, &cislo};
    w.nasobicRozliseni = {rozliseni.slider, rozliseni.value};
    zapoj(w);
  }
}

const Texty& TextGrafika() { return kGrafika; }

// Changes the two templates themselves, and looks only at their direct children: a dust or board
// object nested deeper is passed over. The AR rig has to exist before the call, otherwise no lamps
// are made and levels 3 to 5 differ only by their other settings.
void PostavKvalituSandboxu(eng::World& world, eng::SceneObject& sablonaAuta, eng::SceneObject& sablonaPodlahy) {
  std::vector<eng::Component*> lampy;
  if (eng::ArRig* rig = eng::ArPlatform::Get(world).MainRig(); rig != nullptr && rig->GetCamera() != nullptr) {
    // They travel with the phone, so they light what the player looks at.
    eng::SceneObject* kamera = &rig->GetCamera()->Owner();
    // The warm lamp must come first, as the table gives the first one to level 3; the cool one
    // joins at level 5. Offsets are relative to the camera.
    lampy = {Lampa(world, kamera, "Lampa", {-0.25f, 0.2f, 0.1f}, {1.0f, 0.72f, 0.45f, 1}, 1.2f, 1.4f),
             Lampa(world, kamera, "Lampa 2", {0.3f, 0.05f, 0.2f}, {0.45f, 0.62f, 1.0f, 1}, 1.2f, 1.4f)};
  }
  PostavKvalitaManager(world, lampy);
  for (int i = 0; i < sablonaAuta.ChildCount(); ++i) {
    eng::SceneObject& o = *sablonaAuta.Child(i);
    // A prefix test: a backward search from position 0 can match only at the start, so "Prach 2"
    // gives 0 and is kept, while "Stary Prach" gives npos and is skipped.
    if (o.Name().rfind("Prach", 0) != 0) continue;
    KvalitaObjekt& k = o.AddComponent<KvalitaObjekt>();
    k.minimalniStupenGrafiky = 3;
    k.umozniZobrazeni = true;
  }
  for (int i = 0; i < sablonaPodlahy.ChildCount(); ++i) {
    eng::SceneObject& o = *sablonaPodlahy.Child(i);
    eng::MeshRenderer* r = o.GetComponent<eng::MeshRenderer>();
    // The material is checked here because the next step copies it through the pointer.
    if (r == nullptr || o.Name() != "Deska" || !r->SharedMaterial()) continue;
    // A copy, because the original may be shared: turning lighting off on it directly would change
    // whatever else uses it, and the board at the higher levels too.
    auto plocha = std::make_shared<eng::Material>(*r->SharedMaterial());
    plocha->lit = false;
    KvalitaMaterial& m = o.AddComponent<KvalitaMaterial>();
    m.typPorovnani = KvalitaMaterial::TypPorovnani::nizsi;
    m.stupenGrafiky = 2;
    m.novyMaterial = plocha;
    m.meshRenderer = r;
  }
}

eng::SceneObject& PostavPanelGrafiky(eng::World& world, eng::SceneObject& gui, eng::Button*& zpet) {
  // The menu opens this panel by the same literal name, so renaming it here breaks the button
  // there.
  eng::SceneObject& panel = MakePanel(world, gui, "Grafika Panel");
  MakeImage(world, panel, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 260));
  MakeLabel(world, panel, "Nadpis", kGrafika, Layout::Top(90, {1000, 130}), UiPismo::kNadpis);
  // The height comes to 680 - 320 = 360 for a graphics card of 300, which starts 30 down and so
  // keeps 30 free above and below.
  eng::SceneObject& karta =
      MakeCard(world, panel, "Karta",
               Layout::Top(kPanelGrafikyKartaShora, {980, kPanelGrafikyKartaDole - kPanelGrafikyKartaShora}));
  PostavKartuGrafiky(world, karta, Layout::Row(30, kVyskaKartyGrafiky), false, {});
  zpet = &MakeButton(world, panel, "Zpet", kZpet, Layout::Bottom(110, {760, 150}), ButtonStyl::Vedlejsi);
  return panel;
}

// The order of building matters towards the end: the lamps come before the manager that refers to
// them, and the manager and both result labels before the benchmark that is given pointers to
// them.
void BuildBenchmark(eng::World& world) {
  // A small lit stage the levels visibly change: a board, blocks and balls with shadows, a dust
  // fountain from level 3, two lamps as level effects.
  eng::SceneObject& kamera = world.CreateObject("Main Camera");
  kamera.SetTag("MainCamera");
  eng::Camera& cam = kamera.AddComponent<eng::Camera>();
  cam.clearFlags = eng::CameraClearFlags::SolidColor;
  cam.backgroundColor = UiBarvy::Pozadi();
  cam.fieldOfView = 50;
  kamera.GetTransform().SetPosition({0, 1.6f, -2.6f});
  // From 1.6 up, a view tilted 28 degrees down meets the ground about 3.0 ahead, near z 0.4, which
  // lies on the board (it reaches z 0.8).
  kamera.GetTransform().SetRotation(eng::Quat::Euler(28, 0, 0));
  MakeSun(world);

  eng::SceneObject& deska = MakePrimitive(world, "Deska", eng::PrimitiveType::Cube, {0.50f, 0.56f, 0.66f, 1});
  deska.GetTransform().SetLocalScale({2.4f, 0.05f, 1.6f});
  deska.GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  const eng::Color barvy[] = {UiBarvy::Hlavni(), UiBarvy::Vedlejsi(), UiBarvy::Zvyrazneni(), UiBarvy::Nebezpeci()};
  // The eight objects run from x -0.9 to 0.92, inside the board's half width of 1.2. Odd ones are
  // balls, and as the colours repeat every four, blocks use only the first and third colour and
  // balls the second and fourth.
  for (int i = 0; i < 8; ++i) {
    const float x = -0.9f + 0.26f * static_cast<float>(i);
    const bool koule = i % 2 == 1;
    eng::SceneObject& o = MakePrimitive(world, (koule ? "Koule " : "Blok ") + std::to_string(i),
                                        koule ? eng::PrimitiveType::Sphere : eng::PrimitiveType::Cube, barvy[i % 4]);
    const float velikost = koule ? 0.18f : 0.16f;
    o.GetTransform().SetLocalScale({velikost, velikost, velikost});
    // 0.025 is half the board's thickness, so adding half the object's size rests it on the
    // surface: a block's centre is at 0.105, a ball's at 0.115. The depth cycles through -0.2,
    // 0.05 and 0.3, so the objects don't stand in one line.
    o.GetTransform().SetPosition({x, 0.025f + velikost * 0.5f, (i % 3) * 0.25f - 0.2f});
    o.GetTransform().SetRotation(eng::Quat::Euler(0, 20.0f * static_cast<float>(i), 0));
  }
  eng::SceneObject& fontana = world.CreateObject("Fontana");
  fontana.GetTransform().SetPosition({0, 0.05f, 0.3f});
  fontana.GetTransform().SetRotation(eng::Quat::Euler(-90, 0, 0));
  eng::ParticleSystem& castice = fontana.AddComponent<eng::ParticleSystem>();
  castice.main.startLifetimeMin = 0.8f;
  castice.main.startLifetimeMax = 1.4f;
  castice.main.startSpeedMin = 0.6f;
  castice.main.startSpeedMax = 1.0f;
  castice.main.startSizeMin = 0.03f;
  castice.main.startSizeMax = 0.06f;
  castice.main.gravityModifier = 0.6f;
  // Above what the emission can reach: 200 a second living at most 1.4 s is 280 particles, so the
  // limit doesn't thin the fountain. Raising the rate or the lifetime needs this raised too.
  castice.main.maxParticles = 300;
  castice.main.startColor = {1.0f, 0.85f, 0.5f, 0.9f};
  castice.emission.rateOverTime = 200;
  castice.shape.angle = 20;
  auto prach = std::make_shared<eng::Material>("Jiskry", eng::Color(1.0f, 0.85f, 0.5f, 0.9f));
  prach->surface = eng::SurfaceMode::Transparent;
  prach->lit = false;
  castice.material = prach;
  KvalitaObjekt_V2& fontanaKvalita = fontana.AddComponent<KvalitaObjekt_V2>();
  fontanaKvalita.nastaveni.minimalniStupenGrafiky = 3;
  fontanaKvalita.nastaveni.umozniZobrazeni = true;

  // No parent here, so the lamps stand still in the scene. Elements of a braced list are evaluated
  // left to right, which keeps the warm lamp first for level 3.
  KvalitaManager& manager = PostavKvalitaManager(
      world, {Lampa(world, nullptr, "Lampa", {-0.6f, 0.6f, 0.1f}, {1.0f, 0.7f, 0.4f, 1}, 1.6f, 2.0f),
              Lampa(world, nullptr, "Lampa 2", {0.7f, 0.5f, -0.2f}, {0.4f, 0.6f, 1.0f, 1}, 1.6f, 2.0f)});

  eng::Canvas& canvas = MakeCanvas(world, "UI");
  eng::SceneObject& ui = canvas.Owner();
  eng::SceneObject& karta = MakeCard(world, ui, "Karta", Layout::Top(80, {980, 660}));
  MakeLabel(world, karta, "Nadpis", kMereni, Layout::Top(30, {900, 110}), UiPismo::kNadpis);
  eng::Text& uroven =
      Hodnota(world, karta, "Uroven", Layout::Top(150, {900, 100}), UiPismo::kTlacitko, UiBarvy::Hlavni());
  uroven.fontStyle = eng::FontStyle::Bold;
  // Anchored at the upper left so that lines added to the results grow downwards from a fixed
  // start.
  eng::Text& log = Hodnota(world, karta, "FPSLog", Layout::Top(260, {860, 370}), UiPismo::kPopisek, UiBarvy::Text(),
                           eng::TextAnchor::UpperLeft);
  eng::Button& preskocit =
      MakeButton(world, ui, "Preskocit", kPreskocit, Layout::Bottom(90, {560, 150}), ButtonStyl::Vedlejsi);

  KvalitaSystemBenchmark& benchmark = world.CreateObject("Benchmark").AddComponent<KvalitaSystemBenchmark>();
  benchmark.nastaveni.minimalniFPS = 30;
  benchmark.komponenty.kvalitaManager = &manager;
  benchmark.komponenty.testovanaUroven = &uroven;
  benchmark.komponenty.FPSLog = &log;
  // The button sits on the canvas, outside the card, and calls the benchmark component directly,
  // so that component has to exist before this binding.
  preskocit.onClick.BindMethod(&benchmark, &KvalitaSystemBenchmark::ProvedSkip);
}

}  // namespace tabletop::content
