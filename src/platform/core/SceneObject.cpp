#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  components_.clear();
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  // Once its destruction is carried out (an OnDestroy renaming its tag) it is listed nowhere.
  if (world_->Registered(*this)) world_->index_.Retag(*this);
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SceneObject '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  for (const auto& c : components_)
    if (c->Awoken() && !c->destroyed_) c->OnLayerChanged();
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (const auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateHierarchyActive();
}

// Refresh over a copy of the object's component list (a callback may add components); the
// copy sits on the stack for the usual few.
void SceneObject::RefreshAll(const std::vector<std::unique_ptr<Component>>& components) {
  constexpr size_t kFew = 16;
  if (components.size() <= kFew) {
    Component* list[kFew];
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) list[i] = components[i].get();
    for (size_t i = 0; i < n; ++i) list[i]->Refresh();
    return;
  }
  std::vector<Component*> list;
  for (const auto& c : components) list.push_back(c.get());
  for (Component* c : list) c->Refresh();
}

void SceneObject::UpdateHierarchyActive() {
  // An object without children (most copies) is settled without the walk below.
  if (children_.empty()) {
    SceneObject* p = Parent();
    const bool now = activeSelf_ && (p == nullptr || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) world_->Relist(*c);
    RefreshAll(components_);
    return;
  }
  // First settle the state of the whole subtree, then run the callbacks, so a callback sees
  // its children's final state.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    SceneObject* p = o->Parent();
    bool now = o->activeSelf_ && (p == nullptr || p->activeInHierarchy_);
    if (now == o->activeInHierarchy_ && o != this) continue;
    bool flipped = now != o->activeInHierarchy_;
    o->activeInHierarchy_ = now;
    if (flipped) {
      changed.push_back(o);
      // The frame loop's lists follow at once: a component reached later in this frame's
      // pass runs or not by the state it has by then.
      for (const auto& c : o->components_) world_->Relist(*c);
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (SceneObject* o : changed) RefreshAll(o->components_);
}

Scene* SceneObject::GetScene() const {
  const SceneObject* o = this;
  while (o->Parent()) o = o->Parent();
  return o->scene_;
}

SceneObject* SceneObject::Parent() const { return transform_.parent_ ? transform_.parent_->owner_ : nullptr; }

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void SceneObject::Attach(std::unique_ptr<Component> c, Component::Cloner cloner, const char* typeName, uint8_t phases) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->cloner_ = cloner;
  raw->typeName_ = typeName;
  raw->phases_ = phases;
  components_.push_back(std::move(c));
  world_->Register(raw);
  raw->Refresh();
}

}  // namespace eng
