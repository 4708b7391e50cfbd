#pragma once
// KonfigurujJoystickyNastaveni: the control type of the whole run (touch or key control) and
// the input-device probes the rest of the program asks ("was a key pressed", "is the screen
// touched").
//
// The type starts undetermined; NastavPodlePlatformy() (from the system manager's first frame)
// picks the platform default and starts a watch that, every frame while the scene has a
// KonfigurujJoysticky, switches to touch control at a touch and to key control at a key or
// gamepad press (Escape, the system back key, does not count). Every change goes through
// SetOvladani and is applied to the scene's interface at once. After every scene load the
// current type is applied to the new scene's KonfigurujJoysticky.
//
// The probes are static and read the frame's input snapshot of the given world; they answer
// false for a device that is absent. The touch probes read the tracked-touch list, whose
// reference-counted switch this component holds on while it is enabled.
//
// Scene wiring: on the persistent system object (it keeps its object across scene loads).
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"

namespace eng {
class Scene;
enum class LoadSceneMode;
}  // namespace eng

namespace tabletop {

class KonfigurujJoystickyNastaveni : public eng::Component {
 public:
  enum class TypOvladani { Nezjisteno = 0, Dotykove = 1, Tlacitkove = 2 };
  struct DefaultniOvladaniNastaveni {
    TypOvladani desktop = TypOvladani::Tlacitkove;
    TypOvladani TV = TypOvladani::Tlacitkove;
    TypOvladani ostatni = TypOvladani::Dotykove;
  };

  DefaultniOvladaniNastaveni defaultniOvladani;

  static eng::Instance<KonfigurujJoystickyNastaveni> instance;

  TypOvladani Ovladani() const { return typOvladani_; }
  // Stores the type and, when the scene has a KonfigurujJoysticky, applies it (NastavHighlight).
  void SetOvladani(TypOvladani typ);
  void SetPouzivamGamepad(bool v) { pouzivamGamepad_ = v; }

  // The current instance's type; false without an instance.
  static bool MamDotykoveOvladani();
  static bool MamTlacitkoveOvladani();
  static bool PouzivamGamepad();
  static bool PouzivamGamepadVRKlasicky() { return false; }
  static bool PouzivamGamepadVRUkazani() { return false; }

  // Picks the platform default and (re)starts the watch.
  void NastavPodlePlatformy();

  // ---- input-device probes (this frame's snapshot)
  static bool MamPripojenyGamepad(eng::World& world);
  // Keyboard any-key pressed this frame, else a gamepad control held now.
  static bool TestStiskuTlacitka(eng::World& world);
  static bool TestDotyku(eng::World& world);
  static bool TestDotykuBegan(eng::World& world);
  static bool TestDotykuEnded(eng::World& world);
  static bool TestMysi(eng::World& world);
  // A button, d-pad or shoulder of the current gamepad held, or a stick / trigger past 0.5.
  static bool TestStiskuGamepadu(eng::World& world);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Routine Sledovani();
  void PoNacteniSceny();

  bool hlaskaNalezeniJoysticku_ = false;  // reserved
  TypOvladani typOvladani_ = TypOvladani::Nezjisteno;
  bool pouzivamGamepad_ = false;
  bool sledujiDotyky_ = false;
  eng::EventList<eng::Scene&, eng::LoadSceneMode>::ListenerId nacteniId_ = 0;
};

}  // namespace tabletop
