#pragma once
// Engine: the controller of the car-sandbox scene and its singleton. On its first frame it
// waits for the panel manager's first panel and opens "Hlavni Panel" when the introduction
// was already seen, asks the floor placer for "Podlaha" and Ovladani for a car, hides the
// prompt and the driving UI, and widens the object list when adverts are off. Every frame it
// runs the tap-to-place prompt: tracking and no car -> prompt up, driving UI hidden; a car ->
// prompt down, driving UI shown, controls hint run once, steering sensitivity applied.
//
// A scene wires: tapToPlace.dialog (the prompt) and tapToPlace.schovej (the driving UI),
// ARInstance.hlavni (placer with the "Podlaha" entry) and ARInstance.auta (the car placer),
// zobrazOvladaniPanel, citlivost (a slider with a stored default), UI.scrollView and
// premiumSchovej. Each missing reference skips its step.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tabletop {

class AR_Instance;
class GUISliderNastaveni;
class PanelManager;
class ProvedJednouManager;

class Engine : public eng::Component {
 public:
  struct DebugNastaveni {
    // Skip the introduction and open the main panel at once; forced false on the first
    // frame unless inside the editor.
    bool preskocUvod = true;
    bool load = true;  // carried; nothing reads it
  };
  struct TapToPlaceNastaveni {
    eng::Ref<eng::SceneObject> dialog;                // the tap-to-place prompt
    std::vector<eng::Ref<eng::SceneObject>> schovej;  // hidden while the prompt is up
  };
  struct ARInstanceNastaveni {
    eng::Ref<AR_Instance> hlavni;  // placer of the main content (the floor)
    eng::Ref<AR_Instance> auta;    // placer of cars
  };
  struct UINastaveni {
    eng::Ref<eng::RectTransform> scrollView;  // the object list's scroll view
  };

  DebugNastaveni debug;
  TapToPlaceNastaveni tapToPlace;
  ARInstanceNastaveni ARInstance;
  eng::Ref<ProvedJednouManager> zobrazOvladaniPanel;  // one-time controls hint
  eng::Ref<GUISliderNastaveni> citlivost;             // steering-sensitivity slider
  UINastaveni UI;
  std::vector<eng::Ref<eng::SceneObject>> premiumSchovej;  // hidden when adverts are off

  // The introduction was shown in this run / an advert reward was granted in this run.
  static eng::WorldValue<bool> uvodniZobrazen;
  static eng::WorldValue<bool> reklamaZobrazena;
  // The live controller, set on creation (null once destroyed).
  static eng::Instance<Engine> instance;

  // With a car: its horizontalni.rychlost = puvodniRychlost x the slider's stored value.
  void NastavCitlivost();
  // Advert reward: "THANK YOU!" dialog, premiumSchovej hidden, reklamaZobrazena set.
  void ReklamaOdmena();
  // Destroys the object of every chaser in the scene.
  void ZnicKulicky();
  // Passes the number of placed touch-selectable objects to the recording metadata (when the
  // recording manager exists); returns that number.
  int EPMetadata();

  // The prompt is not up.
  bool MuzuTapToPlace() const { return muzuTapToPlace_; }
  float PuvodniRychlost() const { return puvodniRychlost_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine HlavniPanel();
  void UmistiAuto();
  void NastavAktivni(const std::vector<eng::Ref<eng::SceneObject>>& objekty, bool aktivni);

  bool muzuTapToPlace_ = true;
  float puvodniRychlost_ = 0;
  eng::Ref<PanelManager> panely_;  // found by HlavniPanel
};

}  // namespace tabletop
