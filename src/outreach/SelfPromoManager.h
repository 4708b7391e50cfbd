#pragma once
// SelfPromoManager: the maker's other games, in two ways.
//
// The games list ("/selfpromo/selfpromo.txt", fetched once per run): one icon per listed line,
// downloaded in parallel and placed strictly in line order under ikonkyParent (stacked
// downwards from the template's position). A line is a record of seven ";" fields: icon URL,
// title, English description, store link, two unused, platform tags ("TV": listed on
// televisions, "VR": the VR badge). The own title (nezobrazujHru, any case), a line with an
// empty store link, a line with fewer than seven fields and, on a television, a line without
// "TV" are skipped and count as done, so the lines after them still come.
//
// The campaign ("/selfpromo/kampan/kampan.txt", five fields: id, picture URL, Android and iOS
// store links, title): counted on each display of the menu panel ("kampanKdyProvest"), the
// first line not marked done ("SelfpromoKampan_" + id = 1) and not the own title is shown full
// screen over the menu panel, at most once per run; store / dismiss for good / later.
//
// Everything downloaded is untrusted: the text files are capped (kMaxBajtuTextu,
// kMaxZaznamu records), one trailing carriage return per line is dropped, titles and
// descriptions are shown as plain text (markup neutralised) with capped lengths, ids are
// capped, links are opened only as http/https (the URL opener refuses the rest) and never when
// empty, a failed download (an HTTP error included) is never parsed or shown, and a failed
// picture is logged and neither shown nor marked done.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Button;
class CanvasScaler;
class Font;
class RawImage;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
class Texture;
class Transform;
class WebRequest;
}  // namespace eng

namespace tabletop {

class PanelManager;

// One games-list record, as read (not yet neutralised for display).
struct SelfPromoHra {
  std::string ikonka;     // 0: picture URL
  std::string nazev;      // 1: title
  std::string popis;      // 2: English description
  std::string odkaz;      // 3: store link
  std::string platformy;  // 6: platform tags
};

// One campaign record.
struct SelfPromoKampan {
  std::string id;            // 0 (capped to kMaxDelkaId bytes)
  std::string obrazek;       // 1: picture URL
  std::string odkazAndroid;  // 2
  std::string odkazIos;      // 3
  std::string nazev;         // 4
};

namespace selfpromo {
inline constexpr size_t kMaxZaznamu = 50;
inline constexpr size_t kMaxBajtuTextu = 64 * 1024;
inline constexpr size_t kMaxDelkaNazvu = 64;
inline constexpr size_t kMaxDelkaPopisu = 200;
inline constexpr size_t kMaxDelkaId = 64;

// Records separated by "\n"; each loses one trailing "\r"; at most maxRadku (the rest dropped).
// Every line is a record, an empty one included (a final line feed gives an empty last record).
std::vector<std::string> Radky(const std::string& text, size_t maxRadku = kMaxZaznamu);
std::vector<std::string> Pole(const std::string& radek);
// Nothing for a line with fewer than 7 / 5 fields.
std::optional<SelfPromoHra> CtiHru(const std::string& radek);
std::optional<SelfPromoKampan> CtiKampan(const std::string& radek);
// At most maxBajtu bytes, cut at a UTF-8 character boundary.
std::string Zkrat(const std::string& text, size_t maxBajtu);
// Case-insensitive (ASCII) equality.
bool StejnyNazev(const std::string& a, const std::string& b);
}  // namespace selfpromo

class SelfPromoManager : public eng::Component {
 public:
  enum class ChovaniProvedeni { SeznamHer = 0, ZobrazWeb = 1 };
  struct DebugNastaveni {
    bool vynutKampan = false;
    bool zakazKampan = false;  // nothing reads it
  };

  static constexpr const char* kCestaSeznam = "/selfpromo/selfpromo.txt";
  static constexpr const char* kCestaKampan = "/selfpromo/kampan/kampan.txt";
  static constexpr const char* kKlicKdyProvest = "kampanKdyProvest";
  static constexpr const char* kKlicKampan = "SelfpromoKampan_";

  DebugNastaveni debug;
  ChovaniProvedeni chovaniMobilni = ChovaniProvedeni::SeznamHer;
  ChovaniProvedeni chovaniDesktop = ChovaniProvedeni::SeznamHer;
  std::string nezobrazujHru;
  std::string webAndroid;
  std::string webIphone;
  std::string webDesktop;
  std::shared_ptr<eng::Font> font;
  bool nadpisUpper = false;
  bool popisUpper = false;
  int velikostNadpisu = 30;
  int velikostPopisku = 20;
  eng::Ref<eng::SceneObject> panelZpet;
  eng::Ref<eng::SceneObject> panelZobrazeniKampaneOverride;
  eng::Ref<eng::Button> kampanManualneTlacitko;
  float kampanNasobic = 1;
  int kampanKdyProvest = 1;
  bool deaktivujKampanJazykem = false;
  eng::Ref<eng::SceneObject> panelKampan;
  eng::Ref<eng::RawImage> kampanObrazek;
  eng::Ref<eng::SceneObject> kampanDownloadAndroid;  // old store buttons; must be empty
  eng::Ref<eng::SceneObject> kampanDownloadApple;
  eng::Ref<eng::CanvasScaler> scaler;
  eng::Ref<PanelManager> panelManager;
  eng::Ref<eng::SceneObject> panelSelfpromo;
  std::vector<eng::Ref<eng::SceneObject>> schovejPriZobrazeni;
  eng::Ref<eng::SceneObject> tlacitkoHry;    // the button to the maker's games; hidden on tvOS
  eng::Ref<eng::SceneObject> sablonaIkonky;  // carries a SelfPromoIkonka
  eng::Ref<eng::Transform> ikonkyParent;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Text> textLoading;
  // Vertical gap between stacked icons, in canvas units.
  float mezeraIkonek = 10;

  // Shared by every manager of the run.
  static eng::WorldValue<std::vector<std::string>> radky;
  static eng::WorldValue<int> pocetPolozek;
  static eng::WorldValue<bool> dataNactena;
  static eng::WorldValue<std::shared_ptr<eng::WebRequest>> seznamStahovani;
  static eng::WorldValue<std::shared_ptr<eng::WebRequest>> kampanStahovani;
  static eng::WorldValue<std::string> idKampane;
  // The chosen campaign's record (its links outlive the manager that read the file).
  static eng::WorldValue<SelfPromoKampan> vybranaKampan;
  static eng::WorldValue<bool> nactiKampan;
  static eng::WorldValue<bool> kampanZobrazena;
  static eng::Instance<SelfPromoManager> instance;

  void Awake() override;

  // ---- actions bound to controls
  void Proved();
  void ProvedZpet();
  void ProvedKampan();
  void ProvedKampanZpet();
  void ProvedKampanPozdeji();
  void ProvedKampanManualne();
  void ProvedBrowser() {}

  // Records processed so far (placed or skipped) and icons placed.
  int PocetNactenychPolozek() const { return pocetNactenychPolozek_; }
  int PocetIkonek() const { return pocetIkonek_; }

 private:
  bool Dosazitelna() const;
  eng::SceneObject* PanelKampane() const;
  void NastavLoading(const std::string& text, bool zobraz);
  void ZobrazWeb();
  void ZobrazSeznamHer();
  void KampanNastav();
  void KampanZobraz();
  eng::Routine NactiData();
  eng::Routine CekejNaData();
  eng::Routine VytvorIkonku(int i, std::optional<SelfPromoHra> hra, std::shared_ptr<eng::WebRequest> obrazek);
  void UmistiIkonku(const SelfPromoHra& hra, const std::shared_ptr<eng::Texture>& obrazek);
  eng::Routine Kampan();
  void Hotovo();
  void ZobrazMenu();
  std::string OdkazKampane() const;

  int jakouIkonkuVyrabim_ = 0;
  int pocetNactenychPolozek_ = 0;
  int pocetIkonek_ = 0;
  bool nacitaniIkonekVolano_ = false;
  bool kampanManualneKliknuto_ = false;
  bool kampanBezi_ = false;
};

}  // namespace tabletop
