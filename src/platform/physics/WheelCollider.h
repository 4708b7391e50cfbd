#pragma once
// A wheel: a ray-cast suspension with a tyre model, applied to the rigid body of its object or
// an ancestor. The wheel points along the body's forward axis turned by the steer angle, and
// its suspension travels along the body's down axis from the collider's centre.
//
// Each physics step, per wheel: a ray of length suspensionDistance + radius finds the ground
// (triggers and the wheel's own body are skipped; the layer matrix applies). Then, in each
// sub-step, the body's wheels are solved one after another against a shared copy of the
// body's velocity (a small sequential-impulse solver):
//   suspension  sprungMass * |g| + spring * (compression - rest compression) + damper *
//               compression speed, never pulling; solved implicitly, so stiff springs on light
//               bodies stay stable
//   tyre        forward and sideways impulses from the friction curves of the slip, never
//               more than what stops the contact patch sliding; below 0.1 m/s the full
//               extremum grip holds (static friction: a braked car parked on a slope does
//               not creep)
//   spin        motor torque and rolling resistance turn the wheel; a brake that can hold the
//               wheel locks it
// The sum of each wheel's impulses is applied to the body as a force at the force
// application point before Bullet steps.
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"

namespace eng {

// Tyre force coefficient over slip: a rise from (0, 0) to the extremum, a fall to the
// asymptote, flat beyond. The value is a multiple of the wheel's load; stiffness scales it.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  // Coefficient for a slip of either sign (the sign is the caller's); stiffness included.
  float Evaluate(float slip) const;
};

// Suspension spring: spring in N/m, damper in N s/m, targetPosition the rest point as a
// fraction of the travel (0 = fully compressed, 1 = fully extended).
struct JointSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;
};

struct WheelHit {
  Vec3 point;              // contact point on the ground
  Vec3 normal;             // ground normal
  Vec3 forwardDir;         // rolling direction on the ground
  Vec3 sidewaysDir;        // to the wheel's right on the ground
  float force = 0;         // suspension force (N)
  float forwardSlip = 0;   // (wheel surface speed - ground speed) / max(|ground speed|, 0.5 m/s)
  float sidewaysSlip = 0;  // sideways speed / max(|ground speed|, 0.5 m/s)
  Ref<Collider> collider;  // what the wheel stands on
};

class WheelCollider : public Collider {
 public:
  WheelCollider() : Collider(Kind::Wheel) {}
  WheelCollider(const WheelCollider&) = default;

  // Settings (metres, kilograms, newton metres, degrees).
  Vec3 center;  // suspension top, in the object's local space
  float radius = 0.5f;
  float mass = 20.0f;
  float wheelDampingRate = 0.25f;  // N m s of rolling resistance on the wheel's spin
  float suspensionDistance = 0.3f;
  // Where the suspension and tyre forces act, measured up from the bottom of the wheel.
  float forceAppPointDistance = 0.0f;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0;  // positive drives forward
  float brakeTorque = 0;  // at least 0
  float steerAngle = 0;   // degrees about the body's up axis; positive turns right

  // Tyre sub-steps: below speedThreshold (m/s) the wheel is solved in stepsBelow sub-steps
  // per physics step, above it in stepsAbove (each at least 1).
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
  float SubstepSpeedThreshold() const { return substepThreshold_; }
  int SubstepsBelow() const { return stepsBelow_; }
  int SubstepsAbove() const { return stepsAbove_; }

  // State after the last physics step.
  bool IsGrounded() const { return ws_.grounded; }
  // The ground contact of the last step; false (hit left as it is) when airborne.
  bool GetGroundHit(WheelHit& hit) const;
  // World pose of the wheel: suspension position, steer and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  // Share of the body's mass carried by this wheel (from the centre of mass over all the
  // body's wheels).
  float SprungMass() const { return ws_.sprungMass; }
  // Spin in revolutions per minute; positive rolls forward.
  float Rpm() const;
  // Current compression from fully extended, metres.
  float Compression() const { return ws_.compression; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsImpl;
  friend struct WheelSolver;
  friend Rigidbody* RegisteredBodyAbove(const Collider& c);
  float substepThreshold_ = 5.0f;
  int stepsBelow_ = 5;
  int stepsAbove_ = 10;

  // Simulation state (not copied).
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    bool grounded = false;
    WheelHit hit;
    float sprungMass = 0;
    float angularVelocity = 0;  // radians per second
    float spinAngle = 0;        // degrees
    float compression = 0;
    Vec3 worldPosition;
    Quat worldRotation;
  } ws_;
};

}  // namespace eng
