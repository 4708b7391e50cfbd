#pragma once
// Delivering an event to the handlers of one object, or of the first object up the hierarchy
// that has one. Handlers are the components that implement the handler interface H and are
// active and enabled. The component list is copied before the calls, so handlers may add or
// remove components.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace eng {

template <class H>
std::vector<H*> EventHandlersOf(const SceneObject& object) {
  std::vector<H*> out;
  if (!object.ActiveInHierarchy()) return out;
  for (const auto& c : object.Components()) {
    if (!c->Alive() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  }
  return out;
}

template <class H>
bool HasEventHandler(const SceneObject& object) {
  return !EventHandlersOf<H>(object).empty();
}

// The first object at or above start with a handler of kind H, or nullptr.
template <class H>
SceneObject* FindEventHandler(SceneObject* start) {
  for (SceneObject* o = start; o != nullptr; o = o->Parent())
    if (HasEventHandler<H>(*o)) return o;
  return nullptr;
}

// Calls fn(handler) on every handler of kind H on object; true when there was one.
template <class H, class F>
bool ExecuteEvent(SceneObject* object, F fn) {
  if (object == nullptr) return false;
  Ref<SceneObject> keep(object);
  std::vector<Ref<Component>> handlers;
  for (H* h : EventHandlersOf<H>(*object)) handlers.emplace_back(dynamic_cast<Component*>(h));
  for (auto& r : handlers) {
    Component* c = r.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    fn(*dynamic_cast<H*>(c));
  }
  return !handlers.empty();
}

// Delivers to the first object at or above start that has a handler; returns that object.
template <class H, class F>
SceneObject* ExecuteEventHierarchy(SceneObject* start, F fn) {
  SceneObject* target = FindEventHandler<H>(start);
  if (target != nullptr) ExecuteEvent<H>(target, fn);
  return target;
}

}  // namespace eng
