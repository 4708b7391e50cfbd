/*
 * Keeps the lists of registered sources, surfaces and agents and drives them once per frame.
 * OnUpdate drops dead references, lets each enabled surface update its mesh, looks up a surface
 * for each enabled agent, and steps those agents in one crowd call between their BeforeStep and
 * AfterStep. The queries read the same surface list, whose registration order decides which
 * surface wins when several lie under a point.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"

namespace eng {

namespace {

// A second registration is ignored, so the item keeps its place in the order that SurfaceAt
// searches by.
template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.Get() == item) return;
  list.push_back(Ref<T>(item));
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == item || !r; }),
             list.end());
}

// Returns a snapshot of raw pointers, so the list itself may change while a caller loops over the
// result.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const Ref<T>& r : list)
    if (T* t = r.Get()) out.push_back(t);
  return out;
}

}  // namespace

void NavSystem::Register(NavSource* s) { Add(sources_, s); }
void NavSystem::Register(NavSurface* s) { Add(surfaces_, s); }
void NavSystem::Register(NavAgent* a) { Add(agents_, a); }
void NavSystem::Unregister(NavSource* s) { Remove(sources_, s); }
void NavSystem::Unregister(NavSurface* s) { Remove(surfaces_, s); }
void NavSystem::Unregister(NavAgent* a) { Remove(agents_, a); }

std::vector<NavSource*> NavSystem::Sources() const { return Live(sources_); }
std::vector<NavSurface*> NavSystem::Surfaces() const { return Live(surfaces_); }
std::vector<NavAgent*> NavSystem::Agents() const { return Live(agents_); }

NavSurface* NavSystem::SurfaceAt(Vec3 point) const {
  for (NavSurface* s : Surfaces())
    if (s->IsActiveAndEnabled() && s->Mesh().SnapPoint(point)) return s;
  return nullptr;
}

std::optional<NavHit> NavSystem::SamplePosition(Vec3 point, float maxDistance) const {
  std::optional<NavHit> best;
  for (NavSurface* s : Surfaces()) {
    if (!s->IsActiveAndEnabled()) continue;
    std::optional<NavHit> hit = s->Mesh().SamplePosition(point, maxDistance);
    // Strictly less, so on a tie the earlier surface stays: distances 0.3, 0.1, 0.1 give the
    // second.
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

NavPath NavSystem::CalculatePath(Vec3 from, Vec3 to) const {
  NavSurface* s = SurfaceAt(from);
  return s ? s->Mesh().CalculatePath(from, to) : NavPath{};
}

void NavSystem::OnUpdate() {
  // Components are unregistered on disable; this also drops any destroyed without it.
  auto prune = [](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  };
  prune(sources_);
  prune(surfaces_);
  prune(agents_);

  // Meshes come first so that agents are placed and stepped on what was built this frame.
  for (NavSurface* s : Surfaces())
    if (s->IsActiveAndEnabled()) s->UpdateMesh();

  // motions and meshes must stay index-aligned, as the crowd pairs entry i of one with entry i of
  // the other; an agent without a surface therefore still pushes a nullptr.
  std::vector<NavAgent*> stepping;
  std::vector<NavAgentMotion*> motions;
  std::vector<const NavMesh*> meshes;
  std::vector<NavSurface*> enabledSurfaces = Surfaces();
  for (NavAgent* a : Agents()) {
    if (!a->IsActiveAndEnabled()) continue;
    stepping.push_back(a);
    a->BeforeStep();
    NavSurface* s = a->surface_.Get();
    bool keep = s && s->IsActiveAndEnabled() &&
                std::find(enabledSurfaces.begin(), enabledSurfaces.end(), s) != enabledSurfaces.end();
    // An agent that is off its mesh (or was moved from outside) looks for the surface under
    // it again; a surface still under it keeps precedence through SurfaceAt's order.
    if (!keep || !a->motion_.OnMesh()) s = SurfaceAt(a->GetTransform().Position());
    // When the search finds nothing, the agent stays with its still enabled surface; without one
    // it gets no mesh and stands still.
    if (!s && keep) s = a->surface_.Get();
    a->surface_ = Ref<NavSurface>(s);
    motions.push_back(&a->motion_);
    meshes.push_back(s ? &s->Mesh() : nullptr);
  }
  float dt = world_.GetTime().deltaTime;
  {
    TimeTotal::Scope timed(crowdStep_);
    crowd_.Step(motions, meshes, dt);
  }
  for (NavAgent* a : stepping) a->AfterStep(dt);
}

}  // namespace eng
