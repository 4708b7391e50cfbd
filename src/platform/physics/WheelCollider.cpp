// Wheel colliders: a ray-cast suspension and a tyre model, solved before each Bullet step and
// applied to the wheel's rigid body as forces.
#include "platform/physics/WheelCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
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
// Passes over the tyres per sub-step.
constexpr int kTyreIterations = 4;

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

// Every proxy whose box meets the box [lo, hi], in the order the broadphase's own ray walk
// visits its leaves: both walk the trees depth first, the moving tree before the fixed one.
struct NearProxies : btBroadphaseAabbCallback {
  std::vector<btBroadphaseProxy*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
};

// The collision world's ray test into `ray` (its nearest hit), over the proxies listed in
// their order: each is checked as the broadphase's ray walk checks a leaf it reaches (the ray
// against the leaf's box, with the walk's inverse direction, signs and length), then handed to
// the world's test of one object. The same hit as world.rayTest when the proxies are those of
// every leaf box the ray meets (NearProxies of a box holding the ray); the broadphase is a
// tree broadphase, whose proxies know their leaves.
void RayAmong(const std::vector<btBroadphaseProxy*>& near, const btVector3& from, const btVector3& to, WheelRay& ray) {
  btVector3 dir = to - from;
  dir.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int k = 0; k < 3; ++k) {
    inverse[k] = dir[k] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[k];
    signs[k] = inverse[k] < 0.0;
  }
  const btScalar length = dir.dot(to - from);
  btTransform fromT, toT;
  fromT.setIdentity();
  fromT.setOrigin(from);
  toT.setIdentity();
  toT.setOrigin(to);
  for (btBroadphaseProxy* proxy : near) {
    if (ray.m_closestHitFraction == btScalar(0.0)) return;
    const btDbvtNode* leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
    const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
    btScalar entry = 1;
    if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, length)) continue;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!ray.needsCollision(object->getBroadphaseHandle())) continue;
    btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), ray);
  }
}

// Shares the body's mass over its wheels so that the shares sum to the mass and balance
// about the centre of mass in the body's ground plane, as evenly as that allows. The shares,
// one per wheel, live in scratch, which is reused from step to step (no allocation per body
// per step); nullptr without wheels.
const float* ShareSprungMass(BodyRecord& rec, float mass, std::vector<float>& scratch) {
  const size_t n = rec.wheels.size();
  if (n == 0) return nullptr;
  Transform& bt = rec.rigidbody->GetTransform();
  Quat inv = Quat::Inverse(bt.Rotation());
  Vec3 com = rec.comOffset;
  scratch.assign(3 * n, 0.0f);
  float* x = scratch.data();
  float* z = x + n;
  float* m = z + n;
  std::fill(m, m + n, mass / static_cast<float>(n));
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

namespace {

// The body's velocities as the wheels change them during one step: the wheels are solved
// one after another, each seeing the impulses of those before it (a small sequential-impulse
// solver), so four wheels sharing one light body neither fight nor overshoot.
struct BodyState {
  Vec3 v, w;  // linear and angular velocity (rad/s)
  float invMass;
  btMatrix3x3 invInertia;
  Vec3 com;

  Vec3 PointVelocity(Vec3 p) const { return v + Vec3::Cross(w, p - com); }
  // Reciprocal of the velocity change along d at p per unit impulse along d at p.
  float EffectiveMass(Vec3 p, Vec3 d) const {
    Vec3 rd = Vec3::Cross(p - com, d);
    btVector3 t = invInertia * Bt(rd);
    float k = invMass + Vec3::Dot(rd, V(t));
    return k > 1e-12f ? 1.0f / k : 0.0f;
  }
  void ApplyImpulse(Vec3 j, Vec3 p) {
    v += j * invMass;
    w += V(invInertia * Bt(Vec3::Cross(p - com, j)));
  }
};

// One wheel through one step: what its ray found, and the impulses of its suspension and tyre.
struct WheelSolve {
  WheelCollider* wheel;
  bool grounded = false;
  Vec3 top, up, at, n, f, s, cp;
  float extension = 0, compression = 0, load = 0, slipX = 0, slipY = 0;
  float inertia = 1, limitX = 0, limitY = 0, grip = 0, accX = 0, accY = 0;
  bool locked = false;
  float loadImpulse = 0;  // suspension impulse over the step
  Vec3 impulse;           // total over the step, applied at `at`
  const btCollisionObject* ground = nullptr;
  int childIndex = 0;
  Vec3 groundVelocity;
};

}  // namespace

// The parts of one body's wheel step, in order (a friend of WheelCollider: they keep its
// state).
struct WheelSolver {
  // The ground under each wheel of the body, from the pose at the start of the step, into
  // solves. Returns the sub-step count the body's speed asks for.
  // The broadphase is asked once for what lies near any of the wheels' rays (near is kept
  // from step to step); each ray is then tested against that alone.
  static int FindGround(btCollisionWorld& world, const PhysicsWorld& owner, BodyRecord& rec, Quat bodyRot, float speed,
                        std::vector<WheelSolve>& solves, std::vector<btBroadphaseProxy*>& near) {
    const Vec3 up = bodyRot * Vec3::Up();
    solves.clear();
    int steps = 1;
    auto ends = [&up](const WheelSolve& ws, btVector3& from, btVector3& to) {
      const WheelCollider& w = *ws.wheel;
      from = Bt(ws.top);
      to = Bt(ws.top - up * (std::max(0.0f, w.suspensionDistance) + std::max(1e-4f, w.radius)));
    };
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (WheelCollider* wp : rec.wheels) {
      WheelCollider& w = *wp;
      WheelSolve ws{&w};
      ws.top = w.GetTransform().TransformPoint(w.center);
      ws.up = up;
      ws.extension = std::max(0.0f, w.suspensionDistance);
      steps = std::max(steps, speed < w.SubstepSpeedThreshold() ? w.SubstepsBelow() : w.SubstepsAbove());
      btVector3 from, to;
      ends(ws, from, to);
      lo.setMin(from);
      lo.setMin(to);
      hi.setMax(from);
      hi.setMax(to);
      solves.push_back(ws);
    }
    near.clear();
    if (!solves.empty()) {
      // A millimetre around the rays: the walk's own box test is the one that decides.
      const btVector3 slack(1e-3f, 1e-3f, 1e-3f);
      NearProxies found;
      found.out = &near;
      world.getBroadphase()->aabbTest(lo - slack, hi + slack, found);
    }
    for (WheelSolve& ws : solves) {
      WheelCollider& w = *ws.wheel;
      float r = std::max(1e-4f, w.radius);
      float sd = std::max(0.0f, w.suspensionDistance);
      btVector3 from, to;
      ends(ws, from, to);
      WheelRay ray(from, to, &rec, owner.CollisionMaskOf(w.Owner().Layer()));
      RayAmong(near, from, to, ray);
      if (ray.hasHit()) {
        ws.grounded = true;
        float d = ray.m_closestHitFraction * (sd + r);
        ws.extension = std::clamp(d - r, 0.0f, sd);
        ws.compression = sd - ws.extension;
        ws.n = V(ray.m_hitNormalWorld).Normalized();
        Vec3 along = bodyRot * Quat::AngleAxis(w.steerAngle, Vec3::Up()) * Vec3::Forward();
        ws.f = Vec3::ProjectOnPlane(along, ws.n).Normalized();
        if (ws.f.SqrMagnitude() == 0) ws.f = Vec3::ProjectOnPlane(bodyRot * Vec3::Forward(), ws.n).Normalized();
        ws.s = Vec3::Cross(ws.n, ws.f);
        ws.cp = V(ray.m_hitPointWorld);
        ws.at = ws.top - up * ws.extension - up * r + up * w.forceAppPointDistance;
        ws.ground = ray.m_collisionObject;
        ws.childIndex = ray.childIndex;
        auto* groundRec = static_cast<BodyRecord*>(ray.m_collisionObject->getUserPointer());
        if (groundRec && groundRec->kind == BodyRecord::Kind::Rigid) {
          auto* gb = static_cast<const btRigidBody*>(ray.m_collisionObject);
          ws.groundVelocity = V(gb->getVelocityInLocalPoint(Bt(ws.cp) - gb->getCenterOfMassPosition()));
        }
      }
    }
    return steps;
  }

  // Each wheel's spin for a sub-step of h seconds: motor, rolling resistance, brake (a
  // grounded wheel of a dynamic body whose brake can stop it within the sub-step locks).
  static void Spin(std::vector<WheelSolve>& solves, bool dynamic, float h) {
    for (WheelSolve& ws : solves) {
      WheelCollider& w = *ws.wheel;
      float r = std::max(1e-4f, w.radius);
      ws.inertia = std::max(1e-7f, 0.5f * w.mass * r * r);
      float& omega = w.ws_.angularVelocity;
      omega += (w.motorTorque - w.wheelDampingRate * omega) / ws.inertia * h;
      float brakeDv = std::max(0.0f, w.brakeTorque) / ws.inertia * h;
      ws.locked = ws.grounded && dynamic && w.brakeTorque > 0 && std::fabs(omega) <= brakeDv;
      if (ws.locked) omega = 0;
      else omega = std::fabs(omega) <= brakeDv ? 0.0f : omega - std::copysign(brakeDv, omega);
    }
  }

  // The suspensions' impulses for a sub-step, and each tyre's grip limits for it.
  static void Suspensions(std::vector<WheelSolve>& solves, BodyState& state, float h, float gAbs) {
    for (WheelSolve& ws : solves) {
      if (!ws.grounded) continue;
      WheelCollider& w = *ws.wheel;
      // Implicit in the spring and damper so stiff springs on light bodies stay stable:
      // F = (k x + P + (k h + d) v) / (1 + (k h + d) h / m).
      float sd = std::max(0.0f, w.suspensionDistance);
      float rest = (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f)) * sd;
      float k_ = w.suspensionSpring.spring, d_ = w.suspensionSpring.damper;
      float mUp = state.EffectiveMass(ws.at, ws.up);
      float rate = -Vec3::Dot(state.PointVelocity(ws.at) - ws.groundVelocity, ws.up);  // compressing > 0
      float preload = w.ws_.sprungMass * gAbs;
      float load =
          mUp > 0 ? (k_ * (ws.compression - rest) + preload + (k_ * h + d_) * rate) / (1.0f + (k_ * h + d_) * h / mUp)
                  : 0.0f;
      load = std::max(0.0f, load);
      state.ApplyImpulse(ws.up * (load * h), ws.at);
      ws.impulse += ws.up * (load * h);
      ws.compression = std::clamp(ws.compression + rate * h, 0.0f, sd);
      ws.load = load;
      ws.loadImpulse += load * h;

      // Grip for this sub-step from the slip curves; full grip below the stick speed.
      const WheelFrictionCurve& fc = w.forwardFriction;
      const WheelFrictionCurve& sc = w.sidewaysFriction;
      float r = std::max(1e-4f, w.radius);
      Vec3 vp = state.PointVelocity(ws.at) - ws.groundVelocity;
      float vx = Vec3::Dot(vp, ws.f), vy = Vec3::Dot(vp, ws.s);
      float omega = w.ws_.angularVelocity;
      float blend = std::clamp(std::max(std::fabs(vx), std::fabs(omega * r)) / kStickSpeed, 0.0f, 1.0f);
      float reference = std::max(std::fabs(vx), kSlipReference);
      ws.slipX = (omega * r - vx) / reference;
      ws.slipY = vy / reference;
      ws.limitX = load * Limit(fc, ws.slipX, blend) * h;
      // A locked wheel holds only as much as its brake (and motor) can take.
      if (ws.locked) ws.limitX = std::min(ws.limitX, (w.brakeTorque + std::fabs(w.motorTorque)) / r * h);
      ws.limitY = load * Limit(sc, ws.slipY, blend) * h;
      ws.grip = load * std::max(fc.extremumValue * fc.stiffness, sc.extremumValue * sc.stiffness) * h;
      ws.accX = ws.accY = 0;
    }
  }

  // The tyres' impulses for a sub-step: passes over the wheels with each wheel's accumulated
  // impulse clamped to its grip, so that the last word of a sub-step is the tyres'.
  static void Tyres(std::vector<WheelSolve>& solves, BodyState& state) {
    for (int it = 0; it < kTyreIterations; ++it) {
      for (WheelSolve& ws : solves) {
        if (!ws.grounded || ws.load <= 0) continue;
        WheelCollider& w = *ws.wheel;
        float r = std::max(1e-4f, w.radius);
        float mx = state.EffectiveMass(ws.at, ws.f), my = state.EffectiveMass(ws.at, ws.s);
        if (mx <= 0 || my <= 0) continue;
        Vec3 vp = state.PointVelocity(ws.at) - ws.groundVelocity;
        float vx = Vec3::Dot(vp, ws.f), vy = Vec3::Dot(vp, ws.s);
        float& omega = w.ws_.angularVelocity;
        float jx = ws.locked ? -vx * mx : (omega * r - vx) / (r * r / ws.inertia + 1.0f / mx);
        float jy = -vy * my;
        float ax = std::clamp(ws.accX + jx, -ws.limitX, ws.limitX);
        float ay = std::clamp(ws.accY + jy, -ws.limitY, ws.limitY);
        float mag = std::sqrt(ax * ax + ay * ay);
        if (mag > ws.grip && mag > 0) {
          ax *= ws.grip / mag;
          ay *= ws.grip / mag;
        }
        jx = ax - ws.accX;
        jy = ay - ws.accY;
        ws.accX = ax;
        ws.accY = ay;
        if (!ws.locked) omega -= jx * r / ws.inertia;
        Vec3 j = ws.f * jx + ws.s * jy;
        state.ApplyImpulse(j, ws.at);
        ws.impulse += j;
      }
    }
  }

  // The step's impulses as forces on the body, and each wheel's state for its readers.
  static void ApplyAndReport(std::vector<WheelSolve>& solves, btRigidBody& body, const BodyState& state, bool dynamic,
                             Quat bodyRot, float dt) {
    for (WheelSolve& ws : solves) {
      WheelCollider& w = *ws.wheel;
      auto& st = w.ws_;
      if (ws.grounded && dynamic && ws.impulse.SqrMagnitude() > 0)
        body.applyForce(Bt(ws.impulse / dt), Bt(ws.at - state.com));
      st.grounded = ws.grounded;
      float sd = std::max(0.0f, w.suspensionDistance);
      st.compression = ws.grounded ? sd - ws.extension : 0.0f;
      if (ws.grounded) {
        st.hit.point = ws.cp;
        st.hit.normal = ws.n;
        st.hit.forwardDir = ws.f;
        st.hit.sidewaysDir = ws.s;
        st.hit.force = ws.loadImpulse / dt;  // the step's mean
        st.hit.forwardSlip = ws.slipX;
        st.hit.sidewaysSlip = ws.slipY;
        auto* groundRec = static_cast<BodyRecord*>(ws.ground->getUserPointer());
        st.hit.collider = Ref<Collider>(groundRec ? groundRec->ColliderAt(ws.childIndex) : nullptr);
      }
      st.spinAngle = std::fmod(st.spinAngle + st.angularVelocity * dt * kRad2Deg, 360.0f);
      st.worldPosition = ws.top - ws.up * ws.extension;
      st.worldRotation =
          bodyRot * Quat::AngleAxis(w.steerAngle, Vec3::Up()) * Quat::AngleAxis(st.spinAngle, Vec3::Right());
    }
  }
};

// The solves' list, kept from step to step (no allocation per step).
struct PhysicsImpl::WheelScratch {
  std::vector<WheelSolve> solves;
  std::vector<btBroadphaseProxy*> near;  // what lies near a body's wheel rays
};

void PhysicsImpl::WheelScratchDeleter::operator()(WheelScratch* s) const { delete s; }

void PhysicsImpl::StepWheels(float dt) {
  if (!wheelSolves) wheelSolves.reset(new WheelScratch);
  for (auto& rp : records) {
    BodyRecord& rec = *rp;
    if (rec.kind != BodyRecord::Kind::Rigid || rec.dead || rec.object == nullptr || rec.rigidbody == nullptr ||
        rec.wheels.empty())
      continue;
    StepWheelsOf(rec, dt);
  }
}

void PhysicsImpl::StepWheelsOf(BodyRecord& rec, float dt) {
  auto* body = static_cast<btRigidBody*>(rec.object);
  Rigidbody& rb = *rec.rigidbody;
  bool drive = false;
  for (WheelCollider* w : rec.wheels) drive = drive || w->motorTorque != 0;
  // A body at rest stays asleep until a wheel drives it.
  if (!body->isActive() && !drive) return;
  if (drive && rec.dynamic) body->activate();
  const float* shares = ShareSprungMass(rec, rb.Mass(), wheelScratch);
  for (size_t i = 0; i < rec.wheels.size(); ++i) rec.wheels[i]->ws_.sprungMass = shares[i];

  const Vec3 g = owner.Gravity();
  const Quat bodyRot = rb.GetTransform().Rotation();
  BodyState state{V(body->getLinearVelocity()), V(body->getAngularVelocity()), body->getInvMass(),
                  body->getInvInertiaTensorWorld(), V(body->getCenterOfMassPosition())};
  const Vec3 gravity = rb.UseGravity() ? g : Vec3{};
  std::vector<WheelSolve>& solves = wheelSolves->solves;
  const int steps =
      WheelSolver::FindGround(*world, owner, rec, bodyRot, state.v.Magnitude(), solves, wheelSolves->near);

  const float h = dt / static_cast<float>(steps);
  for (int k = 0; k < steps; ++k) {
    state.v += gravity * h;  // what Bullet's integration will add, so the tyres can hold it
    // Spin, then the suspensions, then the tyres.
    WheelSolver::Spin(solves, rec.dynamic, h);
    if (!rec.dynamic) continue;
    WheelSolver::Suspensions(solves, state, h, g.Magnitude());
    WheelSolver::Tyres(solves, state);
  }
  WheelSolver::ApplyAndReport(solves, *body, state, rec.dynamic, bodyRot, dt);
}

}  // namespace eng
