#pragma once
// An event list: listeners wired in the scene (a target object and what to call on it) and
// listeners added at run time. Invoke calls the scene-bound ones first, in the order they were
// bound, then the run-time ones, over a copy of the lists, so listeners may add or remove
// listeners while being called. A scene-bound listener whose target has been destroyed is
// skipped. Copying an event list as part of a template copy re-points scene-bound targets
// that lie inside the copied tree.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace eng {

template <class... Args>
class EventList {
 public:
  using ListenerId = uint64_t;

  // Binds a listener in the scene: fn is called with the target while the target lives.
  template <class T, class F>
  void Bind(T* target, F fn) {
    scene_.push_back(SceneListener{Ref<EngineObject>(static_cast<EngineObject*>(target)),
                                   [fn](EngineObject& o, Args... args) { fn(static_cast<T&>(o), args...); }});
  }
  // Binds a member function of target.
  template <class T>
  void BindMethod(T* target, void (T::*method)(Args...)) {
    Bind(target, [method](T& t, Args... args) { (t.*method)(args...); });
  }
  int SceneListenerCount() const { return static_cast<int>(scene_.size()); }

  ListenerId AddListener(std::function<void(Args...)> fn) {
    ListenerId id = ++nextId_;
    runtime_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const RuntimeListener& l) { return l.id == id; });
  }
  // Removes the run-time listeners; scene-bound ones stay, as in the scene.
  void RemoveAllListeners() { runtime_.clear(); }
  int RuntimeListenerCount() const { return static_cast<int>(runtime_.size()); }

  void Invoke(Args... args) const {
    std::vector<SceneListener> scene = scene_;
    for (const auto& l : scene) {
      if (EngineObject* target = l.target.Get()) l.call(*target, args...);
    }
    std::vector<RuntimeListener> runtime = runtime_;
    for (const auto& l : runtime) l.fn(args...);
  }

 private:
  struct SceneListener {
    Ref<EngineObject> target;
    std::function<void(EngineObject&, Args...)> call;
  };
  struct RuntimeListener {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  std::vector<SceneListener> scene_;
  std::vector<RuntimeListener> runtime_;
  ListenerId nextId_ = 0;
};

}  // namespace eng
