#pragma once
// The toy car template: VytvorAuto builds, in the world's current scene (or under a parent),
// an inactive template object of a drivable 12.5 cm car, ready to be copied by the car placer
// (World::Instantiate) or activated directly by a test.
//
// What it builds, under the root object (name AutoLadeni::jmeno, tag "Player"):
//   - the root's Rigidbody and AutoManager, and the engine sound (an AudioSource looping a
//     synthesised hum; pitch and volume follow the speed through the car's curves)
//   - "Telo" (tag "PlayerTelo"): the body collider, with the painted body and cabin meshes and
//     the head and tail lights
//   - "KoloPL", "KoloPP", "KoloZL", "KoloZP" (front left / right, rear left / right): the
//     wheel colliders; front steered, all four driven (or the rear ones) and braked
//   - "KoloMeshPL" ...: the visible wheels (cylinders) that follow the simulated wheel poses
//   - "PrachPL" ...: dust particles at each wheel, shown while the car drives fast enough
//   - "KameraRidic" and "KameraZadni": the driver and rear cameras, disabled until Ovladani
//     switches to their view; the room is drawn behind both; each (KameraAuta) comes closer
//     to the car when something stands between it and its place
// The stuck watch is on; when the car stands still at full throttle or lies overturned for
// two seconds, it asks Ovladani (when one exists) to reset the car in front of the camera.
//
// All sizes are metres, masses kilograms, torques newton metres.
//
// The tuned car, measured headless on a flat floor (bench/car, fixed step 0.02 s): a 12.5 cm
// toy (eight lengths on a 1 m table-top floor); top speed 0.58 m/s (the 1 m floor in 1.7 s),
// 90 % of it after 0.46 s, 1.0 m covered in the first two seconds at full throttle; turning
// circle about 0.27 m across at full lock (0.26 m at half throttle), the body stays level (no
// flip at any throttle); braking from top speed stops it in 4 cm and 0.16 s, straight;
// reverse 0.29 m/s; the turbo lifts it to 0.86 m/s. Parked with the brake held it stays put
// (about 0.01 mm in 10 s). Free-rolling at rest it keeps a small jitter (peak 1.8 mm/s) and
// creeps about 1.6 mm/s: the wheel model pushes along the body's slightly tilted up axis and a
// rolling wheel does not hold against that.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace tabletop {

// The tuning of the toy car. The defaults are the tuned car; tests and benchmarks vary them.
struct AutoLadeni {
  std::string jmeno = "Auto";
  eng::Color barva{0.85f, 0.12f, 0.1f};  // the body's paint
  float hmotnost = 1.0f;                 // kg
  // The wheels' rolling resistance (odvalovaciOdpor) and the body's drag (odpor) together set
  // the top speed with the torque; the rolling resistance also keeps a parked car from
  // creeping on the wheel model's small rest jitter.
  float odpor = 0.6f;              // linear drag of the body
  float uhlovyOdpor = 2.0f;        // angular drag
  eng::Vec3 teziste{0, 0.01f, 0};  // centre of mass, car's local space
  float polomerKola = 0.0125f;
  float hmotnostKola = 0.01f;
  float rozchod = 0.055f;   // track: distance between left and right wheel centres
  float rozvor = 0.08f;     // wheelbase: distance between front and rear axles
  float previs = 0.045f;    // the body's length beyond the wheelbase (front and rear together)
  float vyskaTela = 0.02f;  // the body's height, without the cabin
  // Suspension tops above the car's origin: 2 cm above the underside of the body (whatever the
  // car's size: the physics' ray hits on a large box face are off by up to about a centimetre),
  // so that a car landing on its belly still has its wheels' rays reaching the ground.
  float vyskaKol = 0.0325f;
  float vykon = 0.02f;              // motor torque per driven wheel at full throttle
  bool pohonVsechKol = true;        // four-wheel drive (else rear-wheel drive)
  float brzda = 0.05f;              // brake torque per wheel (just under what locks a wheel)
  float uhelZataceni = 35;          // degrees at full lock
  float rychlostZataceni = 3;       // steering input units per second
  float rychlostPlynu = 4;          // throttle input units per second
  float frekvence = 25;             // suspension natural frequency, per second
  float tlumeni = 0.8f;             // suspension damping ratio
  float posunSily = 0.003f;         // forceShift: where the suspension and tyre forces act
  float odvalovaciOdpor = 0.0004f;  // wheel damping rate, N m s
  float prilnavostBoku = 1.0f;      // sideways friction stiffness
  bool zvuk = true;                 // engine sound
  bool castice = true;              // dust particles
  bool kamery = true;               // driver and rear cameras
  bool resetPriZaseknuti = true;    // the stuck watch resets the car through Ovladani
};

// Builds the car template (inactive) and returns its root object.
eng::SceneObject& VytvorAuto(eng::World& world, const AutoLadeni& ladeni = {}, eng::SceneObject* parent = nullptr);

}  // namespace tabletop
