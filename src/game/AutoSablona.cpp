#include "game/AutoSablona.h"

#include <cmath>
#include <memory>

#include "game/AutoManager.h"
#include "game/BrzdovaSvetla.h"
#include "game/KameraAuta.h"
#include "game/Ovladani.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tabletop {

namespace {

eng::SceneObject& Kostka(eng::World& world, eng::SceneObject& parent, const char* jmeno, eng::Vec3 pozice,
                         eng::Vec3 velikost, const std::shared_ptr<eng::Material>& material) {
  eng::SceneObject& o = eng::CreatePrimitive(world, eng::PrimitiveType::Cube, &parent);
  o.SetName(jmeno);
  o.GetTransform().SetLocalPosition(pozice);
  o.GetTransform().SetLocalScale(velikost);
  o.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
  return o;
}

// The suspension's travel: the spring at its natural frequency holds the car's weight at half of it.
float ZdvihPerovani(const AutoLadeni& l) { return 9.81f / (0.5f * l.frekvence * l.frekvence); }

// A pool of light on the ground, from `blizko` wide at the lamp to `daleko` wide `delka` ahead
// (+Z), fading out (vertex alpha 1 -> 0.1), facing up.
std::shared_ptr<eng::Mesh> SvetelnaSkvrna(float blizko, float daleko, float delka) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "SvetelnaSkvrna";
  m->SetVertices(
      {{-blizko * 0.5f, 0, 0}, {blizko * 0.5f, 0, 0}, {daleko * 0.5f, 0, delka}, {-daleko * 0.5f, 0, delka}});
  m->SetNormals({eng::Vec3::Up(), eng::Vec3::Up(), eng::Vec3::Up(), eng::Vec3::Up()});
  const eng::Color u{1, 1, 1, 1}, konec{1, 1, 1, 0.1f};
  m->SetColors({u, u, konec, konec});
  m->SetTriangles({0, 3, 2, 0, 2, 1});  // clockwise seen from above
  m->RecalculateBounds();
  return m;
}

eng::ParticleSystem& PridejPrach(eng::World& world, eng::SceneObject& car, const std::string& jmeno, eng::Vec3 pozice) {
  eng::SceneObject& o = world.CreateObject(jmeno, &car);
  o.GetTransform().SetLocalPosition(pozice);
  // Blown backwards and a little up from the contact patch.
  o.GetTransform().SetLocalRotation(eng::Quat::Euler(-25, 180, 0));
  auto& p = o.AddComponent<eng::ParticleSystem>();
  p.main.playOnAwake = false;
  p.main.loop = true;
  p.main.duration = 1;
  p.main.startLifetimeMin = 0.3f;
  p.main.startLifetimeMax = 0.7f;
  p.main.startSpeedMin = 0.05f;
  p.main.startSpeedMax = 0.2f;
  p.main.startSizeMin = 0.006f;
  p.main.startSizeMax = 0.015f;
  p.main.startColor = eng::Color(0.9f, 0.86f, 0.78f, 0.8f);
  p.main.gravityModifier = -0.005f;
  p.main.maxParticles = 60;
  p.main.simulationSpace = eng::ParticleSimulationSpace::World;
  p.emission.rateOverTime = 40;
  p.shape.shape = eng::ParticleShape::Cone;
  p.shape.angle = 30;
  p.shape.radius = 0.005f;
  auto m = std::make_shared<eng::Material>("Prach", eng::Color(0.9f, 0.86f, 0.78f, 0.8f));
  m->surface = eng::SurfaceMode::Transparent;
  m->lit = false;
  p.material = m;
  return p;
}

eng::Camera& PridejKameru(eng::World& world, eng::SceneObject& car, const char* tag, eng::Vec3 pozice, float sklon) {
  eng::SceneObject& o = world.CreateObject(tag, &car);
  o.SetTag(tag);
  o.GetTransform().SetLocalPosition(pozice);
  o.GetTransform().SetLocalRotation(eng::Quat::Euler(sklon, 0, 0));
  auto& cam = o.AddComponent<eng::Camera>();
  cam.fieldOfView = 65;
  cam.nearClipPlane = 0.01f;
  cam.farClipPlane = 100;
  cam.depth = 1;  // above the AR camera while switched on
  // The room behind the game, seen from the car as the phone's camera sees it.
  cam.showsCameraFeed = true;
  cam.SetEnabled(false);
  return cam;
}

// A rounded shape of the body: `mesh` drawn at `pozice` under `parent`.
eng::MeshRenderer& Tvar(eng::World& world, eng::SceneObject& parent, const char* jmeno, eng::Vec3 pozice,
                        std::shared_ptr<eng::Mesh> mesh, const std::shared_ptr<eng::Material>& material) {
  eng::SceneObject& o = eng::CreatePrimitive(world, eng::PrimitiveType::Cube, &parent);
  o.SetName(jmeno);
  o.GetTransform().SetLocalPosition(pozice);
  o.GetComponent<eng::MeshFilter>()->mesh = std::move(mesh);
  eng::MeshRenderer& r = *o.GetComponent<eng::MeshRenderer>();
  r.SetSharedMaterial(material);
  return r;
}

// The body: the collider on "Telo" (tag "PlayerTelo"), and below it the painted body with
// rounded edges, the glass cabin narrowing to a painted roof, and the head and tail lights
// (the tail lights brighten while the car brakes or backs: BrzdovaSvetla).
void PridejTelo(eng::World& world, eng::SceneObject& car, const AutoLadeni& l) {
  const float spodek = l.vyskaKol - 0.02f;  // underside of the body
  const eng::Vec3 teloVelikost{l.rozchod + 0.005f, l.vyskaTela, l.rozvor + l.previs};
  eng::SceneObject& telo = world.CreateObject("Telo", &car);
  telo.SetTag("PlayerTelo");
  telo.GetTransform().SetLocalPosition({0, spodek + teloVelikost.y * 0.5f, 0});
  auto& box = telo.AddComponent<eng::BoxCollider>();
  box.SetSize(teloVelikost);
  auto lak = std::make_shared<eng::Material>("AutoLak", l.barva);
  auto sklo = std::make_shared<eng::Material>("AutoSklo", eng::Color(0.15f, 0.2f, 0.28f));
  Tvar(world, telo, "Karoserie", {0, 0, 0}, eng::Mesh::CreateRoundedBox(teloVelikost, teloVelikost.y * 0.35f, 4), lak);
  const eng::Vec3 kabina{teloVelikost.x * 0.8f, teloVelikost.y * 0.62f, teloVelikost.z * 0.42f};
  const float zuzeni = 0.78f;  // the cabin's top is this much of its base
  const eng::Vec3 kabinaStred{0, teloVelikost.y * 0.5f + kabina.y * 0.5f - 0.0005f, -teloVelikost.z * 0.06f};
  Tvar(world, telo, "Kabina", kabinaStred, eng::Mesh::CreateRoundedBox(kabina, kabina.y * 0.3f, 3, zuzeni), sklo);
  const eng::Vec3 strecha{kabina.x * zuzeni * 0.96f, teloVelikost.y * 0.18f, kabina.z * zuzeni * 0.96f};
  Tvar(world, telo, "Strecha", kabinaStred + eng::Vec3{0, kabina.y * 0.5f, 0},
       eng::Mesh::CreateRoundedBox(strecha, strecha.y * 0.5f, 2), lak);
  // Head and tail lights, glowing a little so the car's front reads at a glance.
  auto predni = std::make_shared<eng::Material>("AutoSvetlo", eng::Color(1.0f, 0.96f, 0.78f));
  predni->emissionColor = eng::Color(0.8f, 0.75f, 0.5f);
  auto zadni = std::make_shared<eng::Material>("AutoZadniSvetlo", eng::Color(0.75f, 0.05f, 0.05f));
  BrzdovaSvetla& brzdova = car.AddComponent<BrzdovaSvetla>();
  zadni->emissionColor = brzdova.zhasnuto;
  const eng::Vec3 svetlo{teloVelikost.x * 0.3f, teloVelikost.y * 0.45f, 0.003f};
  // Seen from above, as the AR view mostly sees the car, the lamps' faces are a few pixels on a
  // phone; a pale pool of light on the ground ahead of each shows where the front is.
  auto skvrna = std::make_shared<eng::Material>("AutoSvetloNaZemi", eng::Color(1.0f, 0.95f, 0.7f, 0.8f));
  skvrna->surface = eng::SurfaceMode::Transparent;
  skvrna->lit = false;
  const auto skvrnaMesh = SvetelnaSkvrna(svetlo.x, teloVelikost.x * 0.75f, teloVelikost.z * 0.7f);
  const float zem = l.vyskaKol - ZdvihPerovani(l) * 0.5f - l.polomerKola;  // the ground under a car at rest
  for (float strana : {-1.0f, 1.0f}) {
    const float x = strana * teloVelikost.x * 0.3f, y = teloVelikost.y * 0.15f;
    Kostka(world, telo, strana < 0 ? "SvetloL" : "SvetloP", {x, y, teloVelikost.z * 0.5f + 0.0005f}, svetlo, predni);
    eng::SceneObject& zadniSvetlo = Kostka(world, telo, strana < 0 ? "ZadniSvetloL" : "ZadniSvetloP",
                                           {x, y, -teloVelikost.z * 0.5f - 0.0005f}, svetlo, zadni);
    brzdova.svetla.push_back(eng::Ref<eng::MeshRenderer>(zadniSvetlo.GetComponent<eng::MeshRenderer>()));
    eng::SceneObject& naZemi = world.CreateObject(strana < 0 ? "SvetloNaZemiL" : "SvetloNaZemiP", &car);
    naZemi.GetTransform().SetLocalPosition({x, zem + 0.002f, teloVelikost.z * 0.5f});
    naZemi.AddComponent<eng::MeshFilter>(skvrnaMesh);
    auto& r = naZemi.AddComponent<eng::MeshRenderer>();
    r.SetSharedMaterial(skvrna);
    r.shadowCastingMode = eng::ShadowCastingMode::Off;
    r.receiveShadows = false;
  }
}

// The car manager's tuning: steering, throttle response, motor, suspension, turbo and the
// stuck watch.
AutoManager& PridejAutoManager(eng::SceneObject& car, eng::Rigidbody& rb, const AutoLadeni& l) {
  auto& am = car.AddComponent<AutoManager>();
  am.komponenty.rigidBody = &rb;
  am.aktivace = AutoManager::TypAktivace::Aktivni;
  am.COM.pozice = l.teziste;
  am.nastaveni.uhelZataceni = l.uhelZataceni;
  am.nastaveni.brzda = l.brzda;
  am.horizontalni.rychlost = l.rychlostZataceni;
  am.vertikalni.rychlost = l.rychlostPlynu;
  // Gentle around the centre for fine corrections, full lock at the end of the travel.
  am.horizontalni.nabeh = eng::Curve({{-1, -1, 1.4f, 1.4f}, {0, 0, 0.6f, 0.6f}, {1, 1, 1.4f, 1.4f}});
  // Reverse is half as strong as forward.
  am.vertikalni.nabeh = eng::Curve({{-1, -0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 1}, {1, 1, 1, 1}});
  am.motor.vykon = l.vykon;
  am.zaveseni.naturalFrequency = l.frekvence;
  am.zaveseni.dampingRatio = l.tlumeni;
  am.zaveseni.forceShift = l.posunSily;
  am.turbo.aktivni = true;
  // A 2 s boost: half as much power again, fading out over the last 0.8 s.
  am.turbo.nasobic = eng::Curve({{0, 1.5f, 0, 0}, {1.2f, 1.5f, 0, 0}, {2, 1, 0, 0}});
  am.zaseknuti.stoji.aktivni = true;
  am.zaseknuti.prevraceni.aktivni = true;
  am.zaseknuti.prevraceni.uhel = 60;
  if (l.resetPriZaseknuti) {
    // Not while the car hangs frozen (tracking lost): it stands still then by design.
    auto reset = [] {
      AutoManager* car = AutoManager::instance.Get();
      const eng::Rigidbody* rb = car != nullptr ? car->komponenty.rigidBody.Get() : nullptr;
      if (rb != nullptr && rb->IsKinematic()) return;
      if (Ovladani* o = Ovladani::instance.Get()) o->ResetAuto();
    };
    am.zaseknuti.stoji.metody.AddListener(reset);
    am.zaseknuti.prevraceni.metody.AddListener(reset);
  }
  return am;
}

struct KoloPopis {
  const char* jmeno;
  float x, z;
  bool predni;
};

// One wheel: its collider ("Kolo" + name), the visible wheel ("KoloMesh" + name) that the car
// manager poses from the simulation, and dust behind a rear wheel.
struct MaterialyKola {
  std::shared_ptr<eng::Material> guma, disk;
};

AutoManager::Kolo PridejKolo(eng::World& world, eng::SceneObject& car, const AutoLadeni& l, const KoloPopis& k,
                             const MaterialyKola& materialy) {
  eng::SceneObject& wo = world.CreateObject(std::string("Kolo") + k.jmeno, &car);
  wo.GetTransform().SetLocalPosition({k.x, l.vyskaKol, k.z});
  auto& wc = wo.AddComponent<eng::WheelCollider>();
  wc.radius = l.polomerKola;
  wc.mass = l.hmotnostKola;
  wc.wheelDampingRate = l.odvalovaciOdpor;
  wc.sidewaysFriction.stiffness = l.prilnavostBoku;
  // Starting values until the car manager retunes them from the sprung mass.
  const float sprung = l.hmotnost / 4;
  wc.suspensionSpring.spring = sprung * l.frekvence * l.frekvence;
  wc.suspensionSpring.damper = 2 * l.tlumeni * std::sqrt(wc.suspensionSpring.spring * sprung);
  wc.suspensionSpring.targetPosition = 0.5f;
  wc.suspensionDistance = ZdvihPerovani(l);

  // The visible wheel: its own object under the car, posed from the simulation each frame.
  eng::SceneObject& mesh = world.CreateObject(std::string("KoloMesh") + k.jmeno, &car);
  mesh.GetTransform().SetLocalPosition({k.x, l.vyskaKol - wc.suspensionDistance * 0.5f, k.z});
  // The tyre, a light hub standing a little out of it, and a dark bar across the hub, so that
  // the wheel's spin shows.
  const float r = l.polomerKola;
  eng::SceneObject& valec = eng::CreatePrimitive(world, eng::PrimitiveType::Cylinder, &mesh);
  valec.SetName("Pneu");
  valec.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, 90));
  valec.GetTransform().SetLocalScale({r * 2, r * 0.36f, r * 2});
  valec.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(materialy.guma);
  eng::SceneObject& naboj = eng::CreatePrimitive(world, eng::PrimitiveType::Cylinder, &mesh);
  naboj.SetName("Disk");
  naboj.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, 90));
  naboj.GetTransform().SetLocalScale({r * 1.2f, r * 0.39f, r * 1.2f});
  naboj.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(materialy.disk);
  Kostka(world, mesh, "Paprsek", {0, 0, 0}, {r * 0.82f, r * 0.24f, r * 1.3f}, materialy.guma);

  AutoManager::Kolo kolo;
  kolo.popis = k.jmeno;
  kolo.zataceni = k.predni ? AutoManager::Kolo::TypZataceni::Zapnuto : AutoManager::Kolo::TypZataceni::Vypnuto;
  kolo.motor = l.pohonVsechKol || !k.predni;
  kolo.brzda = true;
  kolo.collider = &wc;
  kolo.objekt = &mesh.GetTransform();
  if (l.castice && !k.predni) {
    const std::string jmeno = std::string("Prach") + k.jmeno;
    kolo.castice.castice = &PridejPrach(world, car, jmeno, {k.x, l.polomerKola * 0.12f, k.z - l.polomerKola});
    kolo.castice.aktivni = true;
    kolo.castice.minimalniRychlost = 0.35f;
  }
  return kolo;
}

// The engine hum: idle at rest, rising to a whine at top speed.
void PridejZvuk(eng::SceneObject& car, AutoManager& am) {
  auto& zvuk = car.AddComponent<eng::AudioSource>();
  zvuk.clip = eng::SynthEngineHum(55.0f, 1.0f);
  zvuk.playOnAwake = true;
  zvuk.SetLoop(true);
  zvuk.SetVolume(0.25f);
  am.motor.zvuk.aktivni = true;
  am.motor.zvuk.audioSource = &zvuk;
  // Idle hum at rest, rising to a whine at top speed (about 0.6 m/s, 0.86 with the turbo).
  am.motor.zvuk.pitch = eng::Curve::Linear(0, 0.7f, 0.8f, 2.2f);
  am.motor.zvuk.hlasitost = eng::Curve::Linear(0, 0.2f, 0.8f, 0.7f);
}

void PridejKamery(eng::World& world, eng::SceneObject& car, const AutoLadeni& l) {
  // Driver: on the bonnet just ahead of the cabin, the bonnet's edge at the bottom of the view;
  // pulled back over the car when the nose is in something.
  eng::Camera& ridic =
      PridejKameru(world, car, "KameraRidic", {0, l.vyskaKol + l.vyskaTela * 0.9f, l.rozvor * 0.56f}, 4);
  KameraAuta& ridicVolno = ridic.Owner().AddComponent<KameraAuta>();
  ridicVolno.bodNaAute = {0, l.vyskaKol + l.vyskaTela * 0.9f, 0};
  ridicVolno.odstup = 0.012f;
  // Chase: over three car lengths behind and well above, looking down on the car and the
  // floor ahead of it; brought forward when something stands between it and the car.
  eng::Camera& zadni = PridejKameru(world, car, "KameraZadni", {0, l.vyskaKol + 0.18f, -0.42f}, 22);
  zadni.Owner().AddComponent<KameraAuta>().bodNaAute = {0, l.vyskaKol + 0.02f, 0};
}

}  // namespace

eng::SceneObject& VytvorAuto(eng::World& world, const AutoLadeni& l, eng::SceneObject* parent) {
  eng::SceneObject& car = world.CreateObject(l.jmeno, parent);
  // A template: nothing under it wakes until a copy is made (or it is activated).
  car.SetActive(false);
  car.SetTag("Player");

  auto& rb = car.AddComponent<eng::Rigidbody>();
  rb.SetMass(l.hmotnost);
  rb.SetDrag(l.odpor);
  rb.SetAngularDrag(l.uhlovyOdpor);
  rb.SetCenterOfMass(l.teziste);

  PridejTelo(world, car, l);
  AutoManager& am = PridejAutoManager(car, rb, l);
  const float x = l.rozchod * 0.5f, z = l.rozvor * 0.5f;
  const KoloPopis kola[4] = {{"PL", -x, z, true}, {"PP", x, z, true}, {"ZL", -x, -z, false}, {"ZP", x, -z, false}};
  const MaterialyKola materialy{std::make_shared<eng::Material>("AutoGuma", eng::Color(0.08f, 0.08f, 0.08f)),
                                std::make_shared<eng::Material>("AutoDisk", eng::Color(0.78f, 0.8f, 0.84f))};
  for (const KoloPopis& k : kola) am.kolo.push_back(PridejKolo(world, car, l, k, materialy));
  if (l.zvuk) PridejZvuk(car, am);
  if (l.kamery) PridejKamery(world, car, l);
  return car;
}

}  // namespace tabletop
