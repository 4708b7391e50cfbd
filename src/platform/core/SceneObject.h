#pragma once
// A scene object: name, one tag, one layer, own active flag, a Transform, its components and
// its children (owned through the Transform hierarchy). Create objects through the World;
// destroy them with World::Destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/OwnedList.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace eng {

class Scene;
class World;

class SceneObject : public EngineObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // 0..31; other values are refused with a logged error.
  void SetLayer(int layer);
  // Sets the layer on this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  World& GetWorld() const { return *world_; }
  // The scene whose hierarchy holds this object (its root's scene).
  Scene* GetScene() const;
  SceneObject* Parent() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;

  // Adds a component; outside a creation batch its Awake and OnEnable run before this returns
  // (when the object is active in the hierarchy).
  template <class T, class... A>
  T& AddComponent(A&&... args);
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
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool DestroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class WorldIndex;
  void Attach(std::unique_ptr<Component> c, Component::Cloner cloner, const char* typeName, uint8_t phases);
  static void RefreshAll(const std::vector<std::unique_ptr<Component>>& components);
  void UpdateHierarchyActive();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  size_t worldIndex_ = 0;                   // position in the world's object list
  WorldIndex::TagList* tagList_ = nullptr;  // the world's list of objects with this tag
  size_t tagSlot_ = 0;                      // position in it
  Scene* scene_ = nullptr;                  // for root objects
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  OwnedList<SceneObject> children_;  // in sibling order
};

// ---- templates ---------------------------------------------------------------------------

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  }
  Attach(std::move(c), cloner, typeid(T).name(), PhasesOf<T>());
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o != nullptr; o = o->Parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return owner_->GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace eng
