#pragma once
// An animation state machine: named states on layers, parameters (float, int, bool, trigger)
// and transitions between states. Each frame (Update, scaled time x speed) the current state
// of every layer advances; a state with a sample function applies its pose to the object
// (sample(owner, normalisedTime)). Transitions are checked after advancing: the first whose
// conditions hold (and whose exit time has passed, when it has one) switches state; the
// triggers it tested are consumed.
//
// Misuse that can be recovered from is logged and survived: an unknown state name in Play
// logs a warning and changes nothing; an unknown parameter name logs a warning, writes
// nothing and reads as 0 / false.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class SceneObject;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  // Source state name; empty means from any state.
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source state's normalised time reaches it.
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorState {
  std::string name;
  // Seconds for normalised time 0 -> 1 at speed 1.
  float length = 1;
  bool loop = false;
  float speed = 1;
  // Applies the pose of this state at normalised time t (loops wrap t into [0, 1); one-shot
  // states clamp it to [0, 1]). Optional.
  std::function<void(SceneObject& owner, float t)> sample;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // The default state (first state when empty).
  std::string defaultState;
};

// What GetCurrentAnimatorStateInfo reports.
struct AnimatorStateInfo {
  std::string name;
  // Grows past 1 for looping states (1.5 = half-way through the second loop).
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  std::vector<AnimatorLayer> layers;
  float speed = 1;
  bool useUnscaledTime = false;

  // Declares a parameter (its value starts at 0 / false).
  void AddParameter(const std::string& name, AnimatorParameterType type);
  bool HasParameter(const std::string& name) const { return params_.count(name) != 0; }

  void SetFloat(const std::string& name, float v);
  void SetInteger(const std::string& name, int v);
  void SetBool(const std::string& name, bool v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  // True while a trigger is set and not yet consumed.
  bool GetTrigger(const std::string& name) const;

  // Switches layer's state to stateName at normalisedTime (a negative time keeps the
  // current normalised time when the state is the current one, else starts at 0) and applies
  // its pose at once. layer -1 means the first layer that has the state.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1);
  bool HasState(int layer, const std::string& stateName) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // Advances every layer by seconds (what Update does with the frame time x speed).
  void Advance(float seconds);

  void Awake() override;
  void Update() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float value = 0;
  };
  struct LayerState {
    int state = -1;
    float time = 0;  // normalised, unwrapped
  };
  Param* FindParam(const std::string& name, const char* what);
  const Param* FindParam(const std::string& name, const char* what) const;
  int StateIndex(int layer, const std::string& name) const;
  void EnsureStarted();
  void Sample(int layer);
  bool ConditionsHold(const AnimatorTransition& t, std::vector<std::string>& triggers) const;

  std::map<std::string, Param> params_;
  std::vector<LayerState> state_;
};

}  // namespace eng
