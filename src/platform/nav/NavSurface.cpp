/*
 * Keeps one NavMesh in step with the sources that the world's NavSystem lists. SyncSources
 * compares each collected source with the revision and matrix remembered in tracked_ and passes
 * only the differences to the mesh, whose Update then builds waiting tiles. BuildNow and
 * UpdateMesh both run that pair in this order, while UpToDate makes the same comparison without
 * changing anything.
 */
#include "platform/nav/NavSurface.h"

#include <cstring>
#include <set>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSystem.h"

namespace eng {

NavSurface::NavSurface() : mesh_(std::make_unique<NavMesh>(settings)) {}

// tracked_ starts empty in the copy, so its first sync submits every collected source to the new
// mesh.
NavSurface::NavSurface(const NavSurface& other)
    : Component(other),
      settings(other.settings),
      collect(other.collect),
      tilesPerFrame(other.tilesPerFrame),
      mesh_(std::make_unique<NavMesh>(other.settings)) {}

NavSurface::~NavSurface() = default;

bool NavSurface::Collects(const NavSource& source) const {
  if (!source.IsActiveAndEnabled()) return false;
  if (collect == Collect::All) return true;
  return source.GetTransform().IsChildOf(GetTransform());
}

void NavSurface::SyncSources() {
  if (!(mesh_->Settings() == settings)) {
    mesh_->SetSettings(settings);
    settings = mesh_->Settings();  // keep what was clamped, so this is not redone each frame
  }
  NavSystem& nav = GetWorld().Service<NavSystem>();
  std::set<uint64_t> seen;
  for (NavSource* src : nav.Sources()) {
    if (!Collects(*src)) continue;
    seen.insert(src->Id());
    Mat4 toWorld = src->GetTransform().LocalToWorldMatrix();
    auto it = tracked_.find(src->Id());
    // Comparing bytes lets a matrix holding NaN still match itself, which a float comparison would
    // not, so it is not resubmitted each frame.
    bool changed = it == tracked_.end() || it->second.revision != src->Revision() ||
                   std::memcmp(it->second.toWorld.m, toWorld.m, sizeof toWorld.m) != 0;
    if (!changed) continue;
    NavTriangles tris = src->WorldTriangles();
    mesh_->SetSource(src->Id(), src->Kind(), std::move(tris.vertices), std::move(tris.indices));
    tracked_[src->Id()] = Tracked{Ref<NavSource>(src), toWorld, src->Revision(), src->Kind()};
  }
  // Sources that were disabled, destroyed or, with Collect::Children, moved out from under this
  // object were not seen above, so their geometry leaves the mesh.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (seen.count(it->first) == 0) {
      mesh_->RemoveSource(it->first);
      it = tracked_.erase(it);
    } else {
      ++it;
    }
  }
}

void NavSurface::BuildNow() {
  SyncSources();
  mesh_->Update(0);
}

void NavSurface::UpdateMesh() {
  SyncSources();
  mesh_->Update(tilesPerFrame);
}

bool NavSurface::UpToDate() const {
  if (!mesh_->UpToDate() || !(mesh_->Settings() == settings)) return false;
  NavSystem* nav = GetWorld().FindService<NavSystem>();
  size_t members = 0;
  if (nav) {
    for (NavSource* src : nav->Sources()) {
      if (!Collects(*src)) continue;
      ++members;
      auto it = tracked_.find(src->Id());
      if (it == tracked_.end() || it->second.revision != src->Revision()) return false;
      Mat4 toWorld = src->GetTransform().LocalToWorldMatrix();
      if (std::memcmp(it->second.toWorld.m, toWorld.m, sizeof toWorld.m) != 0) return false;
    }
  }
  // Each member was found in tracked_, so a larger map means a source has gone: with 3 tracked and
  // 1 of them disabled, 2 against 3 gives false.
  return members == tracked_.size();
}

void NavSurface::OnEnable() { GetWorld().Service<NavSystem>().Register(this); }

void NavSurface::OnDisable() {
  if (NavSystem* nav = GetWorld().FindService<NavSystem>()) nav->Unregister(this);
}

}  // namespace eng
