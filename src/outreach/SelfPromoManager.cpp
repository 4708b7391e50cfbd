/*
 * Shows a downloaded list of games as stacked icons and puts a downloaded campaign picture over
 * the menu panel. The list path runs from Proved through CekejNaData, which parses the text and
 * starts one VytvorIkonku routine per line; those routines take turns through jakouIkonkuVyrabim_.
 * The campaign path is hooked up in Awake, starts when the menu panel is displayed, and ends in
 * one of the Proved... button handlers. Parsed data, requests and the chosen campaign are shared
 * for the whole run, so a later manager continues from them, while counters and busy flags belong
 * to one manager.
 */
#include "outreach/SelfPromoManager.h"

#include <algorithm>
#include <cctype>

#include "gui/DialogManager.h"
#include "gui/PanelManager.h"
#include "input/PlatformyManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/ReklamaManager.h"
#include "outreach/SelfPromoIkonka.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tabletop {

// ---- parsing ---------------------------------------------------------------------------------

namespace selfpromo {

// Splits by hand so that the cap stops the work early. "a\r\nb\n" gives "a", "b" and "": after the
// last line feed od equals the text's size, where substr still returns an empty string instead of
// throwing.
std::vector<std::string> Radky(const std::string& text, size_t maxRadku) {
  std::vector<std::string> out;
  size_t od = 0;
  while (out.size() < maxRadku) {
    const size_t konec = text.find('\n', od);
    std::string radek = text.substr(od, konec == std::string::npos ? std::string::npos : konec - od);
    if (!radek.empty() && radek.back() == '\r') radek.pop_back();
    out.push_back(std::move(radek));
    if (konec == std::string::npos) break;
    od = konec + 1;
  }
  return out;
}

// Empty fields are kept so that positions stay fixed: "a;;b" gives "a", "" and "b", and an empty
// line gives one empty field. Callers check the count before they index.
std::vector<std::string> Pole(const std::string& radek) {
  std::vector<std::string> out;
  size_t od = 0;
  for (;;) {
    const size_t konec = radek.find(';', od);
    out.push_back(radek.substr(od, konec == std::string::npos ? std::string::npos : konec - od));
    if (konec == std::string::npos) return out;
    od = konec + 1;
  }
}

// The initialiser order must match the member order of SelfPromoHra. Fields 4 and 5 are skipped,
// and fields after the seventh are ignored, so a line may grow at its end.
std::optional<SelfPromoHra> CtiHru(const std::string& radek) {
  const std::vector<std::string> p = Pole(radek);
  if (p.size() < 7) return std::nullopt;
  return SelfPromoHra{p[0], p[1], p[2], p[3], p[6]};
}

// The id is capped here, at the source, because it becomes part of a preference key; the key that
// is checked and the key that is written are then built from the same shortened id.
std::optional<SelfPromoKampan> CtiKampan(const std::string& radek) {
  const std::vector<std::string> p = Pole(radek);
  if (p.size() < 5) return std::nullopt;
  return SelfPromoKampan{Zkrat(p[0], kMaxDelkaId), p[1], p[2], p[3], p[4]};
}

// Byte n is the first one dropped, so the cut is valid when that byte starts a character. "žluť"
// has 6 bytes; with a limit of 5, byte 5 is the second half of "ť", n steps back to 4 and "žlu"
// remains.
std::string Zkrat(const std::string& text, size_t maxBajtu) {
  if (text.size() <= maxBajtu) return text;
  size_t n = maxBajtu;
  // Back over continuation bytes (10xxxxxx) so no character is cut in half.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

// The size test must come first, because std::equal reads as many characters from b as a has.
// Taking the characters as unsigned char keeps bytes above 127 valid for tolower.
bool StejnyNazev(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace selfpromo

namespace {

// Works byte by byte and keeps the length, so a limit applied beforehand still holds. The cast is
// needed because toupper is undefined for negative char values.
std::string VelkaPismena(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Obsahuje(const std::string& text, const char* co) { return text.find(co) != std::string::npos; }

bool MamTvOS(eng::World& world) { return world.App().platform == "tvOS"; }

}  // namespace

// ---- run-wide state -------------------------------------------------------------------------

eng::WorldValue<std::vector<std::string>> SelfPromoManager::radky{};
eng::WorldValue<int> SelfPromoManager::pocetPolozek{0};
eng::WorldValue<bool> SelfPromoManager::dataNactena{false};
// Kept after the download ends, whatever its result, so that Proved does not request the list a
// second time.
eng::WorldValue<std::shared_ptr<eng::WebRequest>> SelfPromoManager::seznamStahovani{};
eng::WorldValue<std::shared_ptr<eng::WebRequest>> SelfPromoManager::kampanStahovani{};
eng::WorldValue<std::string> SelfPromoManager::idKampane{};
eng::WorldValue<SelfPromoKampan> SelfPromoManager::vybranaKampan{};
// True until the picture download of a chosen campaign has been started; while it is true, Kampan
// reads the campaign file again.
eng::WorldValue<bool> SelfPromoManager::nactiKampan{true};
// Also set when the file holds no campaign to offer, which ends further attempts for this run.
eng::WorldValue<bool> SelfPromoManager::kampanZobrazena{false};
eng::Instance<SelfPromoManager> SelfPromoManager::instance;

// ---- set-up ---------------------------------------------------------------------------------

void SelfPromoManager::Awake() {
  instance = this;
  if (eng::Text* t = textLoading.Get()) {
    if (font) t->font = font;
    t->raycastTarget = false;
    t->Owner().SetActive(false);
  }
  if (eng::Transform* p = ikonkyParent.Get()) p->Owner().SetActive(false);
  if (MamTvOS(GetWorld())) {
    if (eng::SceneObject* b = tlacitkoHry.Get()) b->SetActive(false);
    eng::Log::Info("SelfPromo: Deaktivovano");
  }
  // Runs even where the games button has just been hidden; KampanNastav makes its own platform
  // checks.
  KampanNastav();
}

bool SelfPromoManager::Dosazitelna() const { return GetWorld().Service<eng::Device>().Profile().networkReachable; }

// The menu hook, the check before the picture appears and the return to the menu all ask here, so
// they agree on which panel is the menu. It can be null when there is neither an override nor a
// panel manager.
eng::SceneObject* SelfPromoManager::PanelKampane() const {
  if (eng::SceneObject* p = panelZobrazeniKampaneOverride.Get()) return p;
  const PanelManager* pm = panelManager.Get();
  return pm != nullptr ? pm->prvniPanel.Get() : nullptr;
}

// The text is replaced only when showing; hiding ignores the argument, which is why callers pass
// an empty string then.
void SelfPromoManager::NastavLoading(const std::string& text, bool zobraz) {
  eng::Text* t = textLoading.Get();
  if (t == nullptr) return;
  if (zobraz) t->text = text;
  t->Owner().SetActive(zobraz);
}

// ---- games list -----------------------------------------------------------------------------

void SelfPromoManager::Proved() {
  // Starts the shared download at the first click made with a connection, even if a web page is
  // opened below. A click made offline leaves no request behind, so a later one can still start
  // it.
  if (Dosazitelna() && !dataNactena && !seznamStahovani.Get())
    seznamStahovani = GetWorld().Service<eng::WebClient>().GetText(kCestaSeznam, selfpromo::kMaxBajtuTextu);
  const ChovaniProvedeni chovani = PlatformyManager::MamDesktop() ? chovaniDesktop : chovaniMobilni;
  if (chovani == ChovaniProvedeni::ZobrazWeb) ZobrazWeb();
  else ZobrazSeznamHer();
  if (AnalyticsManager* a = AnalyticsManager::instance.Get()) a->Udalost("Selfpromo", "Kliknuto", "Seznam her");
}

// The editor is treated as Android. On other platforms, or with no address set, odkaz stays empty
// and nothing is opened.
void SelfPromoManager::ZobrazWeb() {
  eng::World& world = GetWorld();
  const std::string& platforma = world.App().platform;
  std::string odkaz;
  if (platforma == "Android" || world.App().isEditor) {
    odkaz = webAndroid;
    eng::Log::Info("SelfPromo: Oteviram store Android");
  } else if (platforma == "IPhonePlayer") {
    odkaz = webIphone;
    eng::Log::Info("SelfPromo: Oteviram store iPhone");
  }
  // webDesktop belongs to a web build's page script, which this platform does not have.
  if (!odkaz.empty()) world.Service<eng::UrlOpener>().Open(odkaz);
}

void SelfPromoManager::ZobrazSeznamHer() {
  if (PanelManager* pm = panelManager.Get()) pm->ZobrazPanel(panelSelfpromo.Get());
  if (eng::Transform* p = ikonkyParent.Get()) p->Owner().SetActive(true);
  for (const auto& r : schovejPriZobrazeni)
    if (eng::SceneObject* o = r.Get()) o->SetActive(false);
  const GUILokalizaceManager* lok = GUILokalizaceManager::instance.Get();
  // Checked before the guard below, so an offline visit does not use up this manager's single
  // loading pass.
  if (!Dosazitelna()) {
    NastavLoading(lok != nullptr ? lok->LokalizaceSelfpromoNoInternet() : "NO INTERNET CONNECTION", true);
    return;
  }
  // A second pass would place the same icons again below the first ones, since the turn counter
  // and the icon count carry on within the manager.
  if (nacitaniIkonekVolano_) return;
  nacitaniIkonekVolano_ = true;
  NastavLoading(lok != nullptr ? lok->LokalizaceSelfpromoLoading() : "LOADING", true);
  StartRoutine(CekejNaData());
}

eng::Routine SelfPromoManager::CekejNaData() {
  // Ends in three cases: the list was parsed earlier, there is no request to wait for, or the
  // request has finished either way. The code below tells them apart.
  co_await eng::WaitUntil{[] {
    const std::shared_ptr<eng::WebRequest>& r = seznamStahovani.Get();
    return dataNactena.Get() || !r || r->IsDone();
  }};
  const std::shared_ptr<eng::WebRequest> r = seznamStahovani.Get();
  // Parsing happens once per run. A manager created later finds dataNactena set and goes straight
  // to building its own icons.
  if (!dataNactena && r && r->Succeeded()) {
    radky = selfpromo::Radky(r->Text());
    pocetPolozek = static_cast<int>(radky->size());
    dataNactena = true;
    eng::Log::Info("SelfPromo: Nacteno");
  }
  if (!dataNactena) {
    // An HTTP error's body is never read as a list; the icons do not come in this run.
    const GUILokalizaceManager* lok = GUILokalizaceManager::instance.Get();
    NastavLoading(lok != nullptr ? lok->LokalizaceSelfpromoServerUnavailable() : "SERVER IS UNAVAILABLE", true);
    co_return;
  }
  NastavLoading("", false);
  // The loop works on its own copy, so it does not depend on the shared list staying unchanged
  // while routines are started.
  const std::vector<std::string> kopie = radky.Get();
  const bool tv = PlatformyManager::MamTV();
  eng::WebClient& web = GetWorld().Service<eng::WebClient>();
  for (size_t i = 0; i < kopie.size(); ++i) {
    std::optional<SelfPromoHra> hra = selfpromo::CtiHru(kopie[i]);
    // Clearing the record instead of skipping the loop step matters: the routine is still started
    // for this index, and it passes the turn on to the next line.
    if (hra && (selfpromo::StejnyNazev(hra->nazev, nezobrazujHru) || hra->odkaz.empty() ||
                (tv && !Obsahuje(hra->platformy, "TV"))))
      hra.reset();
    std::shared_ptr<eng::WebRequest> obrazek = hra ? web.GetImage(hra->ikonka) : nullptr;
    StartRoutine(VytvorIkonku(static_cast<int>(i), hra, obrazek));
  }
}

eng::Routine SelfPromoManager::VytvorIkonku(int i, std::optional<SelfPromoHra> hra,
                                            std::shared_ptr<eng::WebRequest> obrazek) {
  if (obrazek) co_await std::shared_ptr<eng::AsyncOperation>(obrazek);
  co_await eng::WaitUntil{[this, i] { return jakouIkonkuVyrabim_ == i; }};
  if (hra && !(obrazek && obrazek->Succeeded() && obrazek->Image())) {
    eng::Log::Warning("SelfPromo: Ikonka nenactena " + hra->ikonka);
  } else if (hra) {
    UmistiIkonku(*hra, obrazek->Image());
  }
  // Must be reached for placed, failed and skipped records alike; otherwise the routines with
  // higher indexes would wait on.
  Hotovo();
}

void SelfPromoManager::UmistiIkonku(const SelfPromoHra& hra, const std::shared_ptr<eng::Texture>& obrazek) {
  eng::SceneObject* sablona = sablonaIkonky.Get();
  eng::Transform* rodic = ikonkyParent.Get();
  if (sablona == nullptr || rodic == nullptr) {
    eng::Log::Warning("SelfPromo: Chybi sablona ikonky nebo jeji rodic");
    return;
  }
  eng::SceneObject& kopie = GetWorld().Instantiate(*sablona, &rodic->Owner());
  kopie.SetActive(true);
  if (auto* rect = kopie.GetComponent<eng::RectTransform>()) {
    const eng::RectTransform* vzor = sablona->GetComponent<eng::RectTransform>();
    const eng::Vec2 start = vzor != nullptr ? vzor->AnchoredPosition() : eng::Vec2{0, 0};
    const float krok = rect->SizeDelta().y + mezeraIkonek;
    // The offset uses the number of icons placed, not the line index, so skipped lines leave no
    // gap. With a start of 0, a height of 100 and a gap of 10, the icons sit at 0, -110 and -220.
    rect->SetAnchoredPosition({start.x, start.y - krok * static_cast<float>(pocetIkonek_)});
    if (eng::ScrollRect* s = scrollRect.Get()) {
      // Grows the scrollable area with each icon: in the same example the third one gives 110 * 3
      // + 10 = 340.
      if (eng::RectTransform* obsah = s->content.Get())
        obsah->SetSizeDelta({obsah->SizeDelta().x, krok * static_cast<float>(pocetIkonek_ + 1) + mezeraIkonek});
    }
  }
  // Raised only after the position and the content height have used the old value.
  ++pocetIkonek_;
  SelfPromoIkonka* ikonka = kopie.GetComponent<SelfPromoIkonka>();
  if (ikonka == nullptr) {
    eng::Log::Warning("SelfPromo: Sablona ikonky nema SelfPromoIkonka");
    return;
  }
  if (eng::RawImage* img = ikonka->ikonka.Get()) img->texture = obrazek;
  if (eng::SceneObject* vr = ikonka->ikonkaVR.Get()) vr->SetActive(Obsahuje(hra.platformy, "VR"));
  if (eng::Text* t = ikonka->text.Get()) {
    if (font) t->font = font;
    // Shortened before ProstyText, so that the cut cannot fall inside what that call produces. The
    // size tags are added afterwards and keep working as markup.
    std::string nazev = selfpromo::Zkrat(hra.nazev, selfpromo::kMaxDelkaNazvu);
    if (nadpisUpper) nazev = VelkaPismena(nazev);
    std::string text =
        "<size=" + std::to_string(velikostNadpisu) + ">" + DialogManager::ProstyText(nazev) + "</size>\n";
    const GUILokalizaceManager* lok = GUILokalizaceManager::instance.Get();
    const SystemLanguage jazyk = GUILokalizaceManager::soucasnyJazyk;
    // The description exists only in English, so it is left out when the player's language is a
    // supported one other than English. An unsupported language, or no localisation manager, still
    // gets the English text.
    const bool jinyPodporovany =
        lok != nullptr && jazyk != SystemLanguage::English &&
        std::find(lok->systemovyJazyk.begin(), lok->systemovyJazyk.end(), jazyk) != lok->systemovyJazyk.end();
    if (!jinyPodporovany) {
      std::string popis = selfpromo::Zkrat(hra.popis, selfpromo::kMaxDelkaPopisu);
      if (popisUpper) popis = VelkaPismena(popis);
      text += "<size=" + std::to_string(velikostPopisku) + ">" + DialogManager::ProstyText(popis) + "</size>";
    }
    t->text = text;
  }
  ikonka->webAdresa = hra.odkaz;
  eng::Log::Info("SelfPromo: Nacitam " + hra.odkaz);
}

// Lets the routine waiting for the next index proceed. It counts records dealt with, whereas
// pocetIkonek_ counts placed icons.
void SelfPromoManager::Hotovo() {
  ++jakouIkonkuVyrabim_;
  ++pocetNactenychPolozek_;
}

void SelfPromoManager::ProvedZpet() {
  if (eng::Transform* p = ikonkyParent.Get()) p->Owner().SetActive(false);
  NastavLoading("", false);
  if (PanelManager* pm = panelManager.Get()) {
    if (eng::SceneObject* zpet = panelZpet.Get()) pm->ZobrazPanel(zpet);
    else pm->ZobrazMinulyPanel(true);
  }
  for (const auto& r : schovejPriZobrazeni)
    if (eng::SceneObject* o = r.Get()) o->SetActive(true);
}

// ---- campaign -------------------------------------------------------------------------------

void SelfPromoManager::KampanNastav() {
  // Hidden before any of the returns below, so the button does not stay visible when no campaign
  // will run; Kampan shows it once one has been chosen.
  if (eng::Button* b = kampanManualneTlacitko.Get()) b->Owner().SetActive(false);
  eng::World& world = GetWorld();
  const ReklamaManager* reklama = ReklamaManager::instance.Get();
  const bool jazykVypnut = deaktivujKampanJazykem && reklama != nullptr && reklama->JazykDeaktivace();
  if (!panelKampan || jazykVypnut || PlatformyManager::MamDesktop() || MamTvOS(world) ||
      GUILokalizaceManager::CinskyJazyk()) {
    eng::Log::Info("SelfPromo: Kampan nebude zobrazena");
    return;
  }
  PanelManager* pm = panelManager.Get();
  eng::SceneObject* menu = PanelKampane();
  if (pm == nullptr || menu == nullptr) {
    eng::Log::Warning("SelfPromo: Kampan nema PanelManager nebo panel menu");
    return;
  }
  // The callback is stored in the panel manager, so it holds a reference that is checked on each
  // call rather than a bare this pointer.
  eng::Ref<SelfPromoManager> self(this);
  MetodaZobrazPanel metoda;
  metoda.Pridej([self] {
    if (SelfPromoManager* m = self.Get()) m->KampanZobraz();
  });
  pm->NastavMetoduPriZobrazeni(menu, metoda, true);
  if (kampanDownloadAndroid || kampanDownloadApple)
    eng::Log::Warning("<color=red>Smaz tlacitka storu ze SelfProma Kampane! Uz je nepouzivam</color>");
}

void SelfPromoManager::KampanZobraz() {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  // The count is saved before the connection is checked, so offline displays count too. With
  // kampanKdyProvest at 3, the first two displays return early, and the third and later ones go
  // on.
  const int pocet = prefs.GetInt(kKlicKdyProvest) + 1;
  prefs.SetInt(kKlicKdyProvest, pocet);
  if (pocet < kampanKdyProvest) {
    eng::Log::Info("Kampan se jeste nebude provadet");
    return;
  }
  // The busy flag stops a further display of the menu from starting a second routine while the
  // first still waits for a download or a click.
  if (Dosazitelna() && !kampanBezi_) StartRoutine(Kampan());
}

eng::Routine SelfPromoManager::Kampan() {
  if (kampanZobrazena) {
    eng::Log::Info("SPKampan: Kampan uz byla zobrazena drive");
    co_return;
  }
  kampanBezi_ = true;
  eng::World& world = GetWorld();
  eng::WebClient& web = world.Service<eng::WebClient>();
  if (nactiKampan) {
    std::shared_ptr<eng::WebRequest> soubor = web.GetText(kCestaKampan, selfpromo::kMaxBajtuTextu);
    co_await std::shared_ptr<eng::AsyncOperation>(soubor);
    if (!soubor->Succeeded()) {
      // The body of an HTTP error is never read as campaigns; the next menu display tries again.
      eng::Log::Warning("SPKampan: Soubor kampane nenacten");
      kampanBezi_ = false;
      co_return;
    }
    // Must precede the loop, which reads the flag: outside the editor, campaigns marked as done
    // cannot be forced to appear again.
    if (!world.App().isEditor) debug.vynutKampan = false;
    const eng::PrefStore& prefs = eng::Prefs(world);
    std::optional<SelfPromoKampan> vybrana;
    for (const std::string& radek : selfpromo::Radky(soubor->Text())) {
      std::optional<SelfPromoKampan> k = selfpromo::CtiKampan(radek);
      if (!k || selfpromo::StejnyNazev(k->nazev, nezobrazujHru)) continue;
      // With the flag forced, the done mark is ignored. Otherwise, if the first line is marked 1
      // and the second is not, the second is chosen and the rest are not looked at.
      if (!debug.vynutKampan && prefs.GetInt(kKlicKampan + k->id) == 1) {
        eng::Log::Info("SelfpromoKampan: " + k->id + " | " + k->obrazek + " | Jiz bylo zobrazeno");
        continue;
      }
      vybrana = std::move(k);
      break;
    }
    if (!vybrana) {
      kampanZobrazena = true;
      kampanBezi_ = false;
      co_return;
    }
    eng::Log::Info("SelfpromoKampan: " + vybrana->id + " | " + vybrana->obrazek + " | Nacitam");
    // Stored for the whole run, because the button handlers and a later manager need the record
    // after this routine has ended.
    idKampane = vybrana->id;
    vybranaKampan = *vybrana;
  } else {
    eng::Log::Info("SPKampan: Nactena, ale jeste nezobrazena");
  }
  if (eng::Button* b = kampanManualneTlacitko.Get()) {
    b->Owner().SetActive(true);
    co_await eng::WaitUntil{[this] { return kampanManualneKliknuto_; }};
  }
  // Cleared only after the click. If the manager goes away during that wait, the next one reads
  // the file again instead of expecting a picture that was not requested.
  if (nactiKampan) {
    nactiKampan = false;
    kampanStahovani = web.GetImage(vybranaKampan->obrazek);
  }
  const std::shared_ptr<eng::WebRequest> obrazek = kampanStahovani.Get();
  if (obrazek) co_await std::shared_ptr<eng::AsyncOperation>(obrazek);
  // Released before the results are examined, so the returns below all leave the next menu display
  // free to try again.
  kampanBezi_ = false;
  if (!obrazek || !obrazek->Succeeded() || !obrazek->Image()) {
    eng::Log::Warning("SPKampan: Obrazek kampane nenacten " + vybranaKampan->obrazek);
    co_return;
  }
  const std::shared_ptr<eng::Texture>& textura = obrazek->Image();
  if (eng::RawImage* img = kampanObrazek.Get()) {
    const float pw = static_cast<float>(textura->Width());
    const float ph = static_cast<float>(textura->Height());
    eng::Vec2 velikost{pw, ph};
    if (const eng::CanvasScaler* s = scaler.Get()) {
      if (s->matchWidthOrHeight != 1) {
        // Fits the picture to the reference width and keeps its proportions: 1000 x 500 at a
        // reference width of 1920 becomes 1920 x 960, before kampanNasobic is applied.
        velikost.x = s->referenceResolution.x;
        velikost.y = velikost.x * ph / pw;
      } else {
        velikost.y = s->referenceResolution.x;
        velikost.x = velikost.y * pw / ph;
      }
    }
    if (auto* rect = img->Owner().GetComponent<eng::RectTransform>()) rect->SetSizeDelta(velikost * kampanNasobic);
    img->texture = textura;
  }
  PanelManager* pm = panelManager.Get();
  const PanelManager::Panely* soucasny = pm != nullptr ? pm->SoucasnyPanel() : nullptr;
  // The player may have left the menu during the waits. The campaign is then not counted as shown,
  // and the next display reuses the finished download through kampanStahovani.
  if (soucasny == nullptr || soucasny->panel.Get() != PanelKampane()) {
    eng::Log::Info("SPKampan: Neni zobrazen spravny panel");
    co_return;
  }
  pm->ZobrazPanel(panelKampan.Get());
  kampanZobrazena = true;
}

std::string SelfPromoManager::OdkazKampane() const {
  const eng::Application& app = GetWorld().App();
  if (app.platform == "Android" || app.isEditor) return vybranaKampan->odkazAndroid;
  if (app.platform == "IPhonePlayer") return vybranaKampan->odkazIos;
  return "";
}

void SelfPromoManager::ProvedKampan() {
  const std::string odkaz = OdkazKampane();
  if (odkaz.empty()) {
    eng::Log::Warning("SelfPromo Kampan: Zadny odkaz");
  } else if (GetWorld().Service<eng::UrlOpener>().Open(odkaz)) {
    if (AnalyticsManager* a = AnalyticsManager::instance.Get()) a->Udalost("Selfpromo", "Kampan", odkaz);
    eng::Log::Info("SelfPromo Kampan: Oteviram " + odkaz);
  }
  ProvedKampanZpet();
}

void SelfPromoManager::ProvedKampanZpet() {
  eng::Log::Info("Selfpromo Kampan: Kampan se uz neprovede");
  // Writes the mark that Kampan looks for, so this id is passed over in later runs as well.
  if (!idKampane->empty()) eng::Prefs(GetWorld()).SetInt(kKlicKampan + idKampane.Get(), 1);
  ZobrazMenu();
}

// Writes no mark. kampanZobrazena still blocks the campaign for the rest of this run, so it can
// return in a later one.
void SelfPromoManager::ProvedKampanPozdeji() {
  eng::Log::Info("Selfpromo Kampan: Provede se pozdeji");
  ZobrazMenu();
}

void SelfPromoManager::ProvedKampanManualne() {
  // Ends the wait in Kampan, which only then starts the picture download.
  kampanManualneKliknuto_ = true;
  if (eng::Button* b = kampanManualneTlacitko.Get()) b->Owner().SetActive(false);
}

void SelfPromoManager::ZobrazMenu() {
  if (PanelManager* pm = panelManager.Get()) pm->ZobrazPanel(PanelKampane());
}

}  // namespace tabletop
