#pragma once
// A behaviour attached to a scene object. The world calls its callbacks at fixed points of the
// frame (see World.h for the order):
//   Awake       once, when the object is first active in the hierarchy (inside creation or
//               Instantiate; settings written by the scene builder are already in place)
//   OnEnable    each time it becomes enabled and active in the hierarchy (after Awake)
//   Start       once, before its first Update or FixedUpdate
//   FixedUpdate every physics step;  Update every frame;  LateUpdate after all Updates
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   when its destruction is carried out (only if Awake ran)
//   OnCollisionEnter / OnTriggerEnter / OnTriggerExit: after the physics step
//   OnApplicationPause / OnApplicationQuit
// Disabling a component stops its Update calls but not its routines; deactivating or
// destroying its object ends its routines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/WorldIndex.h"

namespace eng {

class SceneObject;
class Transform;
class World;
class Collider;    // defined by the physics layer
struct Collision;  // defined by the physics layer

// The per-frame methods a component type overrides: the frame loop visits a component in a
// phase only when its type has that phase's method (see PhasesOf).
enum ComponentPhase : uint8_t {
  kPhaseFixedUpdate = 1,
  kPhaseUpdate = 2,
  kPhaseLateUpdate = 4,
  kAllPhases = kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate,
};

class Component : public EngineObject {
 public:
  Component() = default;
  // Copies the settings (enabled flag and what the derived copy constructor copies); the copy
  // is not attached and has not been awoken or started.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // A component is always attached; a bare copy (inside Instantiate) has no owner yet.
  SceneObject& Owner() const {
    ENG_ASSERT(owner_ != nullptr, "Component: used before it is attached to an object");
    return *owner_;
  }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const std::string& Name() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine owned by this component: it runs at once up to its first wait. On an
  // object that is not active in the hierarchy nothing starts: an error is logged and an
  // empty handle returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  // Stops every routine of this component; from inside one of them, the current step ends
  // and it never resumes.
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // The object's layer changed / its parent changed (or an ancestor's did).
  virtual void OnLayerChanged() {}
  virtual void OnTransformParentChanged() {}

  bool Awoken() const { return awoken_; }
  bool Started() const { return started_; }
  // The per-frame methods of this component's type (ComponentPhase bits).
  uint8_t Phases() const { return phases_; }

 private:
  friend class SceneObject;
  friend class World;
  friend class WorldIndex;
  friend class RoutineScheduler;
  friend class Transform;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  // Brings the callbacks up to date with the enabled and active state (Awake, OnEnable,
  // OnDisable, routine ends); deferred while the world is creating a batch.
  void Refresh();
  void RefreshNow();

  SceneObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  const char* typeName_ = "Component";
  uint64_t sequence_ = 0;  // creation order in the world (set when attached)
  uint8_t phases_ = kAllPhases;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool listed_ = false;                       // in the world's per-phase lists: it runs (enabled, active, alive)
  bool starting_ = false;                     // in the world's list of components to start: it runs, not started
  size_t worldIndex_ = 0;                     // position in the world's component list
  WorldIndex::TypeList* typeList_ = nullptr;  // the world's list of components of this exact type
  size_t typeSlot_ = 0;                       // position in it
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

namespace detail {
// Whether T has its own FixedUpdate / Update / LateUpdate: false only when the name provably
// resolves to Component's (the member pointer's class is Component). A type that declares the
// method, or whose declaration is not accessible here, counts as having it.
using PhaseMethod = void (Component::*)();
template <class T>
constexpr bool DeclaresFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; }) return !std::is_same_v<decltype(&T::FixedUpdate), PhaseMethod>;
  else return true;
}
template <class T>
constexpr bool DeclaresUpdate() {
  if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), PhaseMethod>;
  else return true;
}
template <class T>
constexpr bool DeclaresLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), PhaseMethod>;
  else return true;
}
}  // namespace detail

// The per-frame methods the exact type T overrides (at any level between Component and T).
template <class T>
constexpr uint8_t PhasesOf() {
  static_assert(std::is_base_of_v<Component, T>, "PhasesOf needs a Component type");
  return static_cast<uint8_t>((detail::DeclaresFixedUpdate<T>() ? kPhaseFixedUpdate : 0) |
                              (detail::DeclaresUpdate<T>() ? kPhaseUpdate : 0) |
                              (detail::DeclaresLateUpdate<T>() ? kPhaseLateUpdate : 0));
}

}  // namespace eng
