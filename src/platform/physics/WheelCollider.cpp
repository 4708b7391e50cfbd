// Wheel colliders: a ray-cast suspension and a tyre model, solved before each Bullet step and
// applied to the wheel's rigid body as forces.
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Below this ground speed the tyre grips with its full (extremum) value whatever the slip:
// static friction, which keeps a parked car from creeping down a slope.
constexpr float kStickSpeed = 0.1f;
// Slips are ratios over the rolling speed, with this floor so they stay finite at rest.
constexpr float kSlipReference = 0.1f;

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  const BodyRecord* self;
  LayerMask mask;
  int childIndex = 0;
  WheelRay(const btVector3& from, const btVector3& to, const BodyRecord* s, LayerMask m)
      : ClosestRayResultCallback(from, to), self(s), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* r = static_cast<BodyRecord*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (r == nullptr || r == self || r->trigger || r->dead) return false;
    return (r->layerBits & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    childIndex = r.m_localShapeInfo && r.m_collisionObject->getCollisionShape()->isCompound()
                     ? r.m_localShapeInfo->m_triangleIndex
                     : 0;
    return f;
  }
};

// Shares the body's mass over its wheels so that the shares sum to the mass and balance
// about the centre of mass in the body's ground plane, as evenly as that allows.
std::vector<float> ShareSprungMass(BodyRecord& rec, float mass) {
  const size_t n = rec.wheels.size();
  if (n == 0) return {};
  Transform& bt = rec.rigidbody->GetTransform();
  Quat inv = Quat::Inverse(bt.Rotation());
  Vec3 com = rec.comOffset;
  std::vector<float> x(n), z(n), m(n, mass / static_cast<float>(n));
  for (size_t i = 0; i < n; ++i) {
    WheelCollider& w = *rec.wheels[i];
    Vec3 p = inv * (w.GetTransform().TransformPoint(w.center) - bt.Position());
    x[i] = p.x - com.x;
    z[i] = p.z - com.z;
  }
  // Least-change solution m = m0 + A^T l with A rows (1, x, z): (A A^T) l = b - A m0.
  double s[3][3] = {}, rhs[3] = {0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    double row[3] = {1.0, x[i], z[i]};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) s[a][b] += row[a] * row[b];
    rhs[1] -= m[i] * x[i];
    rhs[2] -= m[i] * z[i];
  }
  double trace = s[0][0] + s[1][1] + s[2][2];
  for (int a = 0; a < 3; ++a) s[a][a] += 1e-6 * trace + 1e-12;  // collinear wheels stay solvable
  double det = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
               s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
  if (std::fabs(det) > 1e-30) {
    double l[3];
    for (int c = 0; c < 3; ++c) {
      double t[3][3];
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) t[a][b] = b == c ? rhs[a] : s[a][b];
      l[c] = (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
              t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0])) /
             det;
    }
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
      m[i] = std::max(0.0f, m[i] + static_cast<float>(l[0] + l[1] * x[i] + l[2] * z[i]));
      sum += m[i];
    }
    for (size_t i = 0; i < n; ++i) m[i] = sum > 0 ? m[i] * mass / sum : mass / static_cast<float>(n);
  }
  return m;
}

float Limit(const WheelFrictionCurve& c, float slip, float blend) {
  float still = c.extremumValue * c.stiffness;
  return still + (c.Evaluate(slip) - still) * blend;
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float v;
  if (extremumSlip > 0 && s < extremumSlip) {
    float t = s / extremumSlip;
    v = extremumValue * t * (2.0f - t);  // rises from 0, flat at the extremum
  } else if (s < asymptoteSlip) {
    float t = (s - std::max(0.0f, extremumSlip)) / (asymptoteSlip - std::max(0.0f, extremumSlip));
    v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
  } else {
    v = asymptoteValue;
  }
  return v * stiffness;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
  substepThreshold_ = std::max(0.0f, speedThreshold);
  stepsBelow_ = std::max(1, stepsBelow);
  stepsAbove_ = std::max(1, stepsAbove);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!ws_.grounded) return false;
  hit = ws_.hit;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  if (ws_.worldRotation == Quat{0, 0, 0, 1} && ws_.worldPosition == Vec3{}) {
    // Not simulated yet: the suspension at full extension under the body.
    Transform& t = GetTransform();
    Quat bodyRot = t.Rotation();
    if (Rigidbody* rb = AttachedRigidbody()) bodyRot = rb->GetTransform().Rotation();
    position = t.TransformPoint(center) - bodyRot * Vec3::Up() * suspensionDistance;
    rotation = bodyRot * Quat::AngleAxis(steerAngle, Vec3::Up());
    return;
  }
  position = ws_.worldPosition;
  rotation = ws_.worldRotation;
}

float WheelCollider::Rpm() const { return ws_.angularVelocity * 60.0f / (2.0f * kPi); }

void PhysicsImpl::StepWheels(float dt) {
  Vec3 g = owner.Gravity();
  for (auto& rp : records) {
    BodyRecord& rec = *rp;
    if (rec.kind != BodyRecord::Kind::Rigid || rec.dead || rec.object == nullptr || rec.rigidbody == nullptr ||
        rec.wheels.empty())
      continue;
    auto* body = static_cast<btRigidBody*>(rec.object);
    Rigidbody& rb = *rec.rigidbody;
    bool drive = false;
    for (WheelCollider* w : rec.wheels) drive = drive || w->motorTorque != 0;
    // A body at rest stays asleep until a wheel drives it.
    if (!body->isActive() && !drive) continue;
    if (drive && rec.dynamic) body->activate();
    std::vector<float> shares = ShareSprungMass(rec, rb.Mass());
    for (size_t i = 0; i < shares.size(); ++i) rec.wheels[i]->ws_.sprungMass = shares[i];

    Transform& bt = rb.GetTransform();
    Quat bodyRot = bt.Rotation();
    Vec3 up = bodyRot * Vec3::Up();
    Vec3 comWorld = V(body->getCenterOfMassPosition());
    Vec3 bodyVel = V(body->getLinearVelocity());
    float speed = bodyVel.Magnitude();
    Vec3 gravity = rb.UseGravity() ? g : Vec3{};
    float gAbs = g.Magnitude();

    for (WheelCollider* wp : rec.wheels) {
      WheelCollider& w = *wp;
      auto& st = w.ws_;
      float r = std::max(1e-4f, w.radius);
      float sd = std::max(0.0f, w.suspensionDistance);
      Vec3 top = w.GetTransform().TransformPoint(w.center);
      Quat wheelRot = bodyRot * Quat::AngleAxis(w.steerAngle, Vec3::Up());
      Vec3 along = wheelRot * Vec3::Forward();
      float inertia = std::max(1e-7f, 0.5f * w.mass * r * r);
      int steps = speed < w.SubstepSpeedThreshold() ? w.SubstepsBelow() : w.SubstepsAbove();
      float h = dt / static_cast<float>(steps);
      float omega = st.angularVelocity;
      float motor = w.motorTorque;
      float brake = std::max(0.0f, w.brakeTorque);
      float extension = sd;

      btVector3 from = Bt(top), to = Bt(top - up * (sd + r));
      WheelRay ray(from, to, &rec, owner.CollisionMaskOf(w.Owner().Layer()));
      world->rayTest(from, to, ray);

      if (!ray.hasHit()) {
        st.grounded = false;
        st.compression = 0;
        st.hadCompression = false;
        for (int k = 0; k < steps; ++k) {
          omega += (motor - w.wheelDampingRate * omega) / inertia * h;
          float dv = brake / inertia * h;
          omega = std::fabs(omega) <= dv ? 0.0f : omega - std::copysign(dv, omega);
        }
      } else {
        float d = ray.m_closestHitFraction * (sd + r);
        extension = std::clamp(d - r, 0.0f, sd);
        float c = sd - extension;
        float cVel = st.hadCompression ? (c - st.compression) / dt : 0.0f;
        st.compression = c;
        st.hadCompression = true;
        float rest = (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f)) * sd;
        float m = st.sprungMass > 0 ? st.sprungMass : rb.Mass() / static_cast<float>(rec.wheels.size());
        float load = m * gAbs + w.suspensionSpring.spring * (c - rest) + w.suspensionSpring.damper * cVel;
        load = std::max(0.0f, load);

        Vec3 n = V(ray.m_hitNormalWorld).Normalized();
        Vec3 f = Vec3::ProjectOnPlane(along, n).Normalized();
        if (f.SqrMagnitude() == 0) f = Vec3::ProjectOnPlane(bodyRot * Vec3::Forward(), n).Normalized();
        Vec3 s = Vec3::Cross(n, f);
        Vec3 cp = V(ray.m_hitPointWorld);
        Vec3 v = V(body->getVelocityInLocalPoint(Bt(cp - comWorld)));
        auto* groundRec = static_cast<BodyRecord*>(ray.m_collisionObject->getUserPointer());
        if (groundRec && groundRec->kind == BodyRecord::Kind::Rigid) {
          auto* gb = static_cast<const btRigidBody*>(ray.m_collisionObject);
          v -= V(gb->getVelocityInLocalPoint(Bt(cp) - gb->getCenterOfMassPosition()));
        }
        float vx = Vec3::Dot(v, f), vy = Vec3::Dot(v, s);
        float gx = Vec3::Dot(gravity, f), gy = Vec3::Dot(gravity, s);
        float jx = 0, jy = 0, slipX = 0, slipY = 0;
        const WheelFrictionCurve& fc = w.forwardFriction;
        const WheelFrictionCurve& sc = w.sidewaysFriction;
        float maxGrip = load * std::max(fc.extremumValue * fc.stiffness, sc.extremumValue * sc.stiffness);

        for (int k = 0; k < steps; ++k) {
          omega += (motor - w.wheelDampingRate * omega) / inertia * h;
          float vxp = vx + gx * h, vyp = vy + gy * h;
          float ground = std::max(std::fabs(vx), std::fabs(omega * r));
          float blend = std::clamp(ground / kStickSpeed, 0.0f, 1.0f);
          float reference = std::max(std::fabs(vx), kSlipReference);
          float brakeDv = brake / inertia * h;
          float fx = 0;
          bool locked = false;
          if (brake > 0 && std::fabs(omega) <= brakeDv) {
            // The brake can hold the wheel: the tyre alone must stop the contact patch.
            slipX = -vxp / reference;
            float limit = load * Limit(fc, slipX, blend);
            fx = std::clamp(-vxp * m / h, -limit, limit);
            if (std::fabs(fx * r + motor) <= brake) {
              locked = true;
              omega = 0;
            }
          }
          if (!locked) {
            if (brake > 0) omega = std::fabs(omega) <= brakeDv ? 0.0f : omega - std::copysign(brakeDv, omega);
            float u = omega * r - vxp;
            slipX = u / reference;
            float limit = load * Limit(fc, slipX, blend);
            fx = std::clamp(u / (h * (r * r / inertia + 1.0f / m)), -limit, limit);
            omega -= fx * r / inertia * h;
          }
          slipY = vyp / reference;
          float limitY = load * Limit(sc, slipY, blend);
          float fy = std::clamp(-vyp * m / h, -limitY, limitY);
          float mag = std::sqrt(fx * fx + fy * fy);
          if (mag > maxGrip && mag > 0) {
            fx *= maxGrip / mag;
            fy *= maxGrip / mag;
          }
          vx = vxp + fx * h / m;
          vy = vyp + fy * h / m;
          jx += fx * h;
          jy += fy * h;
        }

        if (rec.dynamic) {
          Vec3 at = top - up * extension - up * r + up * w.forceAppPointDistance;
          Vec3 force = up * load + (f * jx + s * jy) / dt;
          body->applyForce(Bt(force), Bt(at - comWorld));
        }
        st.grounded = true;
        st.hit.point = cp;
        st.hit.normal = n;
        st.hit.forwardDir = f;
        st.hit.sidewaysDir = s;
        st.hit.force = load;
        st.hit.forwardSlip = slipX;
        st.hit.sidewaysSlip = slipY;
        st.hit.collider = Ref<Collider>(groundRec ? groundRec->ColliderAt(ray.childIndex) : nullptr);
      }
      st.angularVelocity = omega;
      st.spinAngle = std::fmod(st.spinAngle + omega * dt * kRad2Deg, 360.0f);
      st.worldPosition = top - up * extension;
      st.worldRotation = wheelRot * Quat::AngleAxis(st.spinAngle, Vec3::Right());
    }
  }
}

}  // namespace eng
