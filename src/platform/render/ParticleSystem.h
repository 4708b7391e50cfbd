#pragma once
// A particle system: emits small billboards from its object over time, in bursts or on
// request, moves them under gravity and fades them out. Simulated every frame in Update with
// scaled frame time (or real time when useUnscaledTime); drawn by the renderer as camera-
// facing quads with its material (colour x particle colour; untextured: round dots).
//
// Play and Stop act on the child particle systems too unless withChildren is false.
// IsPlaying: started and not stopped (a one-shot system stops by itself at the end of its
// duration); IsAlive: playing or particles still live.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/render/Material.h"

namespace eng {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShape { Cone, Sphere, Point };

struct ParticleBurst {
  float time = 0;  // seconds after the start of a cycle
  int count = 30;
};

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  Color color = Color::White();
  float size = 1;
  float lifetime = 1;   // total
  float remaining = 1;  // seconds left
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetimeMin = 5, startLifetimeMax = 5;
    float startSpeedMin = 5, startSpeedMax = 5;
    float startSizeMin = 1, startSizeMax = 1;
    Color startColor = Color::White();
    // Multiples of 9.81 m/s^2 downwards.
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;  // cone half-angle in degrees, around the object's +Z
    float radius = 1;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  // Fade alpha to zero over each particle's life.
  bool fadeOut = true;
  std::shared_ptr<Material> material;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits count particles now (also when not playing; capped by maxParticles).
  void Emit(int count);
  // Advances the simulation by seconds (what Update does with the frame time).
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return playing_ && !paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float CycleTime() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void EmitOne();

  std::vector<Particle> particles_;
  Random rng_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitAccumulator_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace eng
