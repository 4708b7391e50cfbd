#pragma once
// GUIAnimator: an intro sequence. On creation it stops the animation state machines found on
// the objects of every timed group (speed 0); each time it is enabled every group starts
// playing (speed `rychlostAnimace`) once `cas` + `casOffset` real seconds have passed, so the
// intro runs while the game is paused. With `interakciNaKonec.aktivni` a key or gamepad
// button pressed, or a touch that began, before the first group starts jumps to the end
// (SkocNaKonec): every state machine shows the final pose of its current state, the listed
// GUIAnimaceZobrazeni settle their end state, and "GUIAnimator: Skacu na konec" is logged.
// The first group that starts ends the chance to skip. Disabling freezes the state machines.
//
// Scene wiring: groups and the skip list are scene content.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace tabletop {

class GUIAnimaceZobrazeni;

class GUIAnimator : public eng::Component {
 public:
  struct InterakciNaKonec {
    bool aktivni = false;
    std::vector<eng::Ref<tabletop::GUIAnimaceZobrazeni>> GUIAnimaceZobrazeni;
  };
  struct GUICasyNastaveni {
    std::vector<eng::Ref<eng::SceneObject>> GUI;
    float cas = 0;  // real seconds after enabling
    float rychlostAnimace = 1;
    // The state machines found on the GUI objects on creation.
    const std::vector<eng::Ref<eng::Animator>>& Animator() const { return animatory; }
    std::vector<eng::Ref<eng::Animator>> animatory;
  };

  InterakciNaKonec interakciNaKonec;
  float casOffset = 0;
  std::vector<GUICasyNastaveni> GUICasy;

  void SkocNaKonec();
  // The skip watch is still waiting for an interaction.
  bool MuzuPreskocit() const { return interakce_.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Skupina(size_t index);
  eng::Routine SledujInterakci();
  void ZastavVse();

  eng::RoutineHandle interakce_;
};

}  // namespace tabletop
