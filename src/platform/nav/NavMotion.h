#pragma once
// NavAgentMotion: the path following and steering of one agent on a NavMesh, free of scene
// objects (NavAgent wraps it as a component). NavCrowd steps a set of them together, because
// avoidance needs every agent's position and velocity at once.
//
// One step, per agent: bind to the mesh (or notice the mesh changed under it and re-plan),
// compute a requested path, steer toward the next corner (braking for the end, stopping at
// the stopping distance), avoid the others, accelerate, slide along the mesh surface.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/Vec.h"
#include "platform/nav/NavMesh.h"

namespace eng {

// Motion settings. Defaults are the usual character-scale values divided by ten, for agents
// on a toy floor: 0.35 m/s, 0.8 m/s^2, turning 120 degrees/s.
struct NavAgentParams {
  float speed = 0.35f;            // m/s: top speed along the path
  float angularSpeed = 120.0f;    // degrees/s: turn rate of the agent's own rotation
  float acceleration = 0.8f;      // m/s^2: speeding up and braking
  float stoppingDistance = 0.0f;  // m: the agent stops once this close to the path's end
  bool autoBraking = true;        // slow down so as to stop at the end; off: full speed to it
  float radius = 0.05f;           // m: for avoidance between agents
  float height = 0.1f;            // m
  bool avoidance = true;          // steer around and push apart from other avoiding agents
};

class NavAgentMotion {
 public:
  NavAgentMotion();
  ~NavAgentMotion();
  // Copies the settings only: a copy starts off the mesh with no path.
  NavAgentMotion(const NavAgentMotion& other);
  NavAgentMotion& operator=(const NavAgentMotion&) = delete;

  NavAgentParams params;
  // While set the agent brakes to a halt; its path and remaining distance keep updating.
  bool isStopped = false;

  // Position of the agent's base on the mesh (or where it was put while off the mesh).
  Vec3 Position() const { return position_; }
  Vec3 Velocity() const { return velocity_; }
  // The agent stands on `mesh` (it found a polygon under it on its last step or warp).
  bool OnMesh() const { return onMesh_; }

  // Moves the agent at once to the mesh point nearest `point` (searched within the mesh's
  // PointSearchExtents), without path-finding. Returns false and leaves the agent where it
  // was when no mesh is that close. The current path is dropped; velocity becomes zero.
  bool Warp(const NavMesh& mesh, Vec3 point);
  // The object was moved by something else: the next step starts from `point`, snapped to
  // the mesh (off the mesh when none is near). The path, if any, is re-planned from there.
  void Relocate(Vec3 point);

  // Asks for a path to `target`: PathPending() is true from now until the next step
  // computes it.
  void SetDestination(Vec3 target);
  // Drops the path and the destination; the agent brakes to a halt.
  void ResetPath();

  bool PathPending() const { return pending_; }
  // A path (complete or partial) is being followed; also after arriving at its end.
  bool HasPath() const { return hasPath_; }
  // Status of the last computed path; Invalid before any, and while off the mesh.
  NavPathStatus PathStatus() const { return status_; }
  // The requested destination (the last SetDestination point).
  Vec3 Destination() const { return destination_; }
  // Metres along the path to its end. While a path is pending: the straight-line distance
  // to the requested destination. Off the mesh: infinity. Without a path: 0.
  float RemainingDistance() const;
  // The next point the agent walks to (its position when it has no path).
  Vec3 SteeringTarget() const { return steeringTarget_; }

 private:
  friend class NavCrowd;
  struct Corridor;

  void Unbind();
  bool BindAt(const NavMesh& mesh, Vec3 point);
  void Plan(const NavMesh& mesh);
  // The next corners, the steering target and the remaining distance from where the agent
  // stands; they stay fresh until the corridor or the position changes.
  void FindCorners(const NavMesh& mesh);
  // Straightens the corridor toward the corner after next (found by FindCorners), as far as
  // it can see; nothing to do when the path's end is the only corner left.
  void Straighten(const NavMesh& mesh);
  Vec3 Desired(float dt) const;

  std::unique_ptr<Corridor> corridor_;
  Vec3 position_;
  Vec3 velocity_;
  Vec3 destination_;
  Vec3 pathEnd_;
  Vec3 steeringTarget_;
  Vec3 ahead_;  // the corner after next
  bool hasAhead_ = false;
  bool cornersFresh_ = false;
  Vec3 relocateTo_;
  bool relocate_ = false;
  bool onMesh_ = false;
  bool hasDestination_ = false;
  bool pending_ = false;
  bool hasPath_ = false;
  bool nextIsEnd_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
  float remaining_ = 0;
  // The velocity the crowd's avoidance last chose, and the crowd step that chose it (0: none).
  Vec3 avoidVelocity_;
  uint64_t avoidStep_ = 0;
  uint64_t meshId_ = 0;
  uint32_t meshRevision_ = 0;
};

class NavCrowd {
 public:
  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Advances every agent by dt seconds; agents[i] walks on meshes[i] (nullptr: no mesh, the
  // agent is off the mesh and stands still). Agents avoid only others on the same mesh; an
  // agent among others samples its avoidance every other step and keeps its last choice in
  // between.
  void Step(std::span<NavAgentMotion* const> agents, std::span<const NavMesh* const> meshes, float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
