/*
 * Builds the promotional parts of the interface: the games list, the campaign and the recording
 * card for the menu, and sharing, photos and the rating and donation reminders for the sandbox.
 * Each builder creates its objects, points manager components at them, binds the button clicks to
 * those managers and registers new panels with the caller's PanelManager. The menu and sandbox
 * builders extend panels that already exist and look up children in them by name, so those panels
 * have to be built first; a child that is not found leads to a simpler placement or leaves that
 * part out. The decisions at run time belong to the managers, while this code settles layout,
 * texts and wiring.
 */
#include "content/OutreachObsah.h"

#include <string>

#include "content/KvalitaObsah.h"
#include "content/SceneNames.h"
#include "content/SpolecneTexty.h"
#include "content/UiKit.h"
#include "game/Engine.h"
#include "gui/GUIOtevriWeb.h"
#include "gui/PanelManager.h"
#include "localisation/GUILokalizaceText.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/AnalyticsTlacitko.h"
#include "outreach/EveryplayManager.h"
#include "outreach/EveryplaySdilej.h"
#include "outreach/EveryplayToggle.h"
#include "outreach/OtravnyManager.h"
#include "outreach/RovozavManager.h"
#include "outreach/ScreenshotManager.h"
#include "outreach/SdileniManager.h"
#include "outreach/SelfPromoIkonka.h"
#include "outreach/SelfPromoManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace tabletop::content {

namespace {

//                      EN, SK, CZ, CN, SP, PT, JP, RU
const Texty kDalsiHry{"More games", "Ďalšie hry", "Další hry",  "更多游戏",
                      "Más juegos", "Mais jogos", "他のゲーム", "Другие игры"};
// The entries are positional, in the language order listed above, so two swapped strings still
// compile and simply appear in the wrong language.
const Texty kWeb{"Website", "Web", "Web", "网站", "Sitio web", "Site", "ウェブサイト", "Сайт"};
// The lowest buttons stand clear of the menu's banner along the bottom edge (96 units high).
constexpr float kNadBannerem = 110;
const Texty kStahnout{"Get it", "Stiahnuť", "Stáhnout", "获取", "Obtener", "Obter", "入手", "Скачать"};
// This text and kNe are shared by the campaign and both reminders, so the wording has to suit all
// three.
const Texty kPozdeji{"Later", "Neskôr", "Později", "稍后", "Más tarde", "Mais tarde", "あとで", "Позже"};
const Texty kNe{"No, thanks",  "Nie, ďakujem",  "Ne, děkuji", "不用了",
                "No, gracias", "Não, obrigado", "結構です",   "Нет, спасибо"};
// Reminder titles get an area of 860 by 130 units and reminder texts one of 840 by 250; a longer
// translation has to fit these.
const Texty kRateNadpis{"Enjoying Tabletop Drive?",
                        "Baví ťa Tabletop Drive?",
                        "Baví tě Tabletop Drive?",
                        "喜欢 Tabletop Drive 吗？",
                        "¿Te gusta Tabletop Drive?",
                        "Curtindo o Tabletop Drive?",
                        "Tabletop Drive を楽しんでいますか？",
                        "Нравится Tabletop Drive?"};
const Texty kRateText{"A rating in the store helps other players find the game.",
                      "Hodnotenie v obchode pomôže ďalším hráčom nájsť hru.",
                      "Hodnocení v obchodě pomůže dalším hráčům najít hru.",
                      "在商店评分可以帮助其他玩家找到这款游戏。",
                      "Una valoración en la tienda ayuda a otros jugadores a encontrar el juego.",
                      "Uma avaliação na loja ajuda outros jogadores a encontrar o jogo.",
                      "ストアでの評価は、ほかのプレイヤーがゲームを見つける助けになります。",
                      "Оценка в магазине поможет другим игрокам найти игру."};
const Texty kHodnotit{"Rate", "Ohodnotiť", "Ohodnotit", "评分", "Valorar", "Avaliar", "評価する", "Оценить"};
const Texty kDonateNadpis{"Support the maker", "Podpor autora",   "Podpoř autora", "支持开发者",
                          "Apoya al creador",  "Apoie o criador", "作者を応援",    "Поддержи автора"};
const Texty kDonateText{"Tabletop Drive is made by a small team. A small gift keeps new tracks coming.",
                        "Tabletop Drive robí malý tím. Malý dar prinesie nové trate.",
                        "Tabletop Drive dělá malý tým. Malý dar přinese nové tratě.",
                        "Tabletop Drive 由一个小团队制作。一点心意就能带来新的赛道。",
                        "Tabletop Drive lo hace un equipo pequeño. Un pequeño regalo trae nuevas pistas.",
                        "Tabletop Drive é feito por uma equipe pequena. Um pequeno presente traz novas pistas.",
                        "Tabletop Drive は小さなチームが作っています。ささやかな支援が新しいコースにつながります。",
                        "Tabletop Drive делает маленькая команда. Небольшой подарок — новые трассы."};
const Texty kPodporit{"Donate", "Prispieť", "Přispět", "捐助", "Donar", "Doar", "寄付する", "Поддержать"};
// Share and Photo sit on buttons only 200 units wide, so every translation has to stay very short.
const Texty kSdilet{"Share", "Zdieľať", "Sdílet", "分享", "Compartir", "Partilhar", "共有", "Поделиться"};
const Texty kFoto{"Photo", "Fotka", "Fotka", "截图", "Foto", "Foto", "撮影", "Снимок"};
const Texty kNahravani{"Record video", "Nahrávať video", "Nahrávat video", "录制视频",
                       "Grabar vídeo", "Gravar vídeo",   "動画を録画",     "Запись видео"};
const Texty kNahravaniNelze{"Video recording is not available on this device.",
                            "Nahrávanie videa na tomto zariadení nie je k dispozícii.",
                            "Nahrávání videa na tomto zařízení není k dispozici.",
                            "此设备不支持录制视频。",
                            "La grabación de vídeo no está disponible en este dispositivo.",
                            "A gravação de vídeo não está disponível neste dispositivo.",
                            "この端末では動画を録画できません。",
                            "Запись видео на этом устройстве недоступна."};
const Texty kSdiletVideo{"Share video",     "Zdieľať video",      "Sdílet video", "分享视频",
                         "Compartir vídeo", "Compartilhar vídeo", "動画を共有",   "Поделиться видео"};
// Used twice in the sandbox, as the subject and as the title of a share, so a change here alters
// both.
const Texty kSdileniPredmet{"Try this game!",           "Vyskúšaj túto hru!",  "Vyzkoušej tuhle hru!",
                            "试试这款游戏！",           "¡Prueba este juego!", "Experimente este jogo!",
                            "このゲームを試してみて！", "Попробуй эту игру!"};
const Texty kSdileniZprava{"Beat my record!",    "Prekonaj môj rekord!", "Překonej můj rekord!",   "来打破我的纪录吧！",
                           "¡Supera mi récord!", "Bata o meu recorde!",  "私の記録を破ってみて！", "Побей мой рекорд!"};

// Describes one panel for the PanelManager. A given button fills two roles: its object becomes the
// selection and the button itself the escape button. With null both fields keep their defaults. A
// caller can replace the selection afterwards, as the campaign does.
PanelManager::Panely Polozka(eng::SceneObject& panel, eng::Button* zpet) {
  PanelManager::Panely p;
  p.panel = &panel;
  if (zpet != nullptr) {
    p.GUIVyber.vyber = &zpet->Owner();
    p.escapeButton = zpet;
  }
  return p;
}

// The template of one games-list icon: a card with the picture at the left, the rich text at
// the right and a VR badge on the picture. It lives hidden in the panel; copies go into the list.
eng::SceneObject& SablonaIkonky(eng::World& world, eng::SceneObject& rodic) {
  eng::SceneObject& karta =
      MakeCard(world, rodic, "Ikonka Hry", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {980, 250}});
  // The card's blocks take no pointer: a clear image of its own size makes the whole card the
  // button's target.
  karta.AddComponent<eng::Image>().color = {0, 0, 0, 0};
  eng::Button& tlacitko = karta.AddComponent<eng::Button>();
  SelfPromoIkonka& ikonka = karta.AddComponent<SelfPromoIkonka>();
  ikonka.tlacitko = &tlacitko;
  eng::SceneObject& obrazek = world.CreateObject("Obrazek", &karta);
  Place(obrazek, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {25, 0}, {200, 200}});
  eng::RawImage& raw = obrazek.AddComponent<eng::RawImage>();
  // The picture and the text below give up pointer hits, which leaves the card's own clear image
  // as the target.
  raw.raycastTarget = false;
  ikonka.ikonka = &raw;
  eng::Image& vr = MakeImage(world, obrazek, "VR", UiBarvy::Zvyrazneni(), {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {90, 56}});
  MakeLabel(world, vr.Owner(), "Text", StejneTexty("VR"), Layout::Fill(), UiPismo::kMaly, UiBarvy::TextTmavy());
  ikonka.ikonkaVR = &vr.Owner();
  eng::SceneObject& text = world.CreateObject("Text", &karta);
  // Stretched over the card and then trimmed: on a 980 by 250 card the size is 690 by 220, and the
  // shift of 125 puts the left edge at 490 + 125 - 345 = 270. The picture ends at 225, so 45 units
  // stay free between them, and 20 remain at the right.
  Place(text, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {125, 0}, {-290, -30}});
  eng::Text& t = text.AddComponent<eng::Text>();
  t.raycastTarget = false;
  t.color = UiBarvy::Text();
  t.alignment = eng::TextAnchor::MiddleLeft;
  ikonka.text = &t;
  tlacitko.onClick.BindMethod(&ikonka, &SelfPromoIkonka::OtevriWeb);
  karta.SetActive(false);
  return karta;
}

}  // namespace

// Adds the analytics, recording and RovozavManager components to the given object. It does not
// check whether they are already there, so call it once for each system object.
void PridejOutreachSystem(eng::World& world, eng::SceneObject& system) {
  system.AddComponent<AnalyticsManager>();
  system.AddComponent<EveryplayManager>();
  RovozavManager& cid = system.AddComponent<RovozavManager>();
  cid.androidCID = "4100270318";
  cid.windowsCID = "4100270319";
}

// Needs a finished menu: the main panel with its "Zahlavi" and "Hrat" children, and "Grafika
// Panel" under gui. The SelfPromoManager is created first because the buttons bind to it, but its
// fields are filled only after the panels and widgets they point to exist. The recording card
// comes last because it may be skipped.
void PostavOutreachMenu(eng::World& world, eng::SceneObject& gui, PanelManager& panely, eng::SceneObject& hlavniPanel) {
  SelfPromoManager& sp = world.CreateObject("SelfPromo", &gui).AddComponent<SelfPromoManager>();
  Place(sp.Owner(), Layout::Fill());

  // ---- the games list
  eng::SceneObject& seznam = MakePanel(world, gui, "Selfpromo Panel");
  MakeImage(world, seznam, "Zahlavi", UiBarvy::Karta(), Layout::Row(0, 260));
  MakeLabel(world, seznam, "Nadpis", kDalsiHry, Layout::Top(90, {1000, 130}), UiPismo::kNadpis);
  eng::SceneObject& okno = world.CreateObject("Seznam", &seznam);
  // The window stretches with the screen but keeps fixed margins. A height of -560 takes 280 from
  // each end and the shift of 10 makes that 270 at the top and 290 at the bottom, which clears the
  // 260-unit header and the buttons, whose upper edge is at 110 + 140 = 250.
  Place(okno, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, -560}});
  eng::ScrollRect& scroll = okno.AddComponent<eng::ScrollRect>();
  scroll.horizontal = false;
  eng::SceneObject& ikonky = world.CreateObject("Ikonky", &okno);
  // Anchor and pivot are at the top, so when the height changes from its starting 300 the content
  // grows downwards and the first icon stays in place.
  eng::RectTransform& obsah = Place(ikonky, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}});
  scroll.content = &obsah;
  scroll.viewport = okno.GetComponent<eng::RectTransform>();
  // The parent is the panel and not "Ikonky", so the scrolled container starts out empty and the
  // template is not part of the list.
  eng::SceneObject& sablona = SablonaIkonky(world, seznam);
  eng::Text& loading = MakeLabel(world, seznam, "Loading", StejneTexty("LOADING"), Layout::Centre({0, 0}, {1000, 200}),
                                 UiPismo::kNadpis, UiBarvy::TextTlumeny());
  // The manager writes this text itself, in the current language: the label must not put its
  // own words back when it first shows.
  if (GUILokalizaceText* l = LocalisationOf(loading)) l->autoProved = false;
  // The two buttons meet at the centre line: this one has its right edge at -15 and the next its
  // left edge at 15, which gives a 30-unit gap and a span from -485 to 485. Their lower edge at
  // 110 stays 14 units above the 96-unit banner.
  eng::Button& zpet = MakeButton(world, seznam, "Zpet", kZpet,
                                 {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-15, kNadBannerem}, {470, 140}}, ButtonStyl::Vedlejsi);
  eng::Button& web = MakeButton(world, seznam, "Web Tvurce", kWeb,
                                {{0.5f, 0}, {0.5f, 0}, {0, 0}, {15, kNadBannerem}, {470, 140}}, ButtonStyl::Tlumeny);
  GUIOtevriWeb& otevriWeb = web.Owner().AddComponent<GUIOtevriWeb>();
  otevriWeb.webAndroid = kOdkazWeb;
  web.onClick.BindMethod(&otevriWeb, &GUIOtevriWeb::Proved);
  zpet.onClick.BindMethod(&sp, &SelfPromoManager::ProvedZpet);

  // ---- the campaign, over the menu
  eng::SceneObject& kampan = MakePanel(world, gui, "Kampan Panel", UiBarvy::Ztmaveni());
  eng::SceneObject& obrazek = world.CreateObject("Obrazek", &kampan);
  Place(obrazek, Layout::Centre({0, 130}, {1080, 1200}));
  eng::RawImage& raw = obrazek.AddComponent<eng::RawImage>();
  // The offset of 280 leaves 30 units above the lower pair, which reaches from 110 to 250.
  eng::Button& stahnout = MakeButton(world, kampan, "Stahnout", kStahnout,
                                     Layout::Bottom(kNadBannerem + 170, {760, 150}), ButtonStyl::Hlavni);
  eng::Button& pozdeji =
      MakeButton(world, kampan, "Pozdeji", kPozdeji, {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-15, kNadBannerem}, {470, 140}},
                 ButtonStyl::Vedlejsi);
  eng::Button& ne = MakeButton(world, kampan, "Ne", kNe, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {15, kNadBannerem}, {470, 140}},
                               ButtonStyl::Tlumeny);
  stahnout.onClick.BindMethod(&sp, &SelfPromoManager::ProvedKampan);
  pozdeji.onClick.BindMethod(&sp, &SelfPromoManager::ProvedKampanPozdeji);
  ne.onClick.BindMethod(&sp, &SelfPromoManager::ProvedKampanZpet);

  panely.panely.push_back(Polozka(seznam, &zpet));
  // The selection is moved to the download button while "Pozdeji" remains the escape button, so
  // escape leads to ProvedKampanPozdeji and not to ProvedKampanZpet. Use the returned reference
  // straight away: a later insertion into the list can invalidate it.
  PanelManager::Panely& polozkaKampane = panely.panely.emplace_back(Polozka(kampan, &pozdeji));
  polozkaKampane.GUIVyber.vyber = &stahnout.Owner();
  // Both panels start hidden, otherwise they would cover the menu as soon as it is built.
  seznam.SetActive(false);
  kampan.SetActive(false);

  // ---- the button, in the main panel's header between the VR choice and the AR badge
  eng::Transform* zahlavi = hlavniPanel.GetTransform().Find("Zahlavi");
  // Without a header the button goes straight into the main panel, so the games list can still be
  // reached.
  eng::SceneObject& kam = zahlavi != nullptr ? zahlavi->Owner() : hlavniPanel;
  eng::Button& dalsi =
      MakeButton(world, kam, "Dalsi Hry", kDalsiHry, Layout::Centre({0, 0}, {440, 110}), ButtonStyl::Tlumeny);
  dalsi.onClick.BindMethod(&sp, &SelfPromoManager::Proved);
  // Play is counted: "OnClickTlacitko" with the button's name.
  if (eng::Transform* hrat = hlavniPanel.GetTransform().Find("Hrat")) {
    // The counter is added only if the child really carries a Button; otherwise the menu works on
    // without counting.
    if (eng::Button* b = hrat->Owner().GetComponent<eng::Button>()) {
      AnalyticsTlacitko& a = hrat->Owner().AddComponent<AnalyticsTlacitko>();
      b->onClick.BindMethod(&a, &AnalyticsTlacitko::Proved);
    }
  }

  // The game's own title, spelled as in the texts above; keep them in step if the game is renamed.
  sp.nezobrazujHru = "Tabletop Drive";
  sp.webAndroid = kOdkazVyvojare;
  sp.webIphone = kOdkazVyvojare;
  sp.webDesktop = kOdkazWeb;
  sp.velikostNadpisu = UiPismo::kTlacitko;
  sp.velikostPopisku = UiPismo::kMaly;
  sp.kampanNasobic = 0.9f;
  sp.panelKampan = &kampan;
  sp.kampanObrazek = &raw;
  // The scaler is looked up on gui itself, so the caller has to pass the canvas object and not a
  // panel inside it.
  sp.scaler = gui.GetComponent<eng::CanvasScaler>();
  sp.panelManager = &panely;
  sp.panelSelfpromo = &seznam;
  sp.tlacitkoHry = &dalsi.Owner();
  sp.sablonaIkonky = &sablona;
  sp.ikonkyParent = &ikonky.GetTransform();
  sp.scrollRect = &scroll;
  sp.textLoading = &loading;
  sp.mezeraIkonek = 24;

  // ---- recording: a card under the graphics settings; this device cannot record
  eng::Transform* grafika = gui.GetTransform().Find("Grafika Panel");
  // Without the graphics panel the function ends here and only the recording card is left out.
  // Anything the menu needs in every case has to be built above this line.
  if (grafika == nullptr) return;
  // The top is derived from kPanelGrafikyKartaDole, so the card moves along when that constant
  // changes.
  eng::SceneObject& karta =
      MakeCard(world, grafika->Owner(), "Nahravani Karta", Layout::Top(kPanelGrafikyKartaDole + 50, {980, 330}));
  ToggleParts prepinac = MakeToggle(world, karta, "Nahravani", kNahravani, Layout::Row(30, 130, 50));
  MakeLabel(world, karta, "Nedostupne", kNahravaniNelze, Layout::Row(170, 120, 50), UiPismo::kMaly,
            UiBarvy::TextTlumeny(), eng::TextAnchor::UpperLeft);
  // This button takes the same row as the notice above (offset 170, height 120), so the two must
  // not be visible together. KdyzVypnuto::Deaktivuj below selects what happens to the button while
  // recording is off.
  eng::Button& sdiletVideo =
      MakeButton(world, karta, "Sdilet Video", kSdiletVideo, Layout::Row(170, 120, 50), ButtonStyl::Vedlejsi);
  EveryplaySdilej& epSdilej = sdiletVideo.Owner().AddComponent<EveryplaySdilej>();
  epSdilej.kdyzVypnuto = EveryplaySdilej::KdyzVypnuto::Deaktivuj;
  EveryplayToggle& epToggle = prepinac.toggle->Owner().AddComponent<EveryplayToggle>();
  epToggle.nepodporovane.chovani = EveryplayToggle::Chovani::Deinteraktivuj;
  epToggle.toggleEveryplay = prepinac.toggle;
  epToggle.everyplaySdilej = &epSdilej;
  // The new bool is not passed on; the component has the toggle itself through toggleEveryplay,
  // which is set before this binding.
  prepinac.toggle->onValueChanged.Bind(&epToggle, [](EveryplayToggle& t, bool) { t.Proved(); });
}

// Expects the sandbox interface to be built already, with a panel registered under kHlavniPanel,
// because the handlers bound here switch to it by name when they run. The share, screenshot and
// reminder managers become objects without a parent, while the hidden texts and the reminder
// panels go under ui.
void PostavOutreachSandbox(eng::World& world, eng::SceneObject& ui, PanelManager& panely,
                           eng::SceneObject& nastaveniPanel) {
  // ---- share and screenshot: at both ends of the settings card's title (the driving view
  // itself has no free place a tap on the table could not reach). The photo is of the game:
  // the settings give way to the main panel first.
  eng::Transform* kartaNastaveni = nastaveniPanel.GetTransform().Find("Karta");
  eng::SceneObject& karta = kartaNastaveni != nullptr ? kartaNastaveni->Owner() : nastaveniPanel;
  if (eng::Transform* nadpis = karta.GetTransform().Find("Nadpis")) {
    // Narrows the title and keeps its height to make room for the buttons. Each button ends 30 +
    // 200 = 230 units from its edge of the card, so a centred title of 500 fits from a card width
    // of 960.
    if (auto* r = nadpis->Owner().GetComponent<eng::RectTransform>()) r->SetSizeDelta({500, r->SizeDelta().y});
  }
  SdileniManager& sdileni = world.CreateObject("Sdileni").AddComponent<SdileniManager>();
  ScreenshotManager& screenshot = world.CreateObject("Screenshot").AddComponent<ScreenshotManager>();
  const eng::Vec2 velikost{200, 110};
  eng::Button& sdilet =
      MakeButton(world, karta, "Sdilet", kSdilet, {{0, 1}, {0, 1}, {0, 1}, {30, -40}, velikost}, ButtonStyl::Tlumeny);
  eng::Button& foto =
      MakeButton(world, karta, "Foto", kFoto, {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, velikost}, ButtonStyl::Tlumeny);
  // One of two handlers on this event; the other, further down, refreshes the metadata. Both have
  // to be done before the picture is taken.
  screenshot.metody.predScreenshotem.Bind(&panely, [](PanelManager& p) { p.ZobrazPanel(std::string(kHlavniPanel)); });
  sdileni.odkazAndroid = kOdkazHry;
  sdileni.tlacitka = {&sdilet.Owner()};
  // The texts: localised labels that are never shown, read by the share manager.
  eng::SceneObject& texty = world.CreateObject("Sdileni Texty", &ui);
  // Switched off before the labels are added, so none of them is active on screen even while they
  // are being built.
  texty.SetActive(false);
  sdileni.lokalizace.predmet = LocalisationOf(MakeLabel(world, texty, "Predmet", kSdileniPredmet, Layout::Fill()));
  sdileni.lokalizace.titulek = LocalisationOf(MakeLabel(world, texty, "Titulek", kSdileniPredmet, Layout::Fill()));
  sdileni.lokalizace.zpravy = LocalisationOf(MakeLabel(world, texty, "Zprava", kSdileniZprava, Layout::Fill()));
  sdilet.onClick.BindMethod(&sdileni, &SdileniManager::Proved);
  foto.onClick.BindMethod(&screenshot, &ScreenshotManager::Proved);
  // The recording metadata (the placed objects) is brought up to date before a share or a shot.
  sdileni.metody.Bind(&sdileni, [](SdileniManager&) {
    // The Engine is looked up at each call and not captured, so the handler follows whichever
    // instance is current. With none, the share goes on without a refresh.
    if (Engine* e = Engine::instance.Get()) e->EPMetadata();
  });
  screenshot.metody.predScreenshotem.Bind(&screenshot, [](ScreenshotManager&) {
    if (Engine* e = Engine::instance.Get()) e->EPMetadata();
  });

  // ---- the reminders: modal cards over the main panel
  auto pripominka = [&](const char* jmeno, const Texty& nadpis, const Texty& text, const Texty& ano,
                        eng::Button*& tlacitkoAno, eng::Button*& tlacitkoPozdeji,
                        eng::Button*& tlacitkoNe) -> eng::SceneObject& {
    // Builds one reminder, hidden, and returns its panel. The three buttons go back through
    // pointer references, so both reminders share a layout while the caller binds different
    // actions to them. The lambda captures the local scope by reference and must not outlive this
    // function.
    eng::SceneObject& panel = MakePanel(world, ui, jmeno, UiBarvy::Ztmaveni());
    eng::SceneObject& karta = MakeCard(world, panel, "Karta", Layout::Centre({0, 0}, {940, 900}));
    MakeLabel(world, karta, "Nadpis", nadpis, Layout::Top(50, {860, 130}), UiPismo::kNadpis, UiBarvy::Hlavni());
    MakeLabel(world, karta, "Text", text, Layout::Top(200, {840, 250}), UiPismo::kPopisek, UiBarvy::TextTlumeny());
    tlacitkoAno = &MakeButton(world, karta, "Ano", ano, Layout::Top(480, {700, 150}), ButtonStyl::Hlavni);
    // Measured from the top of the 900-unit card, the text ends at 450, the main button covers 480
    // to 630 and this lower pair 710 to 840. Side by side the pair is 400 + 30 + 400 = 830 wide on
    // a card of 940.
    tlacitkoPozdeji = &MakeButton(world, karta, "Pozdeji", kPozdeji,
                                  {{0.5f, 0}, {0.5f, 0}, {1, 0}, {-15, 60}, {400, 130}}, ButtonStyl::Vedlejsi);
    tlacitkoNe =
        &MakeButton(world, karta, "Ne", kNe, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {15, 60}, {400, 130}}, ButtonStyl::Tlumeny);
    panel.SetActive(false);
    return panel;
  };
  // Null only until the two calls below, which fill all six pointers before any of them is used.
  eng::Button *rateAno = nullptr, *ratePozdeji = nullptr, *rateNe = nullptr;
  eng::Button *donateAno = nullptr, *donatePozdeji = nullptr, *donateNe = nullptr;
  eng::SceneObject& rate = pripominka("Rate Panel", kRateNadpis, kRateText, kHodnotit, rateAno, ratePozdeji, rateNe);
  eng::SceneObject& donate =
      pripominka("Donate Panel", kDonateNadpis, kDonateText, kPodporit, donateAno, donatePozdeji, donateNe);
  OtravnyManager& otravny = world.CreateObject("OtravnyManager").AddComponent<OtravnyManager>();
  otravny.typTestu = OtravnyManager::TypTestu::PocetNacteni;
  // These are the two kinds that get a panel below; a further kind would need its own panel as
  // well.
  otravny.typPanelu = {OtravnyManager::TypPanelu::Rate, OtravnyManager::TypPanelu::Donate};
  // Engine runs the decision once it has opened the main panel.
  otravny.autoProvadeni = false;
  otravny.panelManager = &panely;
  otravny.ratePanel = &rate;
  otravny.donatePanel = &donate;
  // The plain way out of a reminder: show the main panel again. It captures nothing, since the
  // PanelManager arrives as the bound target.
  auto zpet = [](PanelManager& p) { p.ZobrazPanel(std::string(kHlavniPanel)); };
  auto otevri = [](const char* odkaz) {
    // Each call makes a handler for one link. Only the pointer is copied, so the string has to
    // live as long as the button: a constant does, a temporary string does not. After opening the
    // link it also shows the main panel, so the player does not come back to the reminder.
    return [odkaz](PanelManager& p) {
      p.GetWorld().Service<eng::UrlOpener>().Open(odkaz);
      p.ZobrazPanel(std::string(kHlavniPanel));
    };
  };
  rateAno->onClick.Bind(&panely, otevri(kOdkazHry));
  // This button gets two handlers: one reports the postponement to the manager, the other returns
  // to the main panel. No other reminder button calls the manager.
  ratePozdeji->onClick.BindMethod(&otravny, &OtravnyManager::ProvedRatePozdeji);
  ratePozdeji->onClick.Bind(&panely, zpet);
  rateNe->onClick.Bind(&panely, zpet);
  donateAno->onClick.Bind(&panely, otevri(kOdkazDonate));
  donatePozdeji->onClick.Bind(&panely, zpet);
  donateNe->onClick.Bind(&panely, zpet);
  // "Pozdeji" is both the selection and the escape button of each reminder, so escape takes the
  // same path as a tap on it; for the rating that includes the report to the manager.
  panely.panely.push_back(Polozka(rate, ratePozdeji));
  panely.panely.push_back(Polozka(donate, donatePozdeji));
}

}  // namespace tabletop::content
