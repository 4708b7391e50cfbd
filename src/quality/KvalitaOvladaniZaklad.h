#pragma once
// What both generations of the quality settings widget share (KvalitaOvladani_V2 and its first
// generation KvalitaOvladani): the level controls' actions, the resolution and antialiasing
// sliders, the refresh on enable, and the hide routine.
//
// The refresh on enable sets every control with its callbacks blocked: it never stores or
// applies anything. The level shown is the stored one clamped into 0 .. PocetStupnuGrafiky. The
// on/off toggle shows on exactly when the level is the one that switching it on sets (the
// highest), so a toggle switched on still shows on when the panel opens again.
//
// A change stores the level, applies it through the scene's KvalitaManager (a missing manager
// logs "<color=red>KvalitaManager nebyl nalezen!</color>" and the level is still stored), runs
// every quality object and material of the scene again and restarts the hide routine.
//
// The hide routine (schovej.aktivni): the objects of schovej.UI that are active are hidden,
// after schovej.cas seconds of real time and once no finger touches the screen and the left
// mouse button is up, they come back. The routine runs on a helper object of its own
// ("KvalitaOvladani Schovani", a root object of the widget's scene), not on the widget: the
// widget usually sits inside the hidden UI, and a routine stops with its inactive object. The
// helper restores the hidden objects whenever it is disabled or destroyed, so the UI never
// stays hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace eng {
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace tabletop {

class KvalitaManager;
class KvalitaMaterial;
class KvalitaObjekt;
class KvalitaObjekt_V2;

// The hide routine's host (see above).
class KvalitaSchovani : public eng::Component {
 public:
  // Hides the active objects of ui (the first capture is kept while hidden) and restarts the
  // wait of cas real seconds.
  void Spust(const std::vector<eng::Ref<eng::SceneObject>>& ui, float cas);
  bool Schovano() const { return initUI_; }
  void OnDisable() override { Obnov(); }

 private:
  eng::Routine Schovej(float cas);
  void Obnov();
  eng::RoutineHandle rutina_;
  bool initUI_ = false;
  std::vector<eng::Ref<eng::SceneObject>> zobrazeneUI_;
};

class KvalitaOvladaniZaklad : public eng::Component {
 public:
  struct Schovej {
    bool aktivni = false;
    float cas = 3;  // real seconds
    std::vector<eng::Ref<eng::SceneObject>> UI;
  };
  struct ManualniAntialiasingNastaveni {
    eng::Ref<eng::Slider> slider;  // over the stored choice 0 .. 3
    eng::Ref<eng::Text> hodnota;
    std::string postfix = "x";
  };

  void Awake() override;
  void OnEnable() override { Obnov(); }

  // The refresh on enable (also run by KvalitaManager when a level is forced).
  void Obnov();
  void ProvedTlacitkoNahoru() { ProvedTlacitko(+1); }
  void ProvedTlacitkoDolu() { ProvedTlacitko(-1); }
  void ProvedToggle();
  void ProvedSlider();
  void ProvedSliderRozliseni();
  void ProvedSliderManualniAntialiasing();

  // "" for 0, else 2^value + postfix ("2x", "4x", "8x").
  static std::string TextAA(int hodnota, const std::string& postfix);
  // The size the scene is drawn at: the screen times the render scale, "W x H".
  std::string TextRozliseni() const;
  // The stored level clamped into 0 .. PocetStupnuGrafiky (0 without a quality system).
  int ZobrazenyStupen() const;

 protected:
  // The controls of one generation.
  struct Prvky {
    eng::Text* cislo = nullptr;  // level number (button controls on)
    eng::Toggle* toggle = nullptr;
    eng::Slider* slider = nullptr;
    eng::Slider* rozliseni = nullptr;
    eng::Text* rozliseniText = nullptr;
    const ManualniAntialiasingNastaveni* aa = nullptr;
    const Schovej* schovej = nullptr;
    bool objektyV2 = true;  // the second generation also runs KvalitaObjekt_V2
  };
  virtual Prvky Ovladaci() const = 0;
  // After every level change (buttons, toggle, slider).
  virtual void PoZmeneStupne() {}

  bool muzuNastavit_ = true;
  bool muzuNastavitAA_ = true;

 private:
  void ProvedTlacitko(int zmena);
  void NajdiKomponenty();
  bool TestKvalitaManager() const;
  void OkamziteNastav();
  void ZmenaStupne();
  void ZobrazCislo();

  eng::Ref<KvalitaManager> kvalitaManager_;
  std::vector<eng::Ref<KvalitaObjekt>> kObjekty_;
  std::vector<eng::Ref<KvalitaObjekt_V2>> kObjektyV2_;
  std::vector<eng::Ref<KvalitaMaterial>> mObjekty_;
  eng::Ref<KvalitaSchovani> schovani_;
};

}  // namespace tabletop
