/*
 * Drives a car from stored inputs. The setters only record targets in run_; Update() moves the
 * applied input towards them, shapes it with the curves and writes the result to the wheel
 * colliders. Routines run beside it frame by frame: the boost rewrites motor.vykon, which Update()
 * reads as engine power, activation sets run_.aktivni, and the others watch speed, ground contact
 * and tilt. Awake() has to record the base power and the boost length before Turbo() is used,
 * because each boost multiplies that base and returns to it.
 */
#include "game/AutoManager.h"

#include <cmath>

#include "input/KonfigurujJoystickyNastaveni.h"
#include "input/OvladaniJoystick.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

namespace tabletop {

eng::Instance<AutoManager> AutoManager::instance;

void AutoManager::Awake() {
  instance = this;
  // Taken once: a later change to motor.vykon does not move the base, and the next boost ends at
  // this value.
  run_.puvodniRychlost = motor.vykon;
  // A curve without keys gives a boost of length 0: it ends on its first frame.
  run_.turboDelka = turbo.nasobic.Length() > 0 ? turbo.nasobic.EndTime() : 0.0f;
}

void AutoManager::Start() {
  switch (aktivace) {
    case TypAktivace::Aktivni: run_.aktivni = true; break;
    case TypAktivace::AktivniInterakci: StartRoutine(AktivaceRoutine()); break;
    case TypAktivace::Neaktivni: break;
  }
  if (eng::Rigidbody* rb = komponenty.rigidBody.Get()) rb->SetCenterOfMass(COM.pozice);
  for (size_t i = 0; i < kolo.size(); ++i) {
    if (eng::WheelCollider* wc = kolo[i].collider.Get())
      wc->ConfigureVehicleSubsteps(simulace.rychlost, simulace.substepPodRychlosti, simulace.substepNadRychlosti);
    if (kolo[i].castice.aktivni) StartRoutine(CasticeRoutine(i));
  }
  // Only the standing switch starts the watch; the overturn test then rides along with it.
  if (zaseknuti.stoji.aktivni) StartRoutine(ZaseknutiRoutine());
}

void AutoManager::Update() {
  const float dt = GetWorld().GetTime().deltaTime;
  // Clearing the targets rather than run_.vstup lets the applied input ease back to zero. Inputs
  // set while the car is inactive are dropped here.
  if (!run_.aktivni) {
    run_.horizontal = 0;
    run_.vertikal = 0;
  }
  // At the default rate of 1 and a 0.02 s frame the input moves by at most 0.02, so centre to full
  // lock takes one second.
  run_.vstup.x = eng::mathf::MoveTowards(run_.vstup.x, run_.horizontal, horizontalni.rychlost * dt);
  run_.vstup.y = eng::mathf::MoveTowards(run_.vstup.y, run_.vertikal, vertikalni.rychlost * dt);

  const float s = nastaveni.uhelZataceni * horizontalni.nabeh.Evaluate(run_.vstup.x);
  const float m = motor.vykon * vertikalni.nabeh.Evaluate(run_.vstup.y);
  // An inactive car still brakes.
  const float b = run_.brzda ? nastaveni.brzda : 0.0f;

  for (Kolo& k : kolo) {
    eng::WheelCollider* wc = k.collider.Get();
    if (wc == nullptr) continue;
    switch (k.zataceni) {
      case Kolo::TypZataceni::Zapnuto: wc->steerAngle = s; break;
      case Kolo::TypZataceni::ZapnutoOpacne: wc->steerAngle = -s; break;
      case Kolo::TypZataceni::Vypnuto: break;
    }
    // The flags decide whether a torque is written at all, so a wheel whose flag is cleared during
    // play keeps its last value.
    if (k.brzda) wc->brakeTorque = b;
    if (k.motor) wc->motorTorque = m;
    if (eng::Transform* obj = k.objekt.Get()) {
      eng::Vec3 pos;
      eng::Quat rot;
      wc->GetWorldPose(pos, rot);
      obj->SetPositionAndRotation(pos, rot);
    }
    if (zaveseni.aktivni) NastavZaveseni(k);
  }

  if (motor.zvuk.aktivni) {
    if (eng::AudioSource* zvuk = motor.zvuk.audioSource.Get()) {
      const eng::Rigidbody* rb = komponenty.rigidBody.Get();
      const float v = rb != nullptr ? rb->Speed() : 0.0f;
      zvuk->SetPitch(motor.zvuk.pitch.Evaluate(v));
      zvuk->SetVolume(motor.zvuk.hlasitost.Evaluate(v));
    }
  }
}

void AutoManager::NastavZaveseni(Kolo& k) {
  // The collider must exist; Update() skips wheels without one before calling this.
  eng::WheelCollider& wc = *k.collider;
  const float sprung = wc.SprungMass();
  // Stiffness is mass times frequency squared. With 2 kg and the defaults, spring is 2 * 10 * 10 =
  // 200 and damper is 2 * 0.8 * sqrt(200 * 2) = 32.
  const float spring = sprung * zaveseni.naturalFrequency * zaveseni.naturalFrequency;
  wc.suspensionSpring.spring = spring;
  wc.suspensionSpring.damper = 2.0f * zaveseni.dampingRatio * std::sqrt(spring * sprung);

  const eng::Rigidbody* rb = komponenty.rigidBody.Get();
  const float comY = rb != nullptr ? rb->CenterOfMass().y : 0.0f;
  const eng::Transform& car = GetTransform();
  const float wheelY = car.InverseTransformPoint(wc.GetTransform().Position()).y;
  // This is the height of the centre of mass above the wheel's lowest point, less forceShift: 0.1
  // - 0.05 + 0.05 - 0.03 gives 0.07.
  wc.forceAppPointDistance = comY - wheelY + wc.radius - zaveseni.forceShift;

  // Before the physics has shared the car's mass over its wheels the sprung mass (and with it
  // the spring) is 0: the distance would divide by zero, so it waits for a real spring.
  const float target = wc.suspensionSpring.targetPosition;
  if (target > 0 && zaveseni.setSuspensionDistance && spring > 0) {
    const float g = eng::PhysicsWorld::Of(GetWorld()).Gravity().Magnitude();
    // The mass cancels out, leaving gravity, target and frequency: 2 * 9.81 / (0.5 * 200) is about
    // 0.196.
    wc.suspensionDistance = sprung * g / (target * spring);
  }
}

bool AutoManager::TurboBezi() const { return run_.turbo.IsRunning(); }

void AutoManager::Turbo() {
  // These refusals come before the count is touched, so a refused call costs no use.
  if (!turbo.aktivni || !run_.aktivni || GetWorld().GetTime().timeScale <= 0) return;
  if (turbo.pouziti.aktivni) {
    if (turbo.pouziti.pocet <= 0) return;
    --turbo.pouziti.pocet;
  }
  // The power stays where the stopped boost left it until the new one sets it.
  StopRoutine(run_.turbo);
  run_.turbo = StartRoutine(TurboRoutine());
  if (eng::AudioSource* zvuk = turbo.audioSource.Get()) zvuk->Play();
}

eng::Routine AutoManager::TurboRoutine() {
  float t = 0;
  if (eng::ParticleSystem* p = turbo.castice.Get()) p->Play(true);
  for (;;) {
    // For a 1 s curve and 0.25 s frames, the fourth step sets the power for 0.75, then t reaches 1
    // and the base power replaces it at once.
    motor.vykon = turbo.nasobic.Evaluate(t) * run_.puvodniRychlost;
    t += GetWorld().GetTime().deltaTime;
    if (t >= run_.turboDelka) {
      if (eng::ParticleSystem* p = turbo.castice.Get()) p->Stop(true);
      motor.vykon = run_.puvodniRychlost;
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

eng::Routine AutoManager::CasticeRoutine(size_t index) {
  for (;;) {
    if (index >= kolo.size()) co_return;
    // The wheel is looked up again each frame, since a reference kept across the wait would dangle
    // if the vector were resized.
    Kolo& k = kolo[index];
    eng::ParticleSystem* p = k.castice.castice.Get();
    eng::WheelCollider* wc = k.collider.Get();
    if (p != nullptr) {
      const eng::Rigidbody* rb = komponenty.rigidBody.Get();
      const float v = rb != nullptr ? rb->Speed() : 0.0f;
      if (wc != nullptr && wc->IsGrounded() && v >= k.castice.minimalniRychlost) {
        if (!p->IsPlaying()) p->Play();
      } else if (p->IsPlaying()) {
        p->Stop();
      }
    }
    co_await eng::NextFrame{};
  }
}

bool AutoManager::TestInterakce() const {
  if (KonfigurujJoystickyNastaveni::TestStiskuTlacitka(GetWorld())) return true;
  // A push of the control value past half way (exactly half does not count).
  const OvladaniJoystick* joystick = OvladaniJoystick::instance.Get();
  return joystick != nullptr && joystick->VysledekJoysticku().Magnitude() > 0.5f;
}

eng::Routine AutoManager::AktivaceRoutine() {
  for (;;) {
    if (TestInterakce()) {
      run_.aktivni = true;
      eng::Log::Info("AutoManager: Aktivace interakci | " + Owner().Name());
      // The routine ends after one activation, so a car switched off later is not woken by input
      // again.
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

eng::Routine AutoManager::ZaseknutiRoutine() {
  float timer = 0;
  bool latch = false;
  for (;;) {
    const eng::Rigidbody* rb = komponenty.rigidBody.Get();
    const float v = rb != nullptr ? rb->Speed() : 0.0f;
    // The throttle target is tested, not the eased input, and full reverse counts too. Without a
    // rigid body the speed is taken as 0.
    const bool stoji = zaseknuti.stoji.aktivni && v <= 0.5f && std::fabs(run_.vertikal) >= 0.9f;
    // The angle is 0 when the car lies exactly on its roof and 180 when upright; a car rolled by
    // 165 degrees gives 15, within the default 20.
    const bool prevraceno = zaseknuti.prevraceni.aktivni &&
                            eng::Vec3::Angle(GetTransform().Up(), eng::Vec3::Down()) <= zaseknuti.prevraceni.uhel;
    if (run_.aktivni && (stoji || prevraceno)) {
      // Both conditions share one timer: 1.5 s standing followed directly by 0.5 s overturned
      // reaches the default 2 s.
      timer += GetWorld().GetTime().deltaTime;
      // The latch allows one event list per episode, with standing tested first. One frame with
      // neither condition, or with the car inactive, rearms it.
      if (!latch) {
        if (stoji && timer >= zaseknuti.stoji.cas) {
          latch = true;
          eng::Log::Info("AutoManager: auto stoji");
          zaseknuti.stoji.metody.Invoke();
        } else if (prevraceno && timer >= zaseknuti.prevraceni.cas) {
          latch = true;
          eng::Log::Info("AutoManager: auto je prevracene");
          zaseknuti.prevraceni.metody.Invoke();
        }
      }
    } else {
      timer = 0;
      latch = false;
    }
    co_await eng::NextFrame{};
  }
}

}  // namespace tabletop
