#pragma once
// Game state that belongs to one world: the "one per world" handles (`static Instance<T>
// instance;`) and flags or tables (`static WorldValue<bool> shown;`) that components declare
// as static members. The static object is only a key: its value lives in the registry of a
// World (WorldState), so a world starts with every handle empty and every value at its
// initial value, and two worlds in one process never see each other's.
//
// Which world: an assignment from a component goes to that component's world; every other
// access goes to World::Current() (the world whose frame, callbacks or teardown are running,
// else the one created last that is still alive; see World.h). Reading a handle with no world
// alive gives null; writing a value, or reading one, with no world alive asserts.
//
// Declaring one (header, then source):
//   static eng::Instance<AutoManager> instance;            eng::Instance<AutoManager> AutoManager::instance;
//   static eng::WorldValue<bool> shown;                     eng::WorldValue<bool> Engine::shown{false};
// Use sites read as with a Ref<T> (instance = this; instance.Get(); instance->x; if (instance))
// and as with a plain value (shown = true; if (shown); table[key]; table->clear()).
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/Ref.h"

namespace eng {

class World;
class Component;

// The registry: one slot per static key, made on first use. Owned by the World and destroyed
// after its scenes (components' OnDestroy can still read it).
class WorldState {
 public:
  WorldState() = default;
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // The slot for key, made from initial on first use.
  template <class T>
  T& Slot(const void* key, const T& initial) {
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(key, std::make_unique<Holder<T>>(initial)).first;
    return static_cast<Holder<T>&>(*it->second).value;
  }
  // The slot for key, or nullptr when it was never made.
  template <class T>
  T* Find(const void* key) {
    auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &static_cast<Holder<T>&>(*it->second).value;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(const T& v) : value(v) {}
    T value;
  };
  std::unordered_map<const void*, std::unique_ptr<HolderBase>> slots_;
};

namespace detail {
// The current world's registry, or nullptr when no world is alive on this thread.
WorldState* CurrentWorldState();
// The registry of the world the component belongs to.
WorldState& WorldStateOf(const Component& component);
}  // namespace detail

// A per-world handle to the one component of type T: set on creation (instance = this), null
// once that component is destroyed or in a world that never set it.
template <class T>
class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  T* Get() const {
    WorldState* state = detail::CurrentWorldState();
    if (state == nullptr) return nullptr;
    const RefBase* slot = state->Find<RefBase>(this);
    return slot ? static_cast<T*>(slot->GetBase()) : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    ENG_ASSERT(p != nullptr, "Instance<T>: dereferenced while this world has none (test it first)");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Ref<T>() const { return Ref<T>(Get()); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // Sets the handle in p's own world (clears it in the current world for nullptr).
  Instance& operator=(T* p) {
    if (p == nullptr) return Clear();
    detail::WorldStateOf(*p).template Slot<RefBase>(this, RefBase()) = RefBase(static_cast<const EngineObject*>(p));
    return *this;
  }
  Instance& operator=(const Ref<T>& r) { return operator=(r.Get()); }
  Instance& operator=(std::nullptr_t) { return Clear(); }

 private:
  Instance& Clear() {
    if (WorldState* state = detail::CurrentWorldState())
      if (RefBase* slot = state->Find<RefBase>(this)) slot->Reset();
    return *this;
  }
};

// A per-world value with an initial value: a flag, a choice, a table kept for one run.
template <class T>
class WorldValue {
 public:
  WorldValue() = default;
  explicit WorldValue(T initial) : initial_(std::move(initial)) {}
  WorldValue(const WorldValue&) = delete;
  WorldValue& operator=(const WorldValue&) = delete;

  // The current world's value (made from the initial value on first use).
  T& Get() const {
    WorldState* state = detail::CurrentWorldState();
    ENG_ASSERT(state != nullptr, "WorldValue: used with no world alive on this thread");
    return state->Slot<T>(this, initial_);
  }
  operator T&() const { return Get(); }
  T* operator->() const { return &Get(); }
  template <class K>
  decltype(auto) operator[](K&& key) const {
    return Get()[std::forward<K>(key)];
  }
  WorldValue& operator=(T value) {
    Get() = std::move(value);
    return *this;
  }
  const T& Initial() const { return initial_; }

 private:
  T initial_{};
};

}  // namespace eng
