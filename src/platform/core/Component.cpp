/*
 * Keeps a component's callbacks in step with its state. SetEnabled updates the world's lists and
 * then calls Refresh, which defers the work while the world is batching and otherwise runs
 * RefreshNow; that compares the wanted state with the callbacks already made and issues what is
 * missing.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

// Members left out here, such as owner_, routines_ and the list positions, take their defaults, so
// the copy does not claim the source's places in the world.
Component::Component(const Component& other)
    : EngineObject(other),
      cloner_(other.cloner_),
      typeName_(other.typeName_),
      phases_(other.phases_),
      enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }
const std::string& Component::Name() const { return owner_->Name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ != nullptr) GetWorld().Relist(*this);
  Refresh();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::Refresh() {
  if (owner_ == nullptr || destroyed_) return;
  World& w = GetWorld();
  if (w.Batching()) w.DeferRefresh(this);
  else RefreshNow();
}

void Component::RefreshNow() {
  if (destroyed_) return;
  World::Scope scope(GetWorld());  // callbacks read their own world's per-world statics
  if (owner_->ActiveInHierarchy() && !awoken_) {
    // Set before the call, so a refresh triggered from within Awake does not run it again.
    awoken_ = true;
    Awake();
    if (destroyed_) return;
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object;
  // OnEnable is then skipped.
  bool want = awoken_ && enabled_ && owner_->ActiveInHierarchy() && !destroyQueued_;
  if (want && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!want && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
  // Routines end with their object's activity, not with the component's enabled flag.
  if (!owner_->ActiveInHierarchy() && !routines_.empty()) StopAllRoutines();
}

}  // namespace eng
