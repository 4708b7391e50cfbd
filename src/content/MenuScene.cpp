#include "content/MenuScene.h"
#include "content/InitScenes.h"

#include <string>

#include "ar/AR_Menu.h"
#include "ar/AR_System.h"
#include "content/Adaptace.h"
#include "content/DioramaScene.h"
#include "content/HudbaSkladby.h"
#include "content/JazykyVlastnimJmenem.h"
#include "content/KvalitaObsah.h"
#include "content/NastaveniCitlivosti.h"
#include "content/OutreachObsah.h"
#include "content/OvladaceScene.h"
#include "content/PoskozeneNastaveni.h"
#include "content/Reklamy.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "content/VRObsah.h"
#include "content/VolbaAuta.h"
#include "flow/NactiScenu_V2.h"
#include "flow/VypnutiManager.h"
#include "game/Ovladani.h"
#include "gui/GUIJazykVyber.h"
#include "gui/GUISliderNastaveni.h"
#include "gui/GUIToggleNastaveni.h"
#include "gui/PanelManager.h"
#include "input/KonfigurujJoysticky.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "quality/KvalitaSystemBezpecna.h"

namespace tabletop::content {

namespace {

// ---- the menu's words ----------------------------------------------------------------------
//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kPodtitul{"Build a track. Drive it on your table.",      "Postav trať. Jazdi po svojom stole.",
                      "Postav trať. Jezdi po svém stole.",           "搭建赛道，在桌面上驾驶。",
                      "Construye una pista. Conduce sobre tu mesa.", "Monte uma pista. Dirija sobre a sua mesa.",
                      "コースを作って、テーブルの上を走ろう。",      "Построй трассу. Катайся по своему столу."};
const Texty kHrat{"Play", "Hrať", "Hrát", "开始", "Jugar", "Jogar", "プレイ", "Играть"};
const Texty kHotovaTrat{"Ready-made track", "Hotová trať",  "Hotová trať",    "现成赛道",
                        "Pista lista",      "Pista pronta", "完成済みコース", "Готовая трасса"};
const Texty kAuto{"Car", "Auto", "Auto", "车辆", "Coche", "Carro", "車", "Машина"};
const Texty kVypnout{"Quit", "Ukončiť", "Ukončit", "退出", "Salir", "Sair", "終了", "Выход"};
const Texty kNapoveda{"Point your phone at a table to start",    "Namier telefón na stôl a začni",
                      "Namiř telefon na stůl a začni",           "把手机对准桌面即可开始",
                      "Apunta el móvil a una mesa para empezar", "Aponte o celular para uma mesa para começar",
                      "スマホをテーブルに向けてスタート",        "Наведи телефон на стол, чтобы начать"};
const Texty kJazyk{"Language", "Jazyk", "Jazyk", "语言", "Idioma", "Idioma", "言語", "Язык"};
const Texty kOvladani{"Controls",  "Ovládanie", "Ovládání", "操控方式",
                      "Controles", "Controles", "操作方法", "Управление"};
const Texty kAR{"AR mode", "Režim AR", "Režim AR", "AR 模式", "Modo AR", "Modo AR", "ARモード", "Режим AR"};
const Texty kARPopis{"AR puts the track on your real table through the camera.",
                     "AR položí trať na tvoj skutočný stôl cez kameru.",
                     "AR položí trať na tvůj skutečný stůl přes kameru.",
                     "AR 通过相机把赛道放到你真实的桌面上。",
                     "La RA coloca la pista sobre tu mesa real a través de la cámara.",
                     "A RA coloca a pista na sua mesa real pela câmera.",
                     "ARはカメラを通して本物のテーブルにコースを置きます。",
                     "AR помещает трассу на твой настоящий стол через камеру."};
const Texty kNacitani{"Loading…",  "Načítavam…",  "Načítám…",    "加载中…",
                      "Cargando…", "Carregando…", "読み込み中…", "Загрузка…"};
const Texty kOtazkaVypnuti{"Quit the game?",    "Ukončiť hru?",  "Ukončit hru?",           "退出游戏？",
                           "¿Salir del juego?", "Sair do jogo?", "ゲームを終了しますか？", "Выйти из игры?"};
const Texty kZustat{"Stay", "Zostať", "Zůstat", "留下", "Quedarme", "Ficar", "続ける", "Остаться"};

constexpr float kSirkaTlacitka = 760;
constexpr float kOdsazeniRadku = 50;  // rows inside a card

// A toy road across the screen: asphalt, dashed centre line and a little car on it.
void Silnice(eng::World& world, eng::SceneObject& parent, float top) {
  eng::Image& asfalt = MakeImage(world, parent, "Silnice", {0.20f, 0.22f, 0.29f, 1}, Layout::Row(top, 190));
  eng::SceneObject& silnice = asfalt.Owner();
  MakeImage(world, silnice, "Okraj", {0.35f, 0.84f, 0.62f, 1}, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
  MakeImage(world, silnice, "Okraj Dole", {0.35f, 0.84f, 0.62f, 1}, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}});
  for (int i = 0; i < 7; ++i) {
    const float x = -540 + 90 + static_cast<float>(i) * 170;
    MakeImage(world, silnice, "Pruh " + std::to_string(i), {0.96f, 0.88f, 0.55f, 1}, Layout::Centre({x, 0}, {90, 12}));
  }
  // The car, facing right.
  MaleAuto(world, silnice, Layout::Centre({170, 18}, {230, 120}), UiBarvy::Hlavni());
}

PanelManager::Panely Polozka(eng::SceneObject& panel, eng::SceneObject* vyber) {
  PanelManager::Panely p;
  p.panel = &panel;
  p.GUIVyber.vyber = vyber;
  return p;
}

// ---- main panel ------------------------------------------------------------------------------

struct HlavniPanel {
  eng::SceneObject* panel = nullptr;
  eng::Button* hrat = nullptr;
  eng::Button* diorama = nullptr;
  eng::Button* nastaveni = nullptr;
  eng::Button* auto_ = nullptr;
  eng::SceneObject* arZnacka = nullptr;
};

HlavniPanel PostavHlavniPanel(eng::World& world, eng::SceneObject& gui, HudbaSpoustec& hudba) {
  HlavniPanel h;
  eng::SceneObject& panel = MakePanel(world, gui, kHlavniPanel);
  h.panel = &panel;
  eng::Image& zahlavi = MakeImage(world, panel, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 150));
  // The AR badge, shown by the AR menu while AR mode is on.
  eng::Image& ar = MakeImage(world, zahlavi.Owner(), "AR Znacka", UiBarvy::Zvyrazneni(),
                             {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {130, 80}});
  MakeLabel(world, ar.Owner(), "Text", StejneTexty("AR"), Layout::Fill(), UiPismo::kPopisek, UiBarvy::TextTmavy())
      .fontStyle = eng::FontStyle::Bold;
  h.arZnacka = &ar.Owner();
  // The phone-viewer choice, at the left of the header.
  eng::Button& vr = MakeButton(world, zahlavi.Owner(), "VR", StejneTexty("VR"),
                               {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {150, 110}}, ButtonStyl::Tlumeny);
  NactiScenu_V2& doVR = vr.Owner().AddComponent<NactiScenu_V2>();
  doVR.popis = "Phone viewer";
  doVR.sceny.nactena = {kInitVRScene};
  vr.onClick.BindMethod(&doVR, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  MakeLabel(world, panel, "Titulek", StejneTexty("Tabletop Drive"), Layout::Top(250, {1040, 170}), UiPismo::kTitulek,
            UiBarvy::Hlavni())
      .fontStyle = eng::FontStyle::Bold;
  MakeLabel(world, panel, "Podtitul", kPodtitul, Layout::Top(450, {960, 130}), UiPismo::kPopisek,
            UiBarvy::TextTlumeny());
  Silnice(world, panel, 640);

  h.hrat = &MakeButton(world, panel, "Hrat", kHrat, Layout::Top(900, {kSirkaTlacitka, 170}), ButtonStyl::Hlavni);
  h.diorama =
      &MakeButton(world, panel, "Diorama", kHotovaTrat, Layout::Top(1090, {kSirkaTlacitka, 130}), ButtonStyl::Hlavni);
  // The car choice and the settings share a row.
  h.auto_ = &MakeButton(world, panel, "Auto Tlacitko", kAuto,
                        {{0.5f, 1}, {0.5f, 1}, {1, 1}, {-10, -1240}, {kSirkaTlacitka * 0.5f - 10, 130}},
                        ButtonStyl::Vedlejsi);
  h.nastaveni =
      &MakeButton(world, panel, "Nastaveni Tlacitko", kNastaveni,
                  {{0.5f, 1}, {0.5f, 1}, {0, 1}, {10, -1240}, {kSirkaTlacitka * 0.5f - 10, 130}}, ButtonStyl::Vedlejsi);
  eng::Button& vypnout =
      MakeButton(world, panel, "Vypnout", kVypnout, Layout::Top(1390, {kSirkaTlacitka, 130}), ButtonStyl::Nebezpeci);
  HudbaSlider(world, panel, Layout::Top(1560, {kSirkaTlacitka, 170}), hudba);
  MakeLabel(world, panel, "Napoveda", kNapoveda, Layout::Bottom(90, {1000, 90}), UiPismo::kMaly,
            UiBarvy::TextTlumeny());

  // Quitting: the manager and its confirmation live in this panel (see the header).
  eng::SceneObject& vypnuti = world.CreateObject("Vypnuti", &panel);
  Place(vypnuti, Layout::Fill());
  VypnutiManager& manager = vypnuti.AddComponent<VypnutiManager>();
  manager.velikostFontConfirm = UiPismo::kNadpis;
  manager.velikostFontTlacitka = UiPismo::kTlacitko;
  manager.fontBarva = UiBarvy::Text();
  eng::SceneObject& dialog = MakePanel(world, vypnuti, "Vypnuti Dialog", UiBarvy::Ztmaveni());
  eng::SceneObject& karta = MakeCard(world, dialog, "Karta", Layout::Centre({0, 60}, {920, 560}));
  eng::Text& otazka = MakeLabel(world, karta, "Otazka", kOtazkaVypnuti, Layout::Row(70, 180, 40), UiPismo::kNadpis);
  eng::Button& ano = MakeButton(world, karta, "Ano", kVypnout,
                                {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-210, 60}, {380, 150}}, ButtonStyl::Nebezpeci);
  eng::Button& zustat = MakeButton(world, karta, "Zustat", kZustat,
                                   {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {210, 60}, {380, 150}}, ButtonStyl::Vedlejsi);
  ano.onClick.BindMethod(&manager, &VypnutiManager::Vypnuti);
  zustat.onClick.BindMethod(&manager, &VypnutiManager::ZrusVypnuti);
  vypnout.onClick.BindMethod(&manager, &VypnutiManager::ProvedVypnutiDialog);
  manager.dialog = &dialog;
  manager.buttonZrusit = &zustat.Owner();
  manager.buttonky = {eng::Ref<eng::Selectable>(&ano), eng::Ref<eng::Selectable>(&zustat)};
  manager.texty = {eng::Ref<eng::Text>(&otazka), eng::Ref<eng::Text>(ano.GetComponentInChildren<eng::Text>()),
                   eng::Ref<eng::Text>(zustat.GetComponentInChildren<eng::Text>())};
  return h;
}

// ---- settings panel --------------------------------------------------------------------------

struct NastaveniPanel {
  eng::SceneObject* panel = nullptr;
  eng::Button* zpet = nullptr;
  eng::Button* grafika = nullptr;
};

// The control-set choice: two buttons, the chosen one marked by a bar under it. The marks are
// Ovladani's two control-set objects, so Ovladani shows exactly the stored set's mark.
void PostavVolbuOvladani(eng::World& world, eng::SceneObject& karta, float top) {
  MakeLabel(world, karta, "Ovladani Popisek", kOvladani, Layout::Row(top, 70, kOdsazeniRadku), UiPismo::kPopisek,
            UiBarvy::Text(), eng::TextAnchor::MiddleLeft);
  eng::SceneObject& radek = world.CreateObject("Ovladani", &karta);
  Place(radek, Layout::Row(top + 90, 150, kOdsazeniRadku));
  const float sirka = 420;
  eng::Button& posuvniky = MakeButton(world, radek, "Posuvniky", kPosuvniky, Layout::Left(sirka), ButtonStyl::Tlumeny);
  eng::Button& tlacitka = MakeButton(world, radek, "Tlacitka", kTlacitka, Layout::Right(sirka), ButtonStyl::Tlumeny);
  auto znacka = [&](eng::Button& b) -> eng::SceneObject& {
    return MakeImage(world, b.Owner(), "Vybrano", UiBarvy::Zvyrazneni(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 16}})
        .Owner();
  };
  Ovladani& ovladani = radek.AddComponent<Ovladani>();
  ovladani.ovladaniSlider = &znacka(posuvniky);
  ovladani.ovladaniTlacitka = &znacka(tlacitka);
  posuvniky.onClick.Bind(&ovladani,
                         [](Ovladani& o) { o.NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Slider)); });
  tlacitka.onClick.Bind(&ovladani,
                        [](Ovladani& o) { o.NastavOvladani(static_cast<int>(Ovladani::OvladaniTyp::Tlacitka)); });
}

NastaveniPanel PostavNastaveni(eng::World& world, eng::SceneObject& gui, AR_Menu& arMenu) {
  NastaveniPanel n;
  eng::SceneObject& panel = MakePanel(world, gui, kNastaveniPanel);
  n.panel = &panel;
  MakeImage(world, panel, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 260));
  MakeLabel(world, panel, "Nadpis", kNastaveni, Layout::Top(90, {1000, 130}), UiPismo::kNadpis);
  eng::SceneObject& karta = MakeCard(world, panel, "Karta", Layout::Top(290, {980, 1310}));

  // Language: the picker fills the dropdown with the manager's languages on its first frame.
  DropdownParts jazyk = MakeDropdown(world, karta, "Jazyk", kJazyk, Layout::Row(50, 130, kOdsazeniRadku), {},
                                     static_cast<int>(HerniJazyky().size()));
  GUIJazykVyber& vyber = jazyk.dropdown->Owner().AddComponent<GUIJazykVyber>();
  vyber.dropdown = jazyk.dropdown;
  jazyk.dropdown->onValueChanged.Bind(&vyber, [](GUIJazykVyber& v, int) { v.ProvedZmenu(); });
  jazyk.dropdown->Owner().AddComponent<JazykyVlastnimJmenem>().dropdown = jazyk.dropdown;

  PostavVolbuOvladani(world, karta, 230);

  MakeCitlivost(world, karta, Layout::Row(520, 170, kOdsazeniRadku));

  ToggleParts tempomat = MakeToggle(world, karta, "Tempomat", kTempomat, Layout::Row(740, 130, kOdsazeniRadku));
  GUIToggleNastaveni& pin = tempomat.toggle->Owner().AddComponent<GUIToggleNastaveni>();
  pin.klic = kKlicPinPlynu;
  pin.defaultniHodnota = false;
  pin.toggle = tempomat.toggle;
  tempomat.toggle->onValueChanged.Bind(&pin, [](GUIToggleNastaveni& t, bool) { t.Proved(); });

  ToggleParts ar = MakeToggle(world, karta, "AR", kAR, Layout::Row(910, 130, kOdsazeniRadku));
  GUIToggleNastaveni& arNastaveni = ar.toggle->Owner().AddComponent<GUIToggleNastaveni>();
  arNastaveni.klic = AR_System::kKlicARSystem;
  // The toggle shows the stored choice; no default of its own (the start-up decides it).
  arNastaveni.nastavDefault = false;
  arNastaveni.toggle = ar.toggle;
  ar.toggle->onValueChanged.Bind(&arNastaveni, [](GUIToggleNastaveni& t, bool) { t.Proved(); });
  // The switch itself is the AR menu's: it sets the mode, stores it and reloads the menu. Only
  // a change of the mode does that - the toggle also moves when it shows the stored state.
  ar.toggle->onValueChanged.Bind(&arMenu, [](AR_Menu& menu, bool on) {
    if (on == AR_System::MamAR()) return;
    if (on) menu.ProvedARZapnuti();
    else menu.ProvedARVypnuti();
  });
  MakeLabel(world, karta, "AR Popis", kARPopis, Layout::Row(1050, 140, kOdsazeniRadku), UiPismo::kMaly,
            UiBarvy::TextTlumeny(), eng::TextAnchor::UpperLeft);
  PostavOdstraneniReklam(world, karta, Layout::Row(1180, 110, kOdsazeniRadku));

  // Under the card: the graphics settings and the controls test side by side, Back below them.
  n.grafika = &MakeButton(world, panel, "Grafika Tlacitko", TextGrafika(),
                          {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-15, 165}, {470, 130}}, ButtonStyl::Tlumeny);
  TlacitkoOvladace(world, panel, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {15, 165}, {470, 130}});
  n.zpet = &MakeButton(world, panel, "Zpet", kZpet, Layout::Bottom(25, {kSirkaTlacitka, 130}), ButtonStyl::Vedlejsi);
  return n;
}

eng::SceneObject& PostavNacitani(eng::World& world, eng::SceneObject& gui) {
  eng::SceneObject& panel = MakePanel(world, gui, kNacitaniPanel);
  MakeLabel(world, panel, "Text", kNacitani, Layout::Centre({0, 200}, {1000, 160}), UiPismo::kNadpis);
  Silnice(world, panel, 1000);
  return panel;
}

}  // namespace

void BuildMenu(eng::World& world) {
  // Started directly (no "SYSTEM"): bring up the bootstrap scenes, then this menu again.
  PridejBootstrap(world, "Bootstrap of a directly started menu");

  eng::Canvas& canvas = MakeCanvas(world, "GUI");
  eng::SceneObject& gui = canvas.Owner();
  PanelManager& panely = gui.AddComponent<PanelManager>();
  // The AR part of the settings, on the canvas root so that it starts with the menu: it shows
  // the main panel's AR badge while AR mode is on.
  AR_Menu& arMenu = gui.AddComponent<AR_Menu>();

  HlavniPanel hlavni = PostavHlavniPanel(world, gui, HudbaSceny(world, kKolekceMenu));
  arMenu.ARAktivni = hlavni.arZnacka;
  NastaveniPanel nastaveni = PostavNastaveni(world, gui, arMenu);
  eng::SceneObject& nacitani = PostavNacitani(world, gui);
  eng::Button* zpetGrafika = nullptr;
  eng::SceneObject& grafika = PostavPanelGrafiky(world, gui, zpetGrafika);
  VolbaAuta volbaAuta = PostavVolbuAuta(world, gui);

  // The main panel asks for an interstitial (the advert manager decides whether one is due)
  // and shows the banner at the bottom.
  PanelManager::Panely& polozkaHlavni = panely.panely.emplace_back(Polozka(*hlavni.panel, &hlavni.hrat->Owner()));
  polozkaHlavni.reklamaZobrazeni.aktivni = true;
  polozkaHlavni.reklamaZobrazeni.banner = PanelManager::Panely::Reklama::BannerNastaveni::Zobraz;
  polozkaHlavni.reklamaZobrazeni.bannerPozice = PanelManager::Panely::Reklama::BannerPosition::BOTTOM_CENTER;
  PanelManager::Panely& polozkaNastaveni =
      panely.panely.emplace_back(Polozka(*nastaveni.panel, &nastaveni.zpet->Owner()));
  polozkaNastaveni.escapeButton = nastaveni.zpet;
  // The settings fill the screen down to their Back button, where the banner would lie over it;
  // it comes back with the main panel.
  polozkaNastaveni.reklamaZobrazeni.banner = PanelManager::Panely::Reklama::BannerNastaveni::Schovej;
  PanelManager::Panely& polozkaGrafiky = panely.panely.emplace_back(Polozka(grafika, &zpetGrafika->Owner()));
  polozkaGrafiky.escapeButton = zpetGrafika;
  PanelManager::Panely& polozkaNacitani = panely.panely.emplace_back(Polozka(nacitani, nullptr));
  polozkaNacitani.muzuEscape = false;
  PanelManager::Panely& polozkaAuto = panely.panely.emplace_back(Polozka(*volbaAuta.panel, &volbaAuta.zpet->Owner()));
  polozkaAuto.escapeButton = volbaAuta.zpet;
  panely.prvniPanel = hlavni.panel;
  PostavOutreachMenu(world, gui, panely, *hlavni.panel);
  // Only the first panel is up before the manager's first frame.
  nastaveni.panel->SetActive(false);
  nacitani.SetActive(false);
  grafika.SetActive(false);
  volbaAuta.panel->SetActive(false);

  hlavni.nastaveni->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kNastaveniPanel)); });
  nastaveni.zpet->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kHlavniPanel)); });
  nastaveni.grafika->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string("Grafika Panel")); });
  zpetGrafika->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kNastaveniPanel)); });
  hlavni.auto_->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kAutoPanel)); });
  volbaAuta.zpet->onClick.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kHlavniPanel)); });

  // Reaching the menu settles the quality system's safe-quality test; the level applies here
  // through the menu's own quality manager.
  world.CreateObject("KvalitaSystemBezpecna").AddComponent<KvalitaSystemBezpecna>();
  world.CreateObject("PoskozeneNastaveni").AddComponent<PoskozeneNastaveni>();
  PostavKvalitaManager(world);

  // Play: the sandbox, through the loading panel (drawn before the load starts).
  eng::SceneObject& nactiHru = world.CreateObject("NactiHru");
  NactiScenu_V2& hra = nactiHru.AddComponent<NactiScenu_V2>();
  hra.popis = "Play";
  hra.sceny.nactena = {kSandboxScene};
  hra.nastaveni.panel = &nacitani;
  hlavni.hrat->onClick.BindMethod(&hra, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));
  // The ready-made track: the diorama, the same way.
  NactiScenu_V2& diorama = world.CreateObject("NactiDioramu").AddComponent<NactiScenu_V2>();
  diorama.popis = "Ready-made track";
  diorama.sceny.nactena = {kDioramaScene};
  diorama.nastaveni.panel = &nacitani;
  hlavni.diorama->onClick.BindMethod(&diorama, static_cast<void (NactiScenu_V2::*)()>(&NactiScenu_V2::Proved));

  // The intro, the hints by device, the TV margin and the landscape layout.
  PridejAdaptaciMenu(world, gui, *hlavni.panel);

  // Last, so it saves the look of every control above: touch or key control for this UI.
  world.CreateObject("KonfigurujJoysticky").AddComponent<KonfigurujJoysticky>();
}

}  // namespace tabletop::content
