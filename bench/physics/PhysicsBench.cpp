// One scene, two ways: a toy car on four wheels, 200 boxes and 20 spheres dropped on a floor,
// stepped 100 times (2 s: the fall, the pile-up and the settling, before anything sleeps).
//   OurLayer/World    World::Step (components' fixed step + physics + events)
//   OurLayer/Physics  PhysicsWorld::Simulate alone
//   RawBullet         btDiscreteDynamicsWorld with the same shapes, margins, thresholds and a
//                     btRaycastVehicle car
// The raw scene copies our tuning so that the ratio measures the layer, not the settings.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace {

// Times one toy scene through three benchmark functions that share a pattern. An iteration builds
// a fresh scene with the timer paused, runs kSteps steps of kDt with it running, then reads the
// awake count and destroys the scene with it paused again. OurScene assembles the scene from
// components in one world, while RawScene wires up Bullet objects by hand. Both take their start
// positions from BoxAt and SphereAt, so a change to a size or mass in one scene has to be repeated
// in the other.
constexpr int kSteps = 100;
constexpr float kDt = 0.02f;
constexpr float kBox = 0.1f, kSphere = 0.05f;

// Two layers of 10 x 10 boxes at a pitch of 0.15, which leaves 0.05 between boxes of 0.1. Box 137
// is layer 1, r = 37, so it starts at x = 0.5 + 7 * 0.15 = 1.55, y = 0.45, z = 0.5 + 3 * 0.15 =
// 0.95.
eng::Vec3 BoxAt(int i) {
  int layer = i / 100, r = i % 100;
  return {0.5f + 0.15f * static_cast<float>(r % 10), 0.3f + 0.15f * static_cast<float>(layer),
          0.5f + 0.15f * static_cast<float>(r / 10)};
}
// Rows of five along x, so 20 balls fill four rows in z. Ball 7 starts at x = 1.2, z = 0.9. At y =
// 0.8 the balls start clear of the upper box layer, whose top is at 0.45 + 0.05 = 0.5.
eng::Vec3 SphereAt(int i) {
  return {0.6f + 0.3f * static_cast<float>(i % 5), 0.8f, 0.6f + 0.3f * static_cast<float>(i / 5)};
}

// ---- our layer --------------------------------------------------------------------------

struct OurScene {
  eng::World world;
  std::vector<eng::WheelCollider*> wheels;
  OurScene() {
    eng::SceneObject& floor = world.CreateObject("Floor");
    floor.AddComponent<eng::BoxCollider>().SetSize({20, 1, 20});
    // The floor is 1 thick, so a centre at -0.5 puts its top face at y = 0, the height the other
    // positions are measured from.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 200; ++i) {
      eng::SceneObject& o = world.CreateObject("Box");
      o.GetTransform().SetPosition(BoxAt(i));
      o.AddComponent<eng::BoxCollider>().SetSize({kBox, kBox, kBox});
      o.AddComponent<eng::Rigidbody>().SetMass(0.2f);
    }
    for (int i = 0; i < 20; ++i) {
      eng::SceneObject& o = world.CreateObject("Ball");
      o.GetTransform().SetPosition(SphereAt(i));
      o.AddComponent<eng::SphereCollider>().SetRadius(kSphere);
      o.AddComponent<eng::Rigidbody>().SetMass(0.1f);
    }
    eng::SceneObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({-1, 0.05f, -1});
    eng::SceneObject& shell = world.CreateObject("Shell", &car);
    shell.GetTransform().SetLocalPosition({0, 0.045f, 0});
    shell.AddComponent<eng::BoxCollider>().SetSize({0.12f, 0.04f, 0.25f});
    auto& rb = car.AddComponent<eng::Rigidbody>();
    // RawScene builds its car around this point: 0.05 + 0.03 gives its chassis height of 0.08, and
    // the shell at 0.045 ends up 0.015 above the origin there. Moving it means changing those
    // numbers too.
    rb.SetCenterOfMass({0, 0.03f, 0});
    const eng::Vec3 at[4] = {
        {-0.055f, 0.03f, 0.08f}, {0.055f, 0.03f, 0.08f}, {-0.055f, 0.03f, -0.08f}, {0.055f, 0.03f, -0.08f}};
    for (const auto& p : at) {
      eng::SceneObject& w = world.CreateObject("Wheel", &car);
      w.GetTransform().SetLocalPosition(p);
      auto& wc = w.AddComponent<eng::WheelCollider>();
      wc.radius = 0.025f;
      wc.mass = 0.02f;
      wc.wheelDampingRate = 1e-5f;
      wc.suspensionSpring = {225.0f, 12.0f, 0.5f};
      wc.suspensionDistance = 0.0218f;
      wc.motorTorque = 0.01f;
      wheels.push_back(&wc);
    }
    // Called in the constructor, so this work falls in the paused part of an iteration and not in
    // the first timed step.
    eng::PhysicsWorld::Of(world).Sync();
  }
};

void OurLayerWorld(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<OurScene>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) scene->world.Step(kDt);
    state.PauseTiming();
    // Overwritten on each iteration, so the reported figure is that of the last scene, read before
    // it is destroyed.
    state.counters["awake"] = eng::PhysicsWorld::Of(scene->world).ActiveBodyCount();
    // Destroyed by hand while the timer is paused. Left to the end of the loop body, the
    // destructor would run after ResumeTiming and count as stepping time.
    scene.reset();
    state.ResumeTiming();
  }
  // The rate flag divides the number of steps by the measured time and the invert flag turns that
  // into time per step. For example, 10 iterations are 1000 steps, and 0.5 s of measured time
  // gives 0.0005 s, printed as 500u.
  state.counters["step_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void OurLayerPhysics(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<OurScene>();
    // Looked up before the timer resumes, so the loop times Simulate alone. The reference belongs
    // to the scene's world and must not be used after scene.reset().
    eng::PhysicsWorld& pw = eng::PhysicsWorld::Of(scene->world);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) pw.Simulate(kDt);
    state.PauseTiming();
    state.counters["awake"] = pw.ActiveBodyCount();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["step_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// ---- raw Bullet -------------------------------------------------------------------------

struct RawScene {
  // The declaration order matters: the world is built from pointers to the four members above it.
  // Destruction runs in reverse, so the vehicle, floor, bodies and shapes go while the world still
  // exists, which is why the destructor detaches them first.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btCollisionObject> floor;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  // Adds a dynamic body and keeps ownership in bodies; the returned pointer is only borrowed. The
  // shape is not owned either and must outlive the body. size is the body's smallest full extent,
  // from which the sleep and sweep thresholds are derived.
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& t, float size) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body->setWorldTransform(t);
    // A tenth of the size, held between 0.01 and 0.5 m/s. A box of 0.1 gets exactly 0.01, and the
    // car's 0.04 would give 0.004 and is raised to 0.01.
    body->setSleepingThresholds(std::max(0.01f, std::min(0.5f, 0.1f * size)), 0.1f);
    // Continuous collision starts once a body moves more than half its size in one step. For a box
    // that is 0.05 m in 0.02 s, or 2.5 m/s.
    body->setCcdMotionThreshold(0.5f * size);
    body->setCcdSweptSphereRadius(0.4f * size);
    body->setFriction(0.6f);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Overlaps deeper than 2 mm are corrected by split impulses, which push bodies apart without
    // adding to their velocity. Bullet's default of 4 cm is close to half the width of these
    // boxes.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.002f;
    auto floorShape = std::make_unique<btBoxShape>(btVector3(10, 0.5f, 10));
    floorShape->setMargin(0.04f);
    floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor->setFriction(0.6f);
    world.addCollisionObject(floor.get());
    shapes.push_back(std::move(floorShape));

    auto box = std::make_unique<btBoxShape>(btVector3(kBox / 2, kBox / 2, kBox / 2));
    // A tenth of the half extent, here 0.005. Bullet's default margin of 0.04 would take up most
    // of a half extent of 0.05.
    box->setMargin(0.1f * kBox / 2);
    auto ball = std::make_unique<btSphereShape>(kSphere);
    for (int i = 0; i < 200; ++i) {
      eng::Vec3 p = BoxAt(i);
      AddBody(box.get(), 0.2f, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), kBox);
    }
    for (int i = 0; i < 20; ++i) {
      eng::Vec3 p = SphereAt(i);
      AddBody(ball.get(), 0.1f, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), 2 * kSphere);
    }
    // The bodies already hold raw pointers to these two shapes, one shared by all the boxes and
    // one by all the balls. Moving the unique_ptr leaves the shape at its address, so the pointers
    // stay valid.
    shapes.push_back(std::move(box));
    shapes.push_back(std::move(ball));

    // The car: the shell offset from the centre of mass in a compound, as in our layer.
    auto shell = std::make_unique<btBoxShape>(btVector3(0.06f, 0.02f, 0.125f));
    shell->setMargin(0.002f);
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.015f, 0)), shell.get());
    btRigidBody* chassis =
        AddBody(compound.get(), 1.0f, btTransform(btQuaternion::getIdentity(), btVector3(-1, 0.08f, -1)), 0.04f);
    // Keeps the chassis from being put to sleep, so it always adds one to the awake count.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    shapes.push_back(std::move(shell));
    shapes.push_back(std::move(compound));
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    // Filled in before the addWheel calls, because Bullet copies these values into each wheel as
    // it is added.
    tuning.m_suspensionStiffness = 225.0f;
    tuning.m_suspensionDamping = 12.0f;
    tuning.m_suspensionCompression = 12.0f;
    // In centimetres, unlike the other lengths: 2.18 is the 0.0218 m given to addWheel as the
    // suspension length.
    tuning.m_maxSuspensionTravelCm = 2.18f;
    tuning.m_frictionSlip = 1.0f;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    const btVector3 at[4] = {
        {-0.055f, 0.0f, 0.08f}, {0.055f, 0.0f, 0.08f}, {-0.055f, 0.0f, -0.08f}, {0.055f, 0.0f, -0.08f}};
    for (int i = 0; i < 4; ++i)
      vehicle->addWheel(at[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.0218f, 0.025f, tuning, i < 2);
    // As an action the vehicle is updated inside stepSimulation, so its ray casts are part of the
    // timed step.
    world.addAction(vehicle.get());
    vehicle->applyEngineForce(0.4f, 2);
    vehicle->applyEngineForce(0.4f, 3);
  }
  ~RawScene() {
    world.removeAction(vehicle.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(floor.get());
  }
};

void RawBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>();
    state.ResumeTiming();
    // With zero substeps allowed, Bullet takes exactly one step of the length passed in, with no
    // accumulator or interpolation, so one call matches one Simulate.
    for (int i = 0; i < kSteps; ++i) scene->world.stepSimulation(kDt, 0, kDt);
    state.PauseTiming();
    int awake = 0;
    for (auto& b : scene->bodies) awake += b->isActive() ? 1 : 0;
    state.counters["awake"] = awake;
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["step_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace

BENCHMARK(RawBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(OurLayerPhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(OurLayerWorld)->Unit(benchmark::kMillisecond);
