#pragma once
// NavAgent: moves its object over a navigation surface's mesh. The navigation service steps
// every enabled agent once per frame, right after the components' Update, and the agent then
// writes its object's world position (and, with updateRotation, its rotation). Moving the
// object from outside is taken as a new start point: the agent snaps to the mesh there and
// re-plans its path.
//
// The agent stands on the first enabled surface whose mesh lies under it (within the mesh's
// PointSearchExtents); off every mesh it stands still and reports IsOnNavMesh() false.
// Defaults suit a toy-scale floor: the usual character values divided by ten.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavMotion.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"

namespace eng {

class NavSurface;

class NavAgent : public Component {
 public:
  NavAgent() = default;
  NavAgent(const NavAgent& other);

  float speed = 0.35f;            // m/s
  float angularSpeed = 120.0f;    // degrees/s, for the agent's own rotation
  float acceleration = 0.8f;      // m/s^2
  float stoppingDistance = 0.0f;  // m: stops this close to the path's end
  bool autoBraking = true;        // brake so as to stop at the end (off: no slowing down)
  float radius = 0.05f;           // m
  float height = 0.1f;            // m
  bool avoidance = true;          // avoid and push apart from other avoiding agents
  // The agent turns its object toward its direction of travel at angularSpeed.
  bool updateRotation = true;
  // Brake to a halt and stay; the path and the remaining distance keep updating.
  bool isStopped = false;

  // Requests a path to `target`. PathPending() is true from this call until the path is
  // computed, on the navigation step of this frame (or the next frame's, when called after
  // it). Returns false, and changes nothing, when the agent is disabled or inactive. An
  // agent off the mesh accepts the request, and the request fails on the step: no path,
  // status Invalid.
  bool SetDestination(Vec3 target);
  Vec3 Destination() const { return motion_.Destination(); }
  // Drops the path; the agent brakes to a halt.
  void ResetPath() { motion_.ResetPath(); }
  // Moves the agent and its object at once to the mesh point nearest `position`, without
  // path-finding; drops the path. Returns false (nothing moves) when no enabled surface's
  // mesh is near `position`, or the agent is disabled or inactive.
  bool Warp(Vec3 position);

  bool PathPending() const { return motion_.PathPending(); }
  bool HasPath() const { return motion_.HasPath(); }
  NavPathStatus PathStatus() const { return motion_.PathStatus(); }
  // Metres along the path to its end; the straight-line distance to the destination while
  // the path is pending; infinity off the mesh; 0 without a path.
  float RemainingDistance() const { return motion_.RemainingDistance(); }
  Vec3 Velocity() const { return motion_.Velocity(); }
  Vec3 SteeringTarget() const { return motion_.SteeringTarget(); }
  bool IsOnNavMesh() const { return motion_.OnMesh() && IsActiveAndEnabled(); }
  // Path from the agent to `target` on the agent's mesh, without following it; Invalid off
  // the mesh.
  NavPath CalculatePath(Vec3 target) const;
  // The surface the agent stands on (null when off every mesh).
  NavSurface* Surface() const { return surface_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  void PushSettings();
  void BeforeStep();
  void AfterStep(float dt);

  NavAgentMotion motion_;
  Ref<NavSurface> surface_;
  Vec3 written_;
  bool hasWritten_ = false;
};

}  // namespace eng
