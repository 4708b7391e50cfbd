/*
 * Connects an object's transform to the motion state that the navigation system steps. Before a
 * step, the agent copies its public settings in and checks whether something else moved the
 * object; after it, the new position and heading are written back. written_ holds the last
 * position the agent itself wrote, and that is how an outside move is told apart.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"

namespace eng {

// Copies settings only: the path, surface and written position start fresh. A new setting must be
// added here and in PushSettings.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      radius(other.radius),
      height(other.height),
      avoidance(other.avoidance),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped) {}

void NavAgent::PushSettings() {
  NavAgentParams& p = motion_.params;
  p.speed = speed;
  p.angularSpeed = angularSpeed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.autoBraking = autoBraking;
  p.radius = radius;
  p.height = height;
  p.avoidance = avoidance;
  motion_.isStopped = isStopped;
}

bool NavAgent::SetDestination(Vec3 target) {
  if (!IsActiveAndEnabled()) return false;
  motion_.SetDestination(target);
  return true;
}

bool NavAgent::Warp(Vec3 position) {
  if (!IsActiveAndEnabled()) return false;
  NavSystem& nav = GetWorld().Service<NavSystem>();
  NavSurface* surface = nav.SurfaceAt(position);
  if (!surface || !motion_.Warp(surface->Mesh(), position)) return false;
  surface_ = Ref<NavSurface>(surface);
  GetTransform().SetPosition(motion_.Position());
  // Recorded so that the next BeforeStep does not take this jump for an outside move.
  written_ = motion_.Position();
  hasWritten_ = true;
  return true;
}

NavPath NavAgent::CalculatePath(Vec3 target) const {
  NavSurface* surface = surface_.Get();
  if (!surface || !motion_.OnMesh()) return {};
  return surface->Mesh().CalculatePath(motion_.Position(), target);
}

void NavAgent::BeforeStep() {
  PushSettings();
  Vec3 now = GetTransform().Position();
  // The squared limit 1e-10 is a distance of 1e-5, so rounding does not trigger a relocation.
  if (!hasWritten_ || (now - written_).SqrMagnitude() > 1e-10f) motion_.Relocate(now);
}

void NavAgent::AfterStep(float dt) {
  Transform& t = GetTransform();
  if (motion_.OnMesh()) {
    Vec3 v = motion_.Velocity();
    // Dropping the vertical part keeps the object upright on slopes.
    v.y = 0;
    if (updateRotation && v.SqrMagnitude() > 1e-8f && dt > 0) {
      const Quat now = t.Rotation();
      Quat want = Quat::LookRotation(v, Vec3::Up(), now);
      t.SetPositionAndRotation(motion_.Position(), Quat::RotateTowards(now, want, angularSpeed * dt));
    } else {
      t.SetPosition(motion_.Position());
    }
  }
  // Read back from the transform, because its value may differ slightly from the one written.
  written_ = t.Position();
  hasWritten_ = true;
}

void NavAgent::OnEnable() {
  hasWritten_ = false;  // start again from wherever the object now is
  GetWorld().Service<NavSystem>().Register(this);
}

void NavAgent::OnDisable() {
  // Disabling goes through even when no navigation service is found.
  if (NavSystem* nav = GetWorld().FindService<NavSystem>()) nav->Unregister(this);
}

}  // namespace eng
