#pragma once
// NavSystem: the world's navigation service. Surfaces, sources and agents register with it
// while they are enabled. Every frame, in the service update right after the components'
// Update, it brings each surface's mesh up to date (within the surfaces' tile budgets) and
// then steps every enabled agent together (avoidance needs all of them at once), by the
// frame's scaled time.
//
// The world-wide queries look at every enabled surface.
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TimeTotal.h"
#include "platform/core/World.h"
#include "platform/nav/NavMotion.h"
#include "platform/nav/NavTypes.h"

namespace eng {

class NavAgent;
class NavSource;
class NavSurface;

class NavSystem : public WorldService {
 public:
  explicit NavSystem(World& world) : world_(world) {}

  void OnUpdate() override;

  // Nearest point within maxDistance of `point` on any enabled surface (the nearest of
  // them); nullopt when none is that close.
  std::optional<NavHit> SamplePosition(Vec3 point, float maxDistance) const;
  // Path on the surface under `from` (Invalid when no surface is under it). An end on
  // another surface, or on an island, gives a Partial path, never a Complete one.
  NavPath CalculatePath(Vec3 from, Vec3 to) const;
  // First enabled surface (in order of enabling) with mesh under `point`, else null.
  NavSurface* SurfaceAt(Vec3 point) const;

  // Registered, live, in order of registration.
  std::vector<NavSource*> Sources() const;
  std::vector<NavSurface*> Surfaces() const;
  std::vector<NavAgent*> Agents() const;

  // Time spent stepping the crowd (benchmarks' cost split).
  const TimeTotal& CrowdStepTime() const { return crowdStep_; }

  // Called by the components on enable and disable.
  void Register(NavSource* s);
  void Register(NavSurface* s);
  void Register(NavAgent* a);
  void Unregister(NavSource* s);
  void Unregister(NavSurface* s);
  void Unregister(NavAgent* a);

 private:
  World& world_;
  std::vector<Ref<NavSource>> sources_;
  std::vector<Ref<NavSurface>> surfaces_;
  std::vector<Ref<NavAgent>> agents_;
  NavCrowd crowd_;
  TimeTotal crowdStep_;
};

}  // namespace eng
