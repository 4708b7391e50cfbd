#pragma once
// Ovladani: the only source of the car's driving inputs, and the car-level actions bound to
// UI buttons. The player drives with one of two control sets, remembered under "Ovladani":
// two sliders (steering `strany` and throttle `dopredu`, both -1..1) or buttons (throttle,
// reverse, left, right, brake). Every frame the slider values go into the live car
// (AutoManager::instance); button handlers write it directly. While AR does not track (or
// there is no AR session controller) the car's rigid body is kinematic: it hangs frozen.
//
// A released slider glides back to 0 at 6 units per second; the throttle can instead be
// pinned (cruise) by the pin toggle: a pinned throttle released below 0.2 snaps to 0, any
// other value stays.
//
// Actions: the camera views (driver "KameraRidic", rear "KameraZadni", free AR view),
// ResetAuto (the car stands on what the AR camera looks at, its back to the camera; on the
// placed floor, tagged "Podlaha", it lands inside the floor's edge, clear of its rim),
// ZnicAuto and NoveAuto (asks the session controller's car placer for the car named by the
// stored "Auto").
//
// A car that falls below the top of the placed floor by more than its own height is put
// back on the floor as a reset puts it, and the player is told so (podlaha.padZprava).
//
// A scene wires: ovladaniSlider and ovladaniTlacitka (the two control sets), strany and
// dopredu (the sliders; their pointer-down / pointer-up events to NastavHorizontalni /
// VraceniHorizontalni and NastavVertikalni / VraceniVertikalni), togglePin (the pin toggle,
// its change to NastavTogglePinCache), and each button's press and release to the handlers.
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class SceneObject;
class Slider;
}  // namespace eng

namespace tabletop {

class GUIToggleNastaveni;
class GUILokalizaceText;

class Ovladani : public eng::Component {
 public:
  enum class OvladaniTyp { Tlacitka = 0, Slider = 1 };

  static constexpr const char* KlicOvladani = "Ovladani";
  static constexpr const char* KlicAuto = "Auto";

  eng::Ref<eng::SceneObject> ovladaniSlider;
  eng::Ref<eng::SceneObject> ovladaniTlacitka;
  eng::Ref<eng::Slider> strany;   // steering, -1..1
  eng::Ref<eng::Slider> dopredu;  // throttle, -1..1
  float rychlostPlyn = 20;        // carried; nothing reads it
  float rychlostStrany = 20;      // carried; nothing reads it
  eng::Ref<GUIToggleNastaveni> togglePin;

  // The placed floor (the object tagged "Podlaha" with a box collider whose top face is the
  // driving surface): where a reset lands and what a falling car is brought back to.
  struct PodlahaNastaveni {
    float okraj = 0.03f;     // metres kept between the car and the floor's edge (its rim)
    bool hlidejPad = true;   // put a car that fell off the floor back on it
    float zpravaCas = 2.5f;  // seconds the fall message shows
    // Translations of the fall message; "The car fell off - back on the floor" without.
    eng::Ref<GUILokalizaceText> padZprava;
  };
  PodlahaNastaveni podlaha;

  // The live component, set on creation (null once destroyed).
  static eng::Instance<Ovladani> instance;

  OvladaniTyp Typ() const { return ovladaniTyp_; }
  bool TogglePinCache() const { return togglePinCache_; }

  // Stores the control set under "Ovladani", makes it current and shows its controls.
  void NastavOvladani(int ovladani);
  // Re-reads the pin toggle's stored value (false without a toggle).
  void NastavTogglePinCache();

  // Buttons set; each does nothing without a car.
  void PlynZmackni();
  void PlynPust();
  void DozaduZmackni();
  void DolevaZmackni();
  void DopravaZmackni();
  void StranaPust();
  void BrzdaZmackni();
  void BrzdaPust();

  // Sliders set: grab stops a glide; release starts one (or, pinned throttle, snaps / keeps).
  void NastavHorizontalni();
  void VraceniHorizontalni();
  void NastavVertikalni();
  void VraceniVertikalni();

  // Views; each ends by opening "Hlavni Panel".
  void PohledRidice();
  void PohledZadni();
  void PohledAR();

  // Stands the car on the first surface the AR camera looks at (retried every frame until the
  // view hits something other than the car), with its back to the camera. With a placed floor
  // the car lands where the view meets the floor's top (retried while the view does not go
  // down to it), moved in from the edge so that the whole car stands inside the rim.
  void ResetAuto();
  // Destroys every object tagged "Player".
  void ZnicAuto();
  // Asks the car placer to place the car named by "Auto" (default "Auto").
  void NoveAuto();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine NavratDoStredu(eng::Ref<eng::Slider> slider);
  eng::Routine ResetRoutine();
  // Puts the car at a reset pose; false while the view gives none (nothing aimed at).
  bool PolozAuto(eng::SceneObject& player, bool iBezZamereni);
  void HlidejPad(eng::SceneObject& player);
  void ZobrazOvladani();
  void NastavKamery(bool ridic, bool zadni);
  void OtevriHlavniPanel();

  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    eng::RoutineHandle navratStrany;
    eng::RoutineHandle navratDopredu;
    eng::RoutineHandle reset;
  } run_;
  bool togglePinCache_ = false;
  bool drziVertikalni_ = false;  // a finger is on the throttle slider (pointer down, not up yet)
  OvladaniTyp ovladaniTyp_ = OvladaniTyp::Tlacitka;
};

}  // namespace tabletop
