#pragma once
// PanelManager: switches between the screens (panels) of a scene. Exactly one registered panel
// is the current one; showing a panel activates it, deactivates every other registered panel
// and applies the panel's side settings in a fixed order (advert and banner, pause, UI
// selection and navigation sound, pointer, companion objects, callbacks). It remembers the
// current and the previous panel only, and turns the Back input (Escape - the Android back key
// arrives as Escape - or the gamepad's east / B button) into the current panel's Back action,
// unless a dialog window is open.
//
// Scene wiring: one per scene, usually on the UI root. `panely` lists every panel root (the
// object's name is the panel's name); `prvniPanel` is shown on the first frame; `audio.source`
// plays the navigation sounds; a UI EventSystem in the scene enables the selection highlight.
// Panels refer to their Back button (`escapeButton`) or method list (`escapeMetody`, a
// MetodyManager of flow/, run through the MetodaProPanely interface below).
//
// Adverts and reminders are reached through the small interfaces below, implemented by the
// advert manager (interstitial, banner) and the reminder manager of the scene; where none
// exists the step that needs it is skipped.
//
// Times: a delayed show below 0.1 s waits for the end of the frame, otherwise real seconds
// (it runs on while the game is paused). Any newer show request cancels a pending delayed one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace eng {
class AudioSource;
class Button;
class SceneObject;
class Sprite;
}  // namespace eng

namespace tabletop {

// A panel's Back action list: implemented by MetodyManager (flow/, above this folder).
class MetodaProPanely {
 public:
  virtual ~MetodaProPanely() = default;
  virtual void Proved() = 0;
};

// A multicast callback without arguments or result (callbacks run in the order added).
struct MetodaZobrazPanel {
  std::vector<std::function<void()>> volani;
  void Pridej(std::function<void()> f) {
    if (f) volani.push_back(std::move(f));
  }
  void Nastav(std::function<void()> f) {
    volani.clear();
    Pridej(std::move(f));
  }
  void Pridej(const MetodaZobrazPanel& m) { volani.insert(volani.end(), m.volani.begin(), m.volani.end()); }
  bool Prazdna() const { return volani.empty(); }
  void operator()() const {
    std::vector<std::function<void()>> kopie = volani;  // callbacks may change the list
    for (auto& f : kopie) f();
  }
};
using MetodaPauzaAktivace = MetodaZobrazPanel;
using MetodaPauzaDeaktivace = MetodaZobrazPanel;

// What the panel manager asks of the advert manager. A component that implements it is found
// in the scene by type.
class ReklamaProPanely {
 public:
  virtual ~ReklamaProPanely() = default;
  virtual bool JeReklamaZobrazena() const = 0;
  virtual void ZobrazReklamu() = 0;
  virtual void ZobrazReklamu(float zpozdeni) = 0;
};

// What the panel manager asks of the banner wrapper. Positions use the numbering of
// Panely::Reklama::BannerPosition.
class BannerProPanely {
 public:
  virtual ~BannerProPanely() = default;
  virtual void NastavPoziciBanneru(int pozice) = 0;
  virtual void ZobrazBanner() = 0;
  virtual void SchovejBanner() = 0;
};

// What the panel manager asks of the reminder manager (MuzuZobrazitPanel).
class OtravnyProPanely {
 public:
  virtual ~OtravnyProPanely() = default;
  virtual std::optional<bool> ZobrazujiOtravnyRate() const = 0;
  virtual std::optional<bool> ZobrazujiOtravnyDonate() const = 0;
};

class PanelManager : public eng::Component {
 public:
  struct Audio {
    eng::AudioClipPtr highlight;
    eng::AudioClipPtr highlightExit;
    eng::Ref<eng::AudioSource> source;
  };
  // Editor inspection switches; the running program reads none of them.
  struct DebugPM {
    struct Vypis {
      bool vybrane = false;
      bool soucasnyPanel = false;
    };
    struct TestPanel {
      bool aktivni = false;
      eng::Ref<eng::SceneObject> panel;
    };
    Vypis vypis;
    TestPanel testPanel;
  };

  struct Panely {
    enum class Pauza { Vypnuto = 0, Aktivace = 1, Deaktivace = 2 };
    struct VyberGUI {
      eng::Ref<eng::SceneObject> vyber, vyberNahradni, vyberExit, vyberExitNahradni;
    };
    // Stored with the panel for VR mode; nothing reads them.
    struct VRGUI {
      bool schovejKurzor = false;
      bool tlacitkoJeEscapeButton = false;
      std::string GUITransformace;
    };
    struct Zvuk {
      bool deaktivace = false;
      eng::AudioClipPtr vyber;
      eng::AudioClipPtr vyberExit;
    };
    struct Reklama {
      enum class BannerNastaveni { Vypnuto = 0, Zobraz = 1, Schovej = 2 };
      enum class BannerPosition {
        TOP_LEFT = 0,
        TOP_CENTER = 1,
        TOP_RIGHT = 2,
        BOTTOM_LEFT = 3,
        BOTTOM_CENTER = 4,
        BOTTOM_RIGHT = 5,
        CENTER = 6
      };
      bool aktivni = false;
      float cas = 0;  // seconds of delay; 0 = now
      BannerNastaveni banner = BannerNastaveni::Vypnuto;
      BannerPosition bannerPozice = BannerPosition::TOP_LEFT;
    };
    struct ZobrazSchovej {
      bool ostatniSchovej = false;
      std::vector<eng::Ref<eng::SceneObject>> zobraz;
      std::vector<eng::Ref<eng::SceneObject>> schovej;
    };

    eng::Ref<eng::SceneObject> panel;
    std::string popis;
    eng::Color barva{1, 1, 1, 1};
    std::shared_ptr<eng::Sprite> ikonka;
    Pauza pauza = Pauza::Vypnuto;
    bool schovejKurzor = false;
    eng::Ref<eng::Button> escapeButton;
    eng::Ref<eng::Component> escapeMetody;  // a component implementing MetodaProPanely
    VyberGUI GUIVyber;
    Zvuk zvuk;
    Reklama reklamaZobrazeni;
    VRGUI VR;
    ZobrazSchovej zobrazSchovej;
    eng::EventList<> metody;
    bool muzuEscape = true;
    MetodaZobrazPanel metodaZobrazPanel;
    bool zobrazeno = true;  // not read

    // The panel's name: its root object's name (empty when unset).
    std::string JmenoPanelu() const;
    bool MuzuEscape() const { return muzuEscape; }
    void SetMuzuEscape(bool v) { muzuEscape = v; }
  };

  DebugPM debug;
  eng::Ref<eng::SceneObject> prvniPanel;
  std::vector<Panely> panely;
  Audio audio;
  MetodaPauzaAktivace metodaPauzaAktivace;
  MetodaPauzaDeaktivace metodaPauzaDeaktivace;

  static eng::Instance<PanelManager> instance;

  // ---- show requests
  void ZobrazPanel(eng::SceneObject* jakyPanel);
  void ZobrazPanel(eng::SceneObject* jakyPanel, float zaJakDlouhoZobrazit);
  void ZobrazPanel(const std::string& jakyPanel);
  void ZobrazPanel(const std::string& jakyPanel, float zaJakDlouhoZobrazit);
  void ZobrazPanelExit(eng::SceneObject* jakyPanel);
  void ZobrazPanelExit(eng::SceneObject* jakyPanel, float zaJakDlouhoZobrazit);
  void ZobrazSubPanel(eng::SceneObject* jakyPanel, eng::SceneObject* subPanel);
  void ZobrazSubPanel(eng::SceneObject* jakyPanel, const std::string& subPanel);
  void ZobrazMinulyPanel(bool highlightExit);
  // The Back action.
  void ZobrazEscapePanel();
  void ZobrazPrvniPanel(bool vynut);
  // Deactivates every registered panel root; current and previous stay.
  void SchovejPanely();

  // ---- queries and settings
  // The current / previous entry, or nullptr.
  Panely* VratSoucasnyPanel() { return Polozka(soucasny_); }
  Panely* SoucasnyPanel() { return Polozka(soucasny_); }
  Panely* MinulyPanel() { return Polozka(minuly_); }
  eng::SceneObject* NajdiPanelPodleJmena(const std::string& jmenoPanelu);
  void NastavEscapePanel(const std::string& jmenoPanelu, bool stav);
  void NastavMetoduPriZobrazeni(const MetodaZobrazPanel& metoda, bool pridejMetodu);
  void NastavMetoduPriZobrazeni(eng::SceneObject* panel, const MetodaZobrazPanel& metoda, bool pridejMetodu);
  void NastavMetoduPriZobrazeni(const std::string& jmenoPanelu, const MetodaZobrazPanel& metoda, bool pridejMetodu);
  // Moves the UI selection to the panel's button (see the source for the fallbacks).
  void HighlightTlacitka(const Panely& panel, bool exitHighlight);

  bool MuzuZobrazitPanel() const;
  std::optional<bool> PrvniPanelZobrazen() const { return prvniPanelZobrazen_; }
  void SetPrvniPanelZobrazen(std::optional<bool> v) { prvniPanelZobrazen_ = v; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Panely* Polozka(int i) {
    return i >= 0 && i < static_cast<int>(panely.size()) ? &panely[static_cast<size_t>(i)] : nullptr;
  }
  void ProvedZobrazeniPanelu(eng::SceneObject* jakyPanel, bool zvuk, bool highlightExit);
  eng::Routine ProvedZobrazeniPaneluCekej(eng::Ref<eng::SceneObject> jakyPanel, float zaJakDlouhoZobrazit,
                                          bool highlightExit);
  void PrehrejZvukPanelu(bool zvuk, const eng::AudioClipPtr& global, const eng::AudioClipPtr& local);
  static bool NahradniTlacitko(const eng::SceneObject* tlacitko);
  void Vyber(eng::SceneObject* objekt);

  std::optional<bool> prvniPanelZobrazen_;
  int soucasny_ = -1;
  int minuly_ = -1;
  // A first-panel show that arrived while an advert was on screen, repeated when it ends.
  struct OdlozenyPrvniPanel {
    eng::Ref<eng::SceneObject> panel;
    bool zvuk = false;
    bool highlightExit = false;
    bool ceka = false;
  };
  OdlozenyPrvniPanel odlozeny_;
};

}  // namespace tabletop
