/*
 * Spawns, moves and ages particles. Update passes the scaled or unscaled frame time to Simulate,
 * which first advances the live particles and then, while playing_ is set, works through the start
 * delay, the bursts and the steady rate; both kinds of emission end in EmitOne. Play and Pause
 * only set state that the next Simulate reads.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace eng {

// After this one draw the system uses its own generator, so the number of particles it emits does
// not shift the random numbers others get from the world.
void ParticleSystem::Awake() { rng_.Seed(GetWorld().GetRandom().NextU32()); }

void ParticleSystem::OnEnable() {
  if (main.playOnAwake && !playing_) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  // This system first, then the children's in hierarchy order (inactive ones included, as
  // their state must be right when they are activated).
  return Owner().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    // A paused system resumes with its time and burst position kept; only a stopped one starts
    // from the beginning.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    if (p->playing_) continue;
    p->playing_ = true;
    p->time_ = 0;
    p->delayLeft_ = p->main.startDelay;
    p->emitAccumulator_ = 0;
    p->nextBurst_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Targets(withChildren)) {
    p->playing_ = false;
    // Simulate returns at once while paused_ is set, so particles left after a stop would
    // otherwise hang in place instead of ageing out.
    p->paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren))
    if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Particles beyond the limit are dropped, not queued: with room for 10, Emit(100) adds 10.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  Vec3 dir{0, 0, 1};
  Vec3 offset;
  switch (shape.shape) {
    case ParticleShape::Cone: {
      float a = rng_.Range(0.0f, 360.0f) * kDeg2Rad;
      float spread = rng_.Range(0.0f, shape.angle) * kDeg2Rad;
      // Area grows with the radius squared, so the square root spreads points evenly over the
      // disc; a random value of 0.25 gives half the radius.
      float r = shape.radius * std::sqrt(rng_.Value());
      offset = {r * std::cos(a), r * std::sin(a), 0};
      dir = {std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread)};
      break;
    }
    case ParticleShape::Sphere: {
      float z = rng_.Range(-1.0f, 1.0f);
      float a = rng_.Range(0.0f, 360.0f) * kDeg2Rad;
      float s = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {s * std::cos(a), s * std::sin(a), z};
      // The cube root does the same for a volume: 0.125 gives half the radius.
      offset = dir * (shape.radius * std::cbrt(rng_.Value()));
      break;
    }
    case ParticleShape::Point: break;
  }
  float speed = rng_.Range(main.startSpeedMin, main.startSpeedMax);
  const Transform& t = GetTransform();
  // World particles use the transform only at birth and do not follow the object later; local ones
  // stay relative to it.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.color = main.startColor;
  p.size = rng_.Range(main.startSizeMin, main.startSizeMax);
  p.lifetime = p.remaining = std::max(0.001f, rng_.Range(main.startLifetimeMin, main.startLifetimeMax));
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  const Time& time = GetWorld().GetTime();
  Simulate(main.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age and move the live ones.
  Vec3 gravity{0, -9.81f * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSimulationSpace::Local)
    gravity = GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.remaining -= dt;
    // Velocity changes first, so the move already uses the new speed.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0; });
  // Tested only after ageing, so live particles finish their lives once emission has stopped.
  if (!playing_) return;

  float step = dt;
  if (delayLeft_ > 0) {
    float used = std::min(delayLeft_, step);
    delayLeft_ -= used;
    // Time left over from the delay still emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
    step -= used;
    if (step <= 0) return;
  }
  float end = time_ + step;
  // Bursts whose time falls in this step.
  while (nextBurst_ < emission.bursts.size() && emission.enabled) {
    const ParticleBurst& b = emission.bursts[nextBurst_];
    // Stops at the first burst not yet due, so the list must be sorted by time.
    if (b.time > end || b.time > main.duration) break;
    Emit(b.count);
    ++nextBurst_;
  }
  float emitUntil = std::min(end, main.duration);
  if (emission.enabled && emitUntil > time_) {
    emitAccumulator_ += (emitUntil - time_) * emission.rateOverTime;
    int n = static_cast<int>(emitAccumulator_);
    // The fraction carries over: 25 per second in steps of 0.1 emits 2, then 3.
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
  }
  time_ = end;
  if (time_ >= main.duration) {
    if (main.loop) {
      // Keeps the overshoot, so loops do not drift: time 2.1 with duration 2 continues at 0.1.
      time_ = main.duration > 0 ? std::fmod(time_, main.duration) : 0;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace eng
