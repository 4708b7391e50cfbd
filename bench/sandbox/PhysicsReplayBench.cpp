// The sandbox's physics, side by side with Bullet alone: a filled sandbox (the car driving,
// chasers hunting it, placed objects, race gates) is recorded into a fixture of plain records
// (every body's kind, shapes, pose, velocity and settings, the car's wheels), and the same
// fixture is stepped 100 times (2 s) two ways:
//   ours  PhysicsWorld::Simulate on a world built from the fixture (objects, colliders, rigid
//         bodies, wheel colliders)
//   raw   a btDiscreteDynamicsWorld built from the fixture with the shapes, margins, sleep and
//         sweep thresholds our layer uses (and its broadphase margin, a global of Bullet's
//         that our layer sets), a btRaycastVehicle for the car, collision groups
//         for our pair rules (statics meet only moving bodies, triggers only bodies), and the
//         trigger overlaps read from Bullet's manifolds after each step, as a program on Bullet
//         alone finds them.
// Kinematic bodies (chasers, their parts, pets) move on both sides by the velocity they had
// when recorded. A third way, raw without the triggers at all, is Bullet's cost with no
// trigger work: a bound below any program that reports trigger overlaps. Rounds alternate
// between the three; the figures are the median step of each, `ratio` ours over raw and
// `ratio_no_triggers` ours over raw without triggers.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "SandboxFill.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace eng;

namespace {

// Turns a running sandbox into plain data and replays that data in competing scenes. The benchmark
// fills a world, lets it run, and Record flattens it into BodyRec values that no longer depend on
// that world. OurScene and RawScene are then built from the same records, and Round times their
// Step(i) calls one at a time into sample lists that Median reduces. Both scenes keep pointers
// into the fixture for the bodies they move, so the vector must stay alive and unchanged while a
// scene exists. Step takes its time from the index, so indices have to run up from 0.
constexpr float kStep = 0.02f;
constexpr int kSteps = 100;

// ---- the fixture -------------------------------------------------------------------------

struct ShapeRec {
  Collider::Kind kind = Collider::Kind::Box;
  Vec3 size;  // box: full size, scaled
  // Already scaled, like size. height is the capsule's full height including both round ends.
  float radius = 0, height = 0;
  int axis = 1;
  std::shared_ptr<const CollisionMesh> mesh;  // scaled vertices
  bool convex = true;
  Vec3 pos;  // in the body's frame
  Quat rot;
  float friction = 0.6f, bounciness = 0;
};

// A wheel collider's settings (public fields and sub-stepping), and where its object sits.
struct WheelRec {
  Vec3 pos;  // the wheel object's position in the body's frame
  Vec3 center;
  float radius = 0, mass = 0, wheelDampingRate = 0, suspensionDistance = 0, forceAppPointDistance = 0;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction, sidewaysFriction;
  float motorTorque = 0, brakeTorque = 0, steerAngle = 0;
  // OurScene hands the sub-stepping values back to its wheel colliders. RawScene reads only the
  // position, centre, radius, spring, suspension distance, forward friction, motor torque and
  // steering of a wheel.
  float substepThreshold = 0;
  int stepsBelow = 1, stepsAbove = 1;
};

// Takes the world offset from the body and turns it back by the body's rotation. With the body at
// (2, 0, 0) turned 180 degrees about y, a wheel at (2.5, 0, 0) is stored at (-0.5, 0, 0).
WheelRec DescribeWheel(const WheelCollider& w, Vec3 bodyPos, Quat bodyRot) {
  WheelRec r;
  r.pos = Quat::Inverse(bodyRot) * (w.GetTransform().Position() - bodyPos);
  r.center = w.center;
  r.radius = w.radius;
  r.mass = w.mass;
  r.wheelDampingRate = w.wheelDampingRate;
  r.suspensionDistance = w.suspensionDistance;
  r.forceAppPointDistance = w.forceAppPointDistance;
  r.suspensionSpring = w.suspensionSpring;
  r.forwardFriction = w.forwardFriction;
  r.sidewaysFriction = w.sidewaysFriction;
  r.motorTorque = w.motorTorque;
  r.brakeTorque = w.brakeTorque;
  r.steerAngle = w.steerAngle;
  r.substepThreshold = w.SubstepSpeedThreshold();
  r.stepsBelow = w.SubstepsBelow();
  r.stepsAbove = w.SubstepsAbove();
  return r;
}

// A static or trigger record holds exactly one shape, at that collider's own pose; a kinematic or
// dynamic one may hold several shapes, or none. pos is the object's origin, not its centre of
// mass.
struct BodyRec {
  enum class Kind { Static, Trigger, Kinematic, Dynamic } kind = Kind::Static;
  Vec3 pos;
  Quat rot;
  Vec3 velocity;  // m/s
  float mass = 1, drag = 0, angularDrag = 0.05f;
  Vec3 com;  // dynamic: centre of mass in the body's frame
  std::vector<ShapeRec> shapes;
  std::vector<WheelRec> wheels;
};

// Bakes the object's world scale into the dimensions, so that both scenes can rebuild the shape at
// scale 1, and expresses its centre and rotation in the body's frame.
ShapeRec Describe(const Collider& c, Vec3 bodyPos, Quat bodyRot) {
  ShapeRec s;
  s.kind = c.GetKind();
  Transform& t = c.GetTransform();
  Vec3 ls = t.LossyScale();
  Vec3 scale{std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)};
  Vec3 at = t.Position();
  switch (c.GetKind()) {
    case Collider::Kind::Box: {
      auto& b = static_cast<const BoxCollider&>(c);
      Vec3 size = b.Size();
      s.size = Vec3::Scale({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, scale);
      at = t.TransformPoint(b.Center());
      break;
    }
    case Collider::Kind::Sphere: {
      auto& sc = static_cast<const SphereCollider&>(c);
      // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale (1,
      // 2, 1) becomes 1.
      s.radius = std::fabs(sc.Radius()) * std::max(scale.x, std::max(scale.y, scale.z));
      at = t.TransformPoint(sc.Center());
      break;
    }
    case Collider::Kind::Capsule: {
      auto& cc = static_cast<const CapsuleCollider&>(c);
      s.axis = cc.Direction();
      // The two indices are the axes across the capsule. For axis 1 they are 2 and 0, so with
      // scale (1, 3, 2) a radius of 0.1 becomes 0.2, while the height is multiplied by 3.
      s.radius = std::fabs(cc.Radius()) * std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
      s.height = std::fabs(cc.Height()) * scale[s.axis];
      at = t.TransformPoint(cc.Center());
      break;
    }
    case Collider::Kind::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      auto mesh = std::make_shared<CollisionMesh>();
      if (m.Mesh()) {
        // Uses the signed scale, not its absolute value, so a mirrored object keeps its mirrored
        // shape. Without a source mesh the record gets an empty one, for which MakeShape returns
        // nullptr.
        for (Vec3 v : m.Mesh()->vertices) mesh->vertices.push_back(Vec3::Scale(v, ls));
        mesh->triangles = m.Mesh()->triangles;
      }
      s.mesh = mesh;
      s.convex = m.Convex();
      break;
    }
    case Collider::Kind::Wheel: break;
  }
  Quat inv = Quat::Inverse(bodyRot);
  s.pos = inv * (at - bodyPos);
  s.rot = inv * t.Rotation();
  s.friction = c.Material().dynamicFriction;
  s.bounciness = c.Material().bounciness;
  return s;
}

// Every collider taking part in the world's simulation, grouped by body; kinematic velocities
// from the next frame's move.
std::vector<BodyRec> Record(World& w) {
  // The first pass adds one record per rigid body, so out[i] belongs to bodies[i] for all i below
  // bodies.size(). The collider pass relies on this to find a body's record, and statics and
  // triggers may therefore only be appended after it.
  std::vector<BodyRec> out;
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> before;
  for (Rigidbody* rb : w.FindObjectsOfType<Rigidbody>()) {
    if (!rb->Enabled()) continue;
    BodyRec r;
    r.kind = rb->IsKinematic() ? BodyRec::Kind::Kinematic : BodyRec::Kind::Dynamic;
    r.pos = rb->GetTransform().Position();
    r.rot = rb->GetTransform().Rotation();
    r.mass = rb->Mass();
    r.drag = rb->Drag();
    r.angularDrag = rb->AngularDrag();
    r.com = rb->CenterOfMass();
    r.velocity = rb->Velocity();
    bodies.push_back(rb);
    out.push_back(std::move(r));
  }
  for (Collider* c : w.FindObjectsOfType<Collider>()) {
    if (!c->Enabled() || !c->InSimulation()) continue;
    Rigidbody* rb = c->AttachedRigidbody();
    // Misses when the collider has no rigid body or when its body was disabled and skipped above.
    // Such a collider is recorded as a static, and a wheel is dropped.
    auto it = std::find(bodies.begin(), bodies.end(), rb);
    if (c->GetKind() == Collider::Kind::Wheel) {
      if (it == bodies.end()) continue;
      BodyRec& b = out[static_cast<size_t>(it - bodies.begin())];
      b.wheels.push_back(DescribeWheel(static_cast<const WheelCollider&>(*c), b.pos, b.rot));
      continue;
    }
    // A trigger gets its own record even when it is attached to a body. It has no velocity there,
    // so in the replay it stays where it was recorded.
    if (c->IsTrigger() || it == bodies.end()) {
      BodyRec r;
      r.kind = c->IsTrigger() ? BodyRec::Kind::Trigger : BodyRec::Kind::Static;
      r.pos = c->GetTransform().Position();
      r.rot = c->GetTransform().Rotation();
      r.shapes.push_back(Describe(*c, r.pos, r.rot));
      out.push_back(std::move(r));
      continue;
    }
    BodyRec& b = out[static_cast<size_t>(it - bodies.begin())];
    b.shapes.push_back(Describe(*c, b.pos, b.rot));
  }
  // Has to come after both passes, because the step below changes the world and the poses must be
  // those from before it.
  for (size_t i = 0; i < bodies.size(); ++i) before.push_back(bodies[i]->GetTransform().Position());
  w.Step(bench_sandbox::kDt);
  // The velocity is the distance really covered in one frame, since kinematic bodies are moved by
  // their transforms. Only position is followed; the turning of a kinematic body is not recorded.
  for (size_t i = 0; i < bodies.size(); ++i)
    if (out[i].kind == BodyRec::Kind::Kinematic)
      out[i].velocity = (bodies[i]->GetTransform().Position() - before[i]) / bench_sandbox::kDt;
  return out;
}

// ---- through our layer -------------------------------------------------------------------

struct OurScene {
  World world{1};
  // Kinematic bodies with the record that says where they go. The records are borrowed from the
  // fixture.
  std::vector<std::pair<Transform*, const BodyRec*>> moving;

  // Makes an object per record and a child per shape. The children carry the recorded local pose
  // at unit scale, because the sizes are already scaled.
  explicit OurScene(const std::vector<BodyRec>& fixture) {
    for (const BodyRec& b : fixture) {
      SceneObject& o = world.CreateObject("Body");
      o.GetTransform().SetPositionAndRotation(b.pos, b.rot);
      for (const ShapeRec& s : b.shapes) {
        SceneObject& part = world.CreateObject("Part", &o);
        part.GetTransform().SetLocalPosition(s.pos);
        part.GetTransform().SetLocalRotation(s.rot);
        Collider* c = nullptr;
        switch (s.kind) {
          case Collider::Kind::Box: {
            auto& box = part.AddComponent<BoxCollider>();
            box.SetSize(s.size);
            c = &box;
            break;
          }
          case Collider::Kind::Sphere: {
            auto& sc = part.AddComponent<SphereCollider>();
            sc.SetRadius(s.radius);
            c = &sc;
            break;
          }
          case Collider::Kind::Capsule: {
            auto& cc = part.AddComponent<CapsuleCollider>();
            cc.SetDirection(s.axis);
            cc.SetRadius(s.radius);
            cc.SetHeight(s.height);
            c = &cc;
            break;
          }
          case Collider::Kind::Mesh: {
            auto& mc = part.AddComponent<MeshCollider>();
            mc.SetMesh(s.mesh);
            mc.SetConvex(s.convex);
            c = &mc;
            break;
          }
          case Collider::Kind::Wheel: break;
        }
        if (c == nullptr) continue;
        c->SetTrigger(b.kind == BodyRec::Kind::Trigger);
        PhysicMaterial material;
        // The fixture keeps a single friction value, taken from the dynamic one, so it serves for
        // both here.
        material.dynamicFriction = material.staticFriction = s.friction;
        material.bounciness = s.bounciness;
        c->SetMaterial(material);
      }
      for (const WheelRec& wr : b.wheels) {
        SceneObject& wo = world.CreateObject("Wheel", &o);
        wo.GetTransform().SetLocalPosition(wr.pos);
        auto& wc = wo.AddComponent<WheelCollider>();
        const WheelRec& r = wr;
        wc.center = r.center;
        wc.radius = r.radius;
        wc.mass = r.mass;
        wc.wheelDampingRate = r.wheelDampingRate;
        wc.suspensionDistance = r.suspensionDistance;
        wc.forceAppPointDistance = r.forceAppPointDistance;
        wc.suspensionSpring = r.suspensionSpring;
        wc.forwardFriction = r.forwardFriction;
        wc.sidewaysFriction = r.sidewaysFriction;
        wc.motorTorque = r.motorTorque;
        wc.brakeTorque = r.brakeTorque;
        wc.steerAngle = r.steerAngle;
        wc.ConfigureVehicleSubsteps(r.substepThreshold, r.stepsBelow, r.stepsAbove);
      }
      // Statics and triggers stay without a Rigidbody. Centre of mass and velocity are set for
      // dynamic bodies only, as Step places the kinematic ones itself.
      if (b.kind == BodyRec::Kind::Kinematic || b.kind == BodyRec::Kind::Dynamic) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetMass(b.mass);
        rb.SetDrag(b.drag);
        rb.SetAngularDrag(b.angularDrag);
        rb.SetKinematic(b.kind == BodyRec::Kind::Kinematic);
        if (b.kind == BodyRec::Kind::Dynamic) {
          rb.SetCenterOfMass(b.com);
          rb.SetVelocity(b.velocity);
        } else {
          moving.push_back({&o.GetTransform(), &b});
        }
      }
    }
    // Done in the constructor, and so before Round starts its clock for the first step.
    PhysicsWorld::Of(world).Sync();
  }

  // Places kinematic bodies from their start pose and the elapsed time, so rounding does not build
  // up over the steps. At i = 49, t is 1 s, and a chaser recorded at 0.6 m/s stands 0.6 m from its
  // start. The move comes before Simulate so that the step sees the new pose.
  void Step(int i) {
    const float t = static_cast<float>(i + 1) * kStep;
    for (auto& [tr, b] : moving) tr->SetPosition(b->pos + b->velocity * t);
    PhysicsWorld::Of(world).Simulate(kStep);
  }
};

// ---- Bullet alone ------------------------------------------------------------------------

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// Collision groups for our pair rules.
enum : int { kMoving = 1, kStatic = 2, kKinematic = 4, kTrigger = 8 };

// The world holds plain pointers to the members declared above it and to the objects added later.
// Members are destroyed in reverse order, so the vehicles, objects and shapes go before the world,
// and the destructor has to detach vehicles and objects from it first.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::pair<btRigidBody*, const BodyRec*>> moving;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  int overlaps = 0;  // trigger overlaps found over the run

  // The shape as our layer builds it: margins scaled to the body, thin ones on hulls and meshes.
  btCollisionShape* MakeShape(const ShapeRec& s, float& size) {
    // The shape is owned by shapes and the returned pointer is borrowed; nullptr means the record
    // has nothing to collide with. size receives the smallest full extent, which Add turns into
    // sleep and sweep thresholds.
    std::unique_ptr<btCollisionShape> out;
    switch (s.kind) {
      case Collider::Kind::Box: {
        Vec3 h = Vec3::Max(s.size * 0.5f, {1e-4f, 1e-4f, 1e-4f});
        auto box = std::make_unique<btBoxShape>(Bt(h));
        // A tenth of the smallest half extent, within limits. Half extents (0.1, 0.02, 0.05) give
        // 0.002, while a plate with a half thickness of 0.002 would get 0.0002 and is raised to
        // 0.0005.
        box->setMargin(std::clamp(0.1f * std::min(h.x, std::min(h.y, h.z)), 0.0005f, 0.04f));
        size = 2 * std::min(h.x, std::min(h.y, h.z));
        out = std::move(box);
        break;
      }
      case Collider::Kind::Sphere:
        out = std::make_unique<btSphereShape>(std::max(1e-4f, s.radius));
        size = 2 * s.radius;
        break;
      case Collider::Kind::Capsule: {
        // Bullet's capsule height runs between the centres of the end spheres, so both radii come
        // off: height 0.5 with radius 0.1 gives 0.3. A height below the diameter gives 0, which is
        // a sphere.
        float h = std::max(0.0f, s.height - 2 * s.radius);
        if (s.axis == 0) out = std::make_unique<btCapsuleShapeX>(s.radius, h);
        else if (s.axis == 2) out = std::make_unique<btCapsuleShapeZ>(s.radius, h);
        else out = std::make_unique<btCapsuleShape>(s.radius, h);
        size = 2 * s.radius;
        break;
      }
      case Collider::Kind::Mesh: {
        if (!s.mesh || s.mesh->vertices.empty()) return nullptr;
        // Meshes are not measured; a fixed 0.05 stands in as their smallest extent.
        size = 0.05f;
        if (s.convex) {
          auto hull = std::make_unique<btConvexHullShape>();
          // false puts off the bounding box update, which would otherwise run for each point; one
          // recalcLocalAabb after the loop does it once.
          for (Vec3 v : s.mesh->vertices) hull->addPoint(Bt(v), false);
          hull->recalcLocalAabb();
          hull->setMargin(0.001f);
          out = std::move(hull);
        } else {
          auto* mesh = new btTriangleMesh();
          const auto& v = s.mesh->vertices;
          const auto& t = s.mesh->triangles;
          // The bound i + 2 leaves out an incomplete last triangle instead of reading past the
          // indices.
          for (size_t i = 0; i + 2 < t.size(); i += 3)
            mesh->addTriangle(Bt(v[static_cast<size_t>(t[i])]), Bt(v[static_cast<size_t>(t[i + 1])]),
                              Bt(v[static_cast<size_t>(t[i + 2])]));
          // The triangle shape only points at the mesh data, so the data is kept here for as long
          // as the scene lives.
          meshes.emplace_back(mesh);
          auto tri = std::make_unique<btBvhTriangleMeshShape>(mesh, true);
          tri->setMargin(0.001f);
          out = std::move(tri);
        }
        break;
      }
      case Collider::Kind::Wheel: return nullptr;
    }
    shapes.push_back(std::move(out));
    return shapes.back().get();
  }

  // withTriggers false leaves the triggers out: Bullet's own cost without any trigger work.
  RawScene(const std::vector<BodyRec>& fixture, bool withTriggers) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bounding boxes are refreshed only for objects Bullet counts as active, not for the whole
    // world on each step.
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = -0.002f;
    info.m_numIterations = 10;
    // Must exist before the loop, since Add passes it to the vehicle of a body with wheels.
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    for (const BodyRec& b : fixture)
      if (withTriggers || b.kind != BodyRec::Kind::Trigger) Add(b);
  }

  // Builds the shapes, joins them under one root and adds the result either as a plain collision
  // object or as a rigid body, with a vehicle if a dynamic body has wheels.
  void Add(const BodyRec& b) {
    const bool body = b.kind == BodyRec::Kind::Kinematic || b.kind == BodyRec::Kind::Dynamic;
    // Bullet puts a body's origin at its centre of mass, so shapes and wheels are shifted by -com
    // and the pose by the rotated com. With com at y = 0.1, a shape at 0.25 goes to 0.15, and an
    // unrotated body at y = 1 goes to 1.1; the shape still ends up at 1.25.
    const Vec3 com = b.kind == BodyRec::Kind::Dynamic ? b.com : Vec3::Zero();
    float minSize = 1e9f;
    btCollisionShape* root = nullptr;
    std::vector<std::pair<btCollisionShape*, const ShapeRec*>> parts;
    for (const ShapeRec& s : b.shapes) {
      float size = 0.1f;
      if (btCollisionShape* shape = MakeShape(s, size)) {
        parts.push_back({shape, &s});
        minSize = std::min(minSize, size);
      }
    }
    // A lone shape sitting on the origin without rotation is used directly, which spares Bullet a
    // compound. The absolute value of the dot product is taken because q and -q are the same
    // rotation.
    if (parts.size() == 1 && (parts[0].second->pos - com).SqrMagnitude() < 1e-12f &&
        std::fabs(std::fabs(Quat::Dot(parts[0].second->rot, Quat::Identity())) - 1) < 1e-7f) {
      root = parts[0].first;
    } else {
      // Also reached with no parts at all: the body then gets an empty compound, so root is never
      // null.
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
      for (auto& [shape, s] : parts) compound->addChildShape(btTransform(Bt(s->rot), Bt(s->pos - com)), shape);
      shapes.push_back(std::move(compound));
      root = shapes.back().get();
    }
    const btTransform pose(Bt(b.rot), Bt(b.pos + b.rot * com));
    // A Bullet object has one friction value, so the first shape's speaks for the whole body.
    const float friction = b.shapes.empty() ? 0.6f : b.shapes[0].friction;
    if (!body) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(root);
      o->setWorldTransform(pose);
      o->setFriction(friction);
      bool trigger = b.kind == BodyRec::Kind::Trigger;
      // Without contact response the pair still gets a manifold with contact points but nobody is
      // pushed. Step depends on those manifolds to find the overlaps.
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      // A pair forms only if each side's mask holds the other's group. Statics accept kMoving
      // alone, so kinematic bodies, triggers and other statics never pair with them, and triggers
      // do not pair with each other.
      world.addCollisionObject(o.get(), trigger ? kTrigger : kStatic, trigger ? kMoving | kKinematic : kMoving);
      objects.push_back(std::move(o));
      return;
    }
    const bool kinematic = b.kind == BodyRec::Kind::Kinematic;
    // Zero mass marks a body as not moved by forces, so a dynamic body is kept at 1e-7 or more; at
    // exactly 0 Bullet would treat it as static.
    const float mass = kinematic ? 0.0f : std::max(1e-7f, b.mass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) root->calculateLocalInertia(mass, inertia);
    auto rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, root, inertia));
    rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change since this transform. Left at its
    // initial identity, the first step would see a jump from the world origin.
    rb->setInterpolationWorldTransform(pose);
    rb->setFriction(friction);
    // With no shape, minSize is still 1e9 and the size becomes 1e8, so the sweep threshold is
    // never reached. At the other end, tiny bodies count as 0.01.
    float size = std::max(std::min(minSize, 1e8f), 0.01f);
    rb->setSleepingThresholds(std::clamp(0.1f * size, 0.01f, 0.5f), 0.1f);
    rb->setCcdMotionThreshold(0.5f * size);
    rb->setCcdSweptSphereRadius(0.4f * size);
    // Converts a drag that scales velocity by 1 - drag * dt per step into Bullet's damping, which
    // scales it by (1 - damping)^dt. Drag 0.5 keeps 0.99 per step; 0.99^50 is about 0.605, so the
    // damping is about 0.395. From drag 50 up nothing is kept and the damping is 1.
    auto damping = [](float drag) {
      float keep = std::clamp(1.0f - drag * kStep, 0.0f, 1.0f);
      return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / kStep);
    };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
    btRigidBody* raw = rb.get();
    if (kinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Moving a body by setWorldTransform does not wake it, and Bullet skips the velocity update
      // of a sleeping kinematic body, so these must not fall asleep.
      rb->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(raw, kKinematic, kMoving | kTrigger);
      moving.push_back({raw, &b});
    } else {
      world.addRigidBody(raw, kMoving, kMoving | kStatic | kKinematic | kTrigger);
      rb->setLinearVelocity(Bt(b.velocity));
    }
    objects.push_back(std::move(rb));
    if (b.wheels.empty() || kinematic) return;
    // The car: Bullet's ray-cast vehicle with the wheel colliders' geometry and springs.
    raw->setActivationState(DISABLE_DEACTIVATION);
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, raw, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < b.wheels.size(); ++i) {
      const WheelRec& w = b.wheels[i];
      const WheelRec& s = w;
      // tuning is one shared member, rewritten for each wheel; this works because addWheel copies
      // the values.
      tuning.m_suspensionStiffness =
          s.suspensionSpring.spring / std::max(1e-3f, b.mass / static_cast<float>(b.wheels.size()));
      tuning.m_suspensionDamping = s.suspensionSpring.damper / std::max(1e-3f, b.mass);
      tuning.m_suspensionCompression = tuning.m_suspensionDamping;
      // Bullet takes this one length in centimetres: 0.0218 m becomes 2.18.
      tuning.m_maxSuspensionTravelCm = s.suspensionDistance * 100.0f;
      tuning.m_frictionSlip = s.forwardFriction.extremumValue;
      Vec3 at = w.pos + s.center - com;
      btWheelInfo& wi = vehicle->addWheel(Bt(at), btVector3(0, -1, 0), btVector3(-1, 0, 0), s.suspensionDistance,
                                          s.radius, tuning, i < 2);
      (void)wi;
      // Torque over radius is the force at the tread: 0.01 at radius 0.025 gives 0.4. The lower
      // bound on the radius prevents a division by zero.
      vehicle->applyEngineForce(s.motorTorque / std::max(1e-4f, s.radius), static_cast<int>(i));
      // Degrees to radians with the sign reversed, so 30 becomes about -0.524.
      vehicle->setSteeringValue(-s.steerAngle * 0.0174533f, static_cast<int>(i));
    }
    world.addAction(vehicle.get());
    vehicles.push_back(std::move(vehicle));
  }

  void Step(int i) {
    const float t = static_cast<float>(i + 1) * kStep;
    // Same path as in OurScene::Step. The record's position can be used directly because Add
    // leaves com at zero for kinematic bodies.
    for (auto& [rb, b] : moving) rb->setWorldTransform(btTransform(Bt(b->rot), Bt(b->pos + b->velocity * t)));
    world.stepSimulation(kStep, 0, kStep);
    // Trigger overlaps, as the events are found: a manifold point at or inside the surface.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
      // Where both objects respond to contact the manifold is an ordinary collision. What remains
      // involves a trigger.
      if (pm->getBody0()->hasContactResponse() && pm->getBody1()->hasContactResponse()) continue;
      for (int k = 0; k < pm->getNumContacts(); ++k)
        if (pm->getContactPoint(k).getDistance() <= 0) {
          // One hit is enough, so a manifold counts once per step however many of its points
          // touch.
          ++overlaps;
          break;
        }
    }
  }

  ~RawScene() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& o : objects) {
      // Rigid bodies need their own call, which also takes them off the dynamics world's list of
      // bodies; plain statics and triggers are only collision objects.
      if (auto* rb = btRigidBody::upcast(o.get())) world.removeRigidBody(rb);
      else world.removeCollisionObject(o.get());
    }
  }
};

// ---- side by side ------------------------------------------------------------------------

template <class Scene>
void Round(Scene& scene, std::vector<double>& us) {
  // The clock surrounds a single Step, so building and destroying the scene stay out of the
  // samples. Results are appended, and several rounds share one list.
  for (int i = 0; i < kSteps; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    scene.Step(i);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
}

// Takes a copy, so sorting leaves the caller's samples in order. For an even count it returns the
// upper of the two middle values: element 250 of 500. The list must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_RecordedSandboxPhysics(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  const int objects = static_cast<int>(state.range(0)), chasers = static_cast<int>(state.range(1));
  std::vector<BodyRec> fixture;
  {
    World w(1);
    if (!bench_sandbox::Napln(w, chasers, objects)) {
      state.SkipWithError("the sandbox could not be filled (tracking, car or templates missing)");
      return;
    }
    for (int i = 0; i < 60; ++i) w.Step(bench_sandbox::kDt);  // the chase under way
    // The records outlive the world, which is destroyed at the end of this block and so costs
    // nothing during the rounds.
    fixture = Record(w);
  }
  std::vector<double> ours, raw, bare;
  // The benchmark's own time per iteration covers building and stepping all three scenes, so the
  // counters below are the figures to compare. The inner blocks destroy one scene before the next
  // is built.
  for (auto _ : state) {
    {
      RawScene scene(fixture, true);
      Round(scene, raw);
    }
    {
      RawScene scene(fixture, false);
      Round(scene, bare);
    }
    {
      OurScene scene(fixture);
      Round(scene, ours);
    }
  }
  int kinematic = 0, triggers = 0;
  for (const BodyRec& b : fixture) {
    kinematic += b.kind == BodyRec::Kind::Kinematic;
    triggers += b.kind == BodyRec::Kind::Trigger;
  }
  state.counters["bodies"] = static_cast<double>(fixture.size());
  state.counters["kinematic"] = kinematic;
  state.counters["triggers"] = triggers;
  state.counters["raw_us"] = Median(raw);
  state.counters["ours_us"] = Median(ours);
  state.counters["raw_no_triggers_us"] = Median(bare);
  // Above 1 means our layer is slower: a median of 300 against 250 gives 1.2.
  state.counters["ratio"] = Median(ours) / Median(raw);
  state.counters["ratio_no_triggers"] = Median(ours) / Median(bare);
}

}  // namespace

// The arguments are objects first, then chasers, as range(0) and range(1) read them. Five
// iterations of 100 steps give each median 500 samples.
BENCHMARK(BM_RecordedSandboxPhysics)
    ->Args({100, 20})
    ->Args({400, 80})
    ->ArgNames({"objects", "chasers"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
