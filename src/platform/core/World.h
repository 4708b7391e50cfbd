#pragma once
// The world: every scene, object, component and routine, and the frame loop. One Step is one
// frame, in this order:
//   1. queued scene loads are carried out (single loads replace every scene but survivors)
//   2. services' OnBeginFrame (the input snapshot: stable for the whole frame)
//   3. fixed steps while the accumulator allows: FixedUpdate, then services' OnFixedStep
//      (the physics step and its contact and trigger callbacks)
//   4. Start for components not yet started, then Update; services' OnUpdate
//   5. routines waiting for the next frame, seconds, a condition, a routine or an operation
//   6. LateUpdate; services' OnLateUpdate
//   7. services' OnRender
//   8. routines waiting for the end of the frame; services' OnEndOfFrame
//   9. deferred destroys are carried out (every Ref to them reads null from here on)
// Everything runs on the thread that calls Step.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"

namespace eng {

// A world-wide facility (input, physics, navigation, audio, ...) created on first use through
// World::Service<T>() and destroyed with the world. Hooks run in Order(), then creation order.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual int Order() const { return 0; }
  virtual void OnBeginFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
};

class World {
 public:
  // The seed seeds this world's own random source (GetRandom).
  explicit World(uint32_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame of realDeltaSeconds of real time (scaled by the time scale for game time).
  void Step(float realDeltaSeconds);

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  SceneManager& Scenes() { return scenes_; }
  Application& App() { return app_; }
  RoutineScheduler& Routines() { return routines_; }
  Random& GetRandom() { return random_; }
  // The game state this world owns (see Instance.h): every Instance<T> and WorldValue<T>.
  WorldState& State() { return state_; }

  // The world that per-world statics resolve through on this thread: the innermost world whose
  // Step, component callbacks or teardown are running (or that a Scope entered), else the
  // most recently created world still alive; nullptr when none is.
  static World* Current();
  // Makes a world current for a block (a test or runner holding two worlds).
  class Scope {
   public:
    explicit Scope(World& w);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Creates an empty active object under parent, or at the root of the scene being built,
  // else of the active scene (a scene named "Untitled" is made when none is loaded).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  // Deep copy of a template object: its children, every component's settings (through their
  // copy constructors) and the references inside the copied tree re-pointed at the copy. The
  // copy is named template name + "(Clone)" and its Awake and OnEnable run before this
  // returns. Without a pose the copy takes the template's world pose (its local pose when a
  // parent is given).
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // Copies the component's object and returns the copy's matching component.
  template <class T>
  T& Instantiate(const T& component, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  template <class T>
  T& Instantiate(const T& component, SceneObject* parent = nullptr);

  // Deferred destroy: the object stays usable and findable for the rest of the frame and is
  // gone at step 9, with its children. Safe to call more than once.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys now (for scene unloading and teardown); never call while the object's own
  // callbacks run.
  void DestroyImmediate(SceneObject* object);

  // Finds among objects active in the hierarchy, in creation order. Find takes a name or a
  // path "root/child/grandchild". Tag and type lookups read an index (WorldIndex.h) kept up
  // to date as objects are tagged and components attached: their cost follows the number of
  // matches, not the number of objects ("Untagged" is the exception: it walks every object).
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every live object in creation order (inactive ones included).
  std::vector<SceneObject*> AllObjects() const;

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // While a batch is open, creation and enable callbacks wait; closing it runs them in
  // creation order. Scene builders run inside one.
  class Batch {
   public:
    explicit Batch(World& w);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

  // The scene whose builder is running (objects created now go there), else nullptr.
  Scene* BuildingScene() const { return building_; }
  int ComponentCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  friend class Application;
  friend class Transform;

  void Register(SceneObject* o) {
    o->worldIndex_ = objects_.size();
    objects_.push_back(o);
  }
  void Register(Component* c) {
    c->worldIndex_ = components_.size();
    c->sequence_ = nextSequence_++;
    components_.push_back(c);
    index_.Add(*c);
    Relist(*c);
  }
  // Components of the queried type in creation order (firstOnly: at most one).
  void CollectOfType(const std::type_info& queried, WorldIndex::Caster caster, bool includeInactive, bool firstOnly,
                     std::vector<Component*>& out) const;
  bool Registered(const SceneObject& o) const {
    return o.worldIndex_ < objects_.size() && objects_[o.worldIndex_] == &o;
  }
  void Unregister(SceneObject* o);
  void Unregister(Component* c);
  bool Batching() const { return !pending_.empty(); }
  void DeferRefresh(Component* c) { pending_.back().push_back(Ref<Component>(c)); }
  void RunPending(std::vector<Ref<Component>>& list);
  void EnsureStarted(Component* c);
  void CarryOutDestroys();
  void DestroyTree(SceneObject* o);
  void Compact();
  // Component::IsActiveAndEnabled, visible to the compiler in the frame loop's passes.
  static bool Runs(const Component& c);

  // The frame loop's lists: components that run, in creation order, one list per per-frame
  // method (only components whose type has the method) and one of those not started yet.
  // Entries are taken out by clearing them (a hole keeps its sequence, so the list stays
  // sorted and a component listed again takes its old place); holes are closed by Compact.
  // While a pass walks a list, `next` is the entry it visits next: an entry inserted before it
  // moves it on, so the pass neither repeats an entry nor misses one placed after it.
  struct PhaseEntry {
    uint64_t sequence;
    Component* component;  // nullptr: a hole
  };
  struct PhaseList {
    std::vector<PhaseEntry> entries;
    size_t next = 0;
    bool holes = false;
  };
  // Brings c's entries up to date with whether it runs (and is started); called wherever
  // its enabled flag, its object's activity in the hierarchy or its destruction changes.
  void Relist(Component& c);
  void Place(PhaseList& list, Component& c, bool listed);
  static void CompactList(PhaseList& list);
  // The next component of a walked list (nullptr at its end), moving `next` past it.
  static Component* NextOf(PhaseList& list);
  void FixedUpdatePass();
  void StartPass();
  void UpdatePass(PhaseList& list, void (Component::*call)());
  std::unique_ptr<SceneObject> Detach(SceneObject* o);
  void AttachRoot(std::unique_ptr<SceneObject> o, Scene& scene);
  Scene& TargetScene();
  SceneObject& CopyTree(const SceneObject& src, SceneObject* parent, class CopyContext& ctx);
  // The deep copy named "(Clone)", references re-pointed; the caller holds the creation batch.
  SceneObject& CopyOf(const SceneObject& original, SceneObject* parent);
  // The component's position among its object's components (asserts it is there).
  static size_t ComponentIndex(const Component& component);
  template <class T>
  static T& CopiedComponent(SceneObject& copy, size_t index);
  void ForEachService(void (WorldService::*hook)());

  WorldState state_;  // first: destroyed last, after every component's OnDestroy
  WorldIndex index_;  // outlives every object and component it lists
  Random random_;
  Time time_;
  double accumulator_ = 0;
  Application app_{*this};
  SceneManager scenes_{*this};
  RoutineScheduler routines_{*this};
  std::vector<SceneObject*> objects_;   // creation order; null once destroyed
  std::vector<Component*> components_;  // creation order; null once destroyed
  bool holes_ = false;                  // a null in objects_ or components_ (Compact closes them)
  uint64_t nextSequence_ = 0;           // creation order of components
  PhaseList starting_, fixedUpdate_, update_, lateUpdate_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::vector<Ref<Component>>> pending_;
  std::vector<std::vector<Ref<Component>>> spareBatches_;  // emptied lists of closed batches, kept for their room
  Scene* building_ = nullptr;
  bool tearingDown_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
};

// ---- templates ---------------------------------------------------------------------------

template <class T>
T& World::Instantiate(const T& component, Vec3 position, Quat rotation, SceneObject* parent) {
  const size_t index = ComponentIndex(component);
  SceneObject& copy = Instantiate(component.Owner(), position, rotation, parent);
  return CopiedComponent<T>(copy, index);
}

template <class T>
T& World::Instantiate(const T& component, SceneObject* parent) {
  const size_t index = ComponentIndex(component);
  SceneObject& copy = Instantiate(component.Owner(), parent);
  return CopiedComponent<T>(copy, index);
}

template <class T>
T& World::CopiedComponent(SceneObject& copy, size_t index) {
  // Every component of the template is copied in order, so the copy's slot is the same one
  // unless the component could not be copied (it has no copy constructor).
  ENG_ASSERT(index < copy.Components().size() && dynamic_cast<T*>(copy.Components()[index].get()) != nullptr,
             "Instantiate(component): the component has no copy in the copied object (is it copyable?)");
  return static_cast<T&>(*copy.Components()[index]);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  std::vector<Component*> found;
  CollectOfType(
      typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, true, found);
  return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<Component*> found;
  CollectOfType(
      typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, false, found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <class T>
T& World::Service() {
  static_assert(std::is_base_of_v<WorldService, T>, "services derive from WorldService");
  auto it = services_.find(std::type_index(typeid(T)));
  if (it != services_.end()) return static_cast<T&>(*it->second);
  auto s = std::make_unique<T>(*this);
  T& ref = *s;
  services_.emplace(std::type_index(typeid(T)), std::move(s));
  serviceOrder_.push_back(&ref);
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](WorldService* a, WorldService* b) { return a->Order() < b->Order(); });
  return ref;
}

template <class T>
T* World::FindService() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace eng
