#pragma once
// Little scenes shared by the physics tests: floors, boxes, a probe that records callbacks,
// and a toy car (25 cm) on four wheel colliders.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace eng::test {

inline constexpr float kStep = 0.02f;  // one fixed step per frame

// Records contact and trigger callbacks with the frame they came in.
class PhysicsProbe : public Component {
 public:
  struct Entry {
    std::string what;      // "enter", "exit", "trigger-enter", "trigger-exit"
    std::string other;     // other collider's object name
    std::string otherTag;  // collision: tag of the other side's object
    int64_t frame;
  };
  std::vector<Entry> log;
  std::vector<Collision> collisions;

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : log) n += e.what == what;
    return n;
  }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back({"enter", c.collider->Owner().Name(), c.Object() ? c.Object()->Tag() : "", Frame()});
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override {
    log.push_back({"exit", c.collider ? c.collider->Owner().Name() : "", "", Frame()});
  }
  void OnTriggerEnter(Collider& other) override { log.push_back({"trigger-enter", other.Owner().Name(), "", Frame()}); }
  void OnTriggerExit(Collider& other) override { log.push_back({"trigger-exit", other.Owner().Name(), "", Frame()}); }

 private:
  int64_t Frame() const { return GetWorld().GetTime().frameCount; }
};

// A static box whose top face is at y = top (rotated by tiltDeg about X when given).
inline SceneObject& MakeFloor(TestWorld& t, float top = 0.0f, float tiltDeg = 0.0f, Vec3 size = {20, 1, 20}) {
  SceneObject& floor = t.Create("Floor");
  auto& box = floor.AddComponent<BoxCollider>();
  box.SetSize(size);
  floor.GetTransform().SetRotation(Quat::Euler(tiltDeg, 0, 0));
  floor.GetTransform().SetPosition(floor.GetTransform().Rotation() * Vec3{0, -size.y * 0.5f, 0} + Vec3{0, top, 0});
  return floor;
}

inline Rigidbody& MakeBox(TestWorld& t, const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, float mass = 1.0f) {
  SceneObject& o = t.Create(name);
  o.GetTransform().SetPosition(pos);
  o.AddComponent<BoxCollider>().SetSize(size);
  auto& rb = o.AddComponent<Rigidbody>();
  rb.SetMass(mass);
  return rb;
}

// A 25 cm toy car: 1 kg, four wheels of radius 2.5 cm, rear-wheel drive, all wheels braked.
// The suspension is tuned as the car manager does it (natural frequency 30 / s, damping 0.8).
struct ToyCar {
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

  static constexpr float kRadius = 0.025f;
  static constexpr float kMass = 1.0f;

  ToyCar(TestWorld& t, Vec3 pos, Quat rot = Quat::Identity(), float drag = 1.0f) {
    SceneObject& car = t.Create("Car");
    car.SetTag("Player");
    car.GetTransform().SetPositionAndRotation(pos, rot);
    SceneObject& shell = t.Create("Shell", &car);
    shell.GetTransform().SetLocalPosition({0, 0.045f, 0});
    shell.AddComponent<BoxCollider>().SetSize({0.12f, 0.04f, 0.25f});
    body = &car.AddComponent<Rigidbody>();
    body->SetMass(kMass);
    body->SetDrag(drag);
    body->SetCenterOfMass({0, 0.03f, 0});
    const Vec3 at[4] = {
        {-0.055f, 0.03f, 0.08f}, {0.055f, 0.03f, 0.08f}, {-0.055f, 0.03f, -0.08f}, {0.055f, 0.03f, -0.08f}};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& w = t.Create(names[i], &car);
      w.GetTransform().SetLocalPosition(at[i]);
      WheelCollider& wc = w.AddComponent<WheelCollider>();
      wc.radius = kRadius;
      wc.mass = 0.02f;
      wc.wheelDampingRate = 1e-5f;  // rolling resistance scales with the wheel: tiny for a toy
      const float sprung = kMass / 4, omega = 30.0f, zeta = 0.8f;
      wc.suspensionSpring.spring = sprung * omega * omega;
      wc.suspensionSpring.damper = 2 * zeta * std::sqrt(wc.suspensionSpring.spring * sprung);
      wc.suspensionSpring.targetPosition = 0.5f;
      wc.suspensionDistance = sprung * 9.81f / (0.5f * wc.suspensionSpring.spring);
      wc.ConfigureVehicleSubsteps(5, 5, 10);
      wheels[i] = &wc;
    }
  }
  void Motor(float torque) {
    wheels[2]->motorTorque = torque;
    wheels[3]->motorTorque = torque;
  }
  void Brake(float torque) {
    for (auto* w : wheels) w->brakeTorque = torque;
  }
  void Steer(float deg) {
    wheels[0]->steerAngle = deg;
    wheels[1]->steerAngle = deg;
  }
  Vec3 Position() const { return body->GetTransform().Position(); }
};

}  // namespace eng::test
