/*
 * Runs a state machine per layer and hands the resulting pose time to each state's sample
 * function. Layer definitions are public data, while the running state index and time sit in
 * state_, a parallel vector that EnsureStarted must size before it is indexed. Update scales the
 * frame time and passes it to Advance, which moves time on, tries transitions against the shared
 * parameters and then samples. Play jumps to a state directly and samples at once. Every parameter
 * type is stored as a float, so the setters and getters only convert.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

// Declaring an existing name again replaces its type and puts its value back to 0.
void Animator::AddParameter(const std::string& name, AnimatorParameterType type) { params_[name] = Param{type, 0}; }

Animator::Param* Animator::FindParam(const std::string& name, const char* what) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    Log::Warning("Animator on '" + Name() + "': parameter '" + name + "' does not exist (" + what + ")");
    return nullptr;
  }
  return &it->second;
}

const Animator::Param* Animator::FindParam(const std::string& name, const char* what) const {
  // The cast is tolerable because the non-const overload changes no member; it only looks up and
  // logs.
  return const_cast<Animator*>(this)->FindParam(name, what);
}

void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = FindParam(n, "SetFloat")) p->value = v;
}
void Animator::SetInteger(const std::string& n, int v) {
  // A float holds whole numbers exactly only up to 16777216, so larger integers may come back
  // rounded.
  if (Param* p = FindParam(n, "SetInteger")) p->value = static_cast<float>(v);
}
void Animator::SetBool(const std::string& n, bool v) {
  if (Param* p = FindParam(n, "SetBool")) p->value = v ? 1.0f : 0.0f;
}
void Animator::SetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, "ResetTrigger")) p->value = 0;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = FindParam(n, "GetFloat");
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = FindParam(n, "GetInteger");
  // The cast drops the fraction, so a parameter set to 2.7 through SetFloat reads as 2 here.
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = FindParam(n, "GetBool");
  return p && p->value != 0;
}
bool Animator::GetTrigger(const std::string& n) const {
  const Param* p = FindParam(n, "GetTrigger");
  return p && p->value != 0;
}

// Returns -1 for a layer out of range as well as for an unknown name, so callers can pass an
// unchecked layer.
int Animator::StateIndex(int layer, const std::string& name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(int layer, const std::string& stateName) const { return StateIndex(layer, stateName) >= 0; }

void Animator::EnsureStarted() {
  // Matching sizes mean there is nothing to set up, which keeps this cheap enough to call from
  // every entry point.
  if (state_.size() == layers.size()) return;
  state_.resize(layers.size());
  for (size_t l = 0; l < layers.size(); ++l) {
    // When layers are added later, those already in a state keep it and their time.
    if (state_[l].state >= 0) continue;
    const AnimatorLayer& layer = layers[l];
    // A default name that matches no state gives -1, and the layer then stays idle until Play
    // picks a state.
    int idx = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                         : StateIndex(static_cast<int>(l), layer.defaultState);
    state_[l] = {idx, 0};
  }
}

void Animator::Awake() {
  EnsureStarted();
  for (size_t l = 0; l < layers.size(); ++l) Sample(static_cast<int>(l));
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  EnsureStarted();
  if (layer < 0) {
    for (size_t l = 0; l < layers.size(); ++l)
      if (HasState(static_cast<int>(l), stateName)) {
        layer = static_cast<int>(l);
        break;
      }
  }
  // If the search above found no layer, layer is still negative, so this yields -1 and ends in the
  // warning.
  int idx = StateIndex(layer, stateName);
  if (idx < 0) {
    Log::Warning("Animator on '" + Name() + "': state '" + stateName + "' not found");
    return;
  }
  LayerState& ls = state_[static_cast<size_t>(layer)];
  // Must run before ls.state is overwritten, since it compares the old state with the requested
  // one.
  if (normalizedTime < 0) normalizedTime = ls.state == idx ? ls.time : 0.0f;
  ls.state = idx;
  ls.time = normalizedTime;
  Sample(layer);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Lets a query made before Awake report the default state instead of indexing an empty state_.
  const_cast<Animator*>(this)->EnsureStarted();
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return info;
  const LayerState& ls = state_[static_cast<size_t>(layer)];
  if (ls.state < 0) return info;
  const AnimatorState& s = layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  info.name = s.name;
  info.normalizedTime = ls.time;
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

void Animator::Sample(int layer) {
  const LayerState& ls = state_[static_cast<size_t>(layer)];
  if (ls.state < 0) return;
  const AnimatorState& s = layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  if (!s.sample) return;
  // Stored time is unwrapped: at 1.5 a loop samples 0.5, while a one-shot state holds its end pose
  // at 1.
  float t = s.loop ? ls.time - std::floor(ls.time) : std::clamp(ls.time, 0.0f, 1.0f);
  s.sample(Owner(), t);
}

// All conditions must hold, and an empty list holds at once, which allows transitions driven by
// exit time alone. An undeclared parameter fails without a log. On failure triggers may be partly
// filled, so the caller uses the list only after a true result.
bool Animator::ConditionsHold(const AnimatorTransition& t, std::vector<std::string>& triggers) const {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) return false;
    const Param& p = it->second;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.value != 0; break;
      case AnimatorConditionMode::IfNot: ok = p.value == 0; break;
      case AnimatorConditionMode::Greater: ok = p.value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = p.value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = p.value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = p.value != c.threshold; break;
    }
    if (!ok) return false;
    if (p.type == AnimatorParameterType::Trigger) triggers.push_back(c.parameter);
  }
  return true;
}

void Animator::Advance(float seconds) {
  EnsureStarted();
  for (size_t l = 0; l < layers.size(); ++l) {
    LayerState& ls = state_[l];
    if (ls.state < 0) continue;
    const AnimatorLayer& layer = layers[l];
    const AnimatorState& s = layer.states[static_cast<size_t>(ls.state)];
    // Turns seconds into normalised time: 0.5 s at speed 1 in a 2 s state adds 0.25. A state with
    // length 0 never advances.
    if (s.length > 0) ls.time += seconds * s.speed / s.length;
    for (const AnimatorTransition& t : layer.transitions) {
      if (!t.from.empty() && t.from != s.name) continue;
      if (t.from.empty() && t.to == s.name) continue;  // an any-state transition never re-enters
      // Compared with unwrapped time, so an exit time of 1.5 on a loop waits for the middle of the
      // second pass.
      if (t.hasExitTime && ls.time < t.exitTime) continue;
      std::vector<std::string> used;
      if (!ConditionsHold(t, used)) continue;
      int to = StateIndex(static_cast<int>(l), t.to);
      if (to < 0) continue;
      // Triggers are cleared only once the target is known to exist, so a transition that is not
      // taken leaves them set. Parameters are shared, so later layers in this same call already
      // see them cleared.
      for (const std::string& trig : used) params_[trig].value = 0;
      ls.state = to;
      ls.time = 0;
      // At most one transition per layer is taken in a call, and list order decides which one
      // wins.
      break;
    }
    Sample(static_cast<int>(l));
  }
}

void Animator::Update() {
  const Time& time = GetWorld().GetTime();
  Advance((useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed);
}

}  // namespace eng
