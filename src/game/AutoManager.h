#pragma once
// AutoManager: the component on every drivable car. It turns the driver's inputs - steering
// Horizontal() and throttle Vertikal() in [-1, 1] and the Brzda() flag - into wheel-collider
// commands: the applied input Vstup() follows the targets at a limited rate, goes through the
// response curves, and becomes the steering angle, motor torque and brake torque of each
// wheel. Every frame it also puts the wheel meshes on the simulated wheel poses, retunes each
// wheel's suspension from its sprung mass, and sets the engine sound by speed. It runs the
// timed turbo boost (Turbo()), the dust particles of each wheel, and a watch that fires event
// lists when the car stands still at full throttle or lies overturned.
//
// The live car is the static `instance` (set on creation, null once the car is destroyed).
// Ovladani is the only writer of the inputs; Engine rescales horizontalni.rychlost.
//
// A car template wires: komponenty.rigidBody (the car's rigid body, on the car's root), one
// Kolo per wheel with its collider and its visible wheel transform (objekt, kept outside the
// collider's object), optionally each wheel's dust particles, motor.zvuk.audioSource with the
// pitch and volume curves, and the turbo's curve, particles and sound. The watch's event lists
// (zaseknuti.stoji.metody, zaseknuti.prevraceni.metody) are bound by the scene.
// game/AutoSablona.h builds a complete, tuned toy car.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace eng

namespace tabletop {

class AutoManager : public eng::Component {
 public:
  // When the car accepts input.
  enum class TypAktivace {
    Aktivni = 0,            // at once
    AktivniInterakci = 10,  // after the first key, gamepad button or joystick push
    Neaktivni = 100,        // only when something sets Aktivni(true)
  };

  // Editor aids; nothing reads them.
  struct GUINastaveni {
    int fontVelikost = 20;
    eng::Color barva = eng::Color::Black();
  };
  struct DebugNastaveni {
    bool vypis = false;
    bool zaveseni = false;
    GUINastaveni GUI;
  };

  struct Kolo {
    enum class TypZataceni {
      Vypnuto = 0,        // not steered
      Zapnuto = 1,        // steered
      ZapnutoOpacne = 2,  // steered the opposite way
    };
    struct CasticeNastaveni {
      bool aktivni = false;
      float minimalniRychlost = 2;  // m/s: slower than this, no dust
      eng::Ref<eng::ParticleSystem> castice;
    };
    std::string popis;
    TypZataceni zataceni = TypZataceni::Vypnuto;
    bool motor = false;  // driven wheel
    bool brzda = false;  // braked wheel
    CasticeNastaveni castice;
    eng::Ref<eng::WheelCollider> collider;
    eng::Ref<eng::Transform> objekt;  // the visible wheel
  };

  // The physics engine's wheel sub-stepping.
  struct Simulace {
    float rychlost = 5;  // m/s threshold
    int substepPodRychlosti = 5;
    int substepNadRychlosti = 10;
  };
  struct Zaveseni {
    bool aktivni = true;
    float naturalFrequency = 10;  // per second
    float dampingRatio = 0.8f;
    float forceShift = 0.03f;  // metres
    bool setSuspensionDistance = true;
  };
  struct HorizontalniNastaveni {
    float rychlost = 1;  // input units per second
    // Response over [-1, 1]; straight (output = input) unless the template sets one.
    eng::Curve nabeh = eng::Curve::Linear(-1, -1, 1, 1);
  };
  struct VertikalniNastaveni {
    eng::Curve nabeh = eng::Curve::Linear(-1, -1, 1, 1);
    float rychlost = 1;
  };
  struct Nastaveni {
    float uhelZataceni = 30;  // degrees at full lock
    float brzda = 30000;      // brake torque, N m
  };
  struct PouzitiNastaveni {
    bool aktivni = false;  // limit the uses
    int pocet = 1;         // uses left
  };
  struct TurboNastaveni {
    bool aktivni = false;
    PouzitiNastaveni pouziti;
    // Engine-power multiplier over seconds; its last key's time is the boost's length.
    eng::Curve nasobic;
    eng::Ref<eng::ParticleSystem> castice;
    eng::Ref<eng::AudioSource> audioSource;  // played when a boost starts
  };
  struct COMNastaveni {
    eng::Vec3 pozice;  // centre of mass, car's local space
    float gizmoVelikost = 0.06f;
  };
  struct StojiNastaveni {
    bool aktivni = false;
    float cas = 2;  // seconds
    eng::EventList<> metody;
  };
  struct PrevraceniNastaveni {
    bool aktivni = false;
    float cas = 2;    // seconds
    float uhel = 20;  // degrees from upside down
    eng::EventList<> metody;
  };
  struct ZaseknutiNastaveni {
    StojiNastaveni stoji;
    PrevraceniNastaveni prevraceni;
  };
  struct Komponenty {
    eng::Ref<eng::Rigidbody> rigidBody;
  };
  struct ZvukNastaveni {
    bool aktivni = false;
    eng::Curve pitch;      // over speed, m/s
    eng::Curve hlasitost;  // over speed, m/s
    eng::Ref<eng::AudioSource> audioSource;
  };
  struct MotorNastaveni {
    float vykon = 10;  // full motor torque per driven wheel, N m
    ZvukNastaveni zvuk;
  };

  DebugNastaveni debug;
  TypAktivace aktivace = TypAktivace::Aktivni;
  HorizontalniNastaveni horizontalni;
  VertikalniNastaveni vertikalni;
  Nastaveni nastaveni;
  std::vector<Kolo> kolo;
  ZaseknutiNastaveni zaseknuti;
  MotorNastaveni motor;
  TurboNastaveni turbo;
  COMNastaveni COM;
  Simulace simulace;
  Zaveseni zaveseni;
  Komponenty komponenty;

  // The live car, set on creation (null once its object is destroyed).
  static eng::Instance<AutoManager> instance;

  AutoManager() = default;
  // Copies the settings; the copy starts inactive with no inputs and no boost.
  AutoManager(const AutoManager& other) = default;

  eng::Transform& VratTransform() const { return GetTransform(); }
  float Horizontal() const { return run_.horizontal; }
  void Horizontal(float v) { run_.horizontal = v; }
  float Vertikal() const { return run_.vertikal; }
  void Vertikal(float v) { run_.vertikal = v; }
  bool Brzda() const { return run_.brzda; }
  void Brzda(bool v) { run_.brzda = v; }
  bool Aktivni() const { return run_.aktivni; }
  void Aktivni(bool v) { run_.aktivni = v; }
  // The applied, rate-limited steering (x) and throttle (y).
  eng::Vec2 Vstup() const { return run_.vstup; }
  // motor.vykon as the car was created: what a boost multiplies and returns to.
  float PuvodniRychlost() const { return run_.puvodniRychlost; }
  float TurboDelka() const { return run_.turboDelka; }
  bool TurboBezi() const;

  // Starts a boost: only with turbo.aktivni, an active car and game time running; a limited
  // turbo with no uses left refuses. A running boost restarts from its beginning.
  void Turbo();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine TurboRoutine();
  eng::Routine CasticeRoutine(size_t index);
  eng::Routine AktivaceRoutine();
  eng::Routine ZaseknutiRoutine();
  void NastavZaveseni(Kolo& k);
  bool TestInterakce() const;

  // Run-time state: never copied with the settings.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    bool aktivni = false;
    float horizontal = 0;
    float vertikal = 0;
    bool brzda = false;
    float puvodniRychlost = 0;
    float turboDelka = 0;
    eng::Vec2 vstup;
    eng::RoutineHandle turbo;
  } run_;
};

}  // namespace tabletop
