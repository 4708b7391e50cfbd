/*
 * Builds the three pieces of the chaser content in code: a one-point route, an explosion template
 * and the chaser template. The route and the explosion have to exist first, because VytvorEnemaka
 * takes both and stores pointers to them in the components it adds. Inside it the agent, body and
 * collider come before the components that refer to them, and the wreck handler is filled step by
 * step as parts, explosion spots and character are made. Both templates are switched off while the
 * function's batch is still in scope, so callers get them inactive.
 */
#include "game/EnemakSablona.h"

#include <cmath>
#include <memory>

#include "flow/AutoDestroy.h"
#include "game/Enemak.h"
#include "game/EnemakCekani.h"
#include "game/EnemakNicitel.h"
#include "navmesh/NavMesh_Manager.h"
#include "navmesh/NavMesh_Postava.h"
#include "navmesh/NavMesh_PostavaZmenaChovani.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tabletop {

namespace {
// A layer index as SetLayerRecursively takes it, not a bit mask (the mask of this layer would be 1
// << 2 = 4).
constexpr int kIgnoreRaycast = 2;
}

NavMesh_Manager& VytvorBodyHonu(eng::World& world, eng::SceneObject* parent) {
  eng::World::Batch batch(world);
  eng::SceneObject& o = world.CreateObject("BodyHonu", parent);
  NavMesh_Manager& m = o.AddComponent<NavMesh_Manager>();
  m.typChovani = NavMesh_Manager::TypChovani::Trasa;
  // The route point is not added here: a newly added manager must already hold one for at(0) to
  // reach.
  NavMesh_Manager::Body& b = m.trasa.body.at(0);
  b.popis = "auto";
  b.vyberPozice = NavMesh_Manager::VyberPozice::Nejblizsi;
  b.poziceTag = "Player";
  b.dalsiBodTyp = NavMesh_Manager::DalsiBodTyp::Cas;
  b.dalsiBod = {0.25f, 0.4f};
  m.trasa.cyklujTrasu = true;
  // Zero together with cyklujTrasu means repeating without end, not zero rounds.
  m.trasa.pocetCyklu = 0;
  return m;
}

eng::SceneObject& VytvorExplozi(eng::World& world, eng::SceneObject* parent) {
  eng::World::Batch batch(world);
  eng::SceneObject& o = world.CreateObject("Exploze", parent);
  eng::ParticleSystem& p = o.AddComponent<eng::ParticleSystem>();
  p.main.loop = false;
  p.main.duration = 0.6f;
  p.main.startLifetimeMin = 0.3f;
  p.main.startLifetimeMax = 0.6f;
  p.main.startSpeedMin = 0.2f;
  p.main.startSpeedMax = 0.6f;
  p.main.startSizeMin = 0.01f;
  p.main.startSizeMax = 0.025f;
  p.main.startColor = eng::Color{1.0f, 0.55f, 0.1f, 1};
  p.main.gravityModifier = 0.3f;
  // Sparks already emitted stay on their own paths in the world even if the emitting object moves.
  p.main.simulationSpace = eng::ParticleSimulationSpace::World;
  // With no steady rate, all sparks come from the single burst of 40 at time 0.
  p.emission.rateOverTime = 0;
  p.emission.bursts = {eng::ParticleBurst{0, 40}};
  p.shape.shape = eng::ParticleShape::Sphere;
  p.shape.radius = 0.02f;
  // The last spark is gone after 0.6 s (burst at 0, longest lifetime 0.6), so removal at 1.5 s
  // cuts none short.
  o.AddComponent<AutoDestroy>().cas = 1.5f;
  o.SetActive(false);
  return o;
}

// Both body and exploze are kept by reference, so they must stay alive as long as the template or
// a copy of it is in use. The radius has to exceed about 0.0036 m, or the shell parts' ring radius
// below (0.55 x polomer - 0.002) turns negative.
eng::SceneObject& VytvorEnemaka(eng::World& world, NavMesh_Manager& body, eng::SceneObject& exploze,
                                const EnemakLadeni& l, eng::SceneObject* parent) {
  eng::World::Batch batch(world);
  eng::SceneObject& root = world.CreateObject(l.jmeno, parent);

  eng::NavAgent& agent = root.AddComponent<eng::NavAgent>();
  agent.speed = l.rychlost;
  agent.acceleration = l.zrychleni;
  agent.angularSpeed = l.uhlovaRychlost;
  agent.radius = l.polomer;
  agent.height = 2 * l.polomer;
  // Without auto braking the agent does not slow down as it nears its target, which here is the
  // car it has to hit.
  agent.autoBraking = false;

  eng::Rigidbody& rb = root.AddComponent<eng::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(0.1f);
  eng::SphereCollider& koule = root.AddComponent<eng::SphereCollider>();
  // Raised by its own radius, the ball rests on the root's origin: the root stands at floor level
  // and the ball spans from 0 to 2 x polomer.
  koule.SetCenter({0, l.polomer, 0});
  koule.SetRadius(l.polomer);

  auto kov = std::make_shared<eng::Material>("EnemakKov", eng::Color{0.15f, 0.15f, 0.18f, 1});
  auto zar = std::make_shared<eng::Material>("EnemakZar", eng::Color{0.9f, 0.1f, 0.05f, 1});
  zar->emissionColor = eng::Color{0.6f, 0.05f, 0, 1};

  EnemakNicitel& nicitel = root.AddComponent<EnemakNicitel>();
  const float polomerDilu = l.polomer * 0.45f;
  for (int i = 0; i < l.pocetDilu; ++i) {
    // Spreads the parts evenly round a circle: four parts stand at 0, 90, 180 and 270 degrees. A
    // pocetDilu of 0 never gets here, so there is no division by zero.
    const float uhel = 6.2831853f * static_cast<float>(i) / static_cast<float>(l.pocetDilu);
    eng::SceneObject& dil = eng::CreatePrimitive(world, eng::PrimitiveType::Sphere, &root);
    dil.SetName("Dil" + std::to_string(i));
    // Inside the ball, so that only the ball itself touches the car before the wreck.
    const float r = l.polomer - polomerDilu - 0.002f;
    // For the default radius 0.035 a part's radius is 0.01575 and r is 0.01725, so a part reaches
    // 0.033 from the ball's centre, 2 mm short of its surface.
    dil.GetTransform().SetLocalPosition({r * std::cos(uhel), l.polomer, r * std::sin(uhel)});
    dil.GetTransform().SetLocalScale(eng::Vec3::One() * (2 * polomerDilu));
    dil.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(i % 2 == 0 ? kov : zar);
    eng::Rigidbody& drb = dil.AddComponent<eng::Rigidbody>();
    drb.SetKinematic(true);
    drb.SetMass(l.hmotnostDilu);
    eng::SphereCollider& dk = dil.AddComponent<eng::SphereCollider>();
    // Out of the simulation until the wreck frees them (EnemakNicitel::Znic): inside the ball
    // they touch nothing, yet four moving bodies a chaser cost every physics step.
    drb.SetEnabled(false);
    dk.SetEnabled(false);
    // The wreck frees just the parts in this list; a part left out would stay kinematic and out of
    // the simulation.
    nicitel.rigidBody.emplace_back(&drb);
  }

  Enemak& enemak = root.AddComponent<Enemak>();
  enemak.agent = &agent;
  for (int strana = 0; strana < 2; ++strana) {
    eng::SceneObject& osa = world.CreateObject(strana == 0 ? "KoloL" : "KoloP", &root);
    osa.GetTransform().SetLocalPosition({(strana == 0 ? -1.0f : 1.0f) * l.polomer, l.polomer * 0.6f, 0});
    eng::SceneObject& valec = eng::CreatePrimitive(world, eng::PrimitiveType::Cylinder, &osa);
    valec.SetName("KoloMesh");
    // The cylinder's axis lies along the pivot's X, the axis Enemak spins it about.
    valec.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, 90));
    // The diameter of 1.2 x polomer gives a wheel radius of 0.6 x polomer, equal to the pivot's
    // height above, so the wheel just touches the floor. Change one and the other must follow.
    valec.GetTransform().SetLocalScale({l.polomer * 1.2f, l.polomer * 0.15f, l.polomer * 1.2f});
    valec.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(kov);
    enemak.kola.emplace_back(&osa.GetTransform());
  }

  for (int i = 0; i < 2; ++i) {
    eng::SceneObject& misto = world.CreateObject("Exploze" + std::to_string(i), &root);
    misto.GetTransform().SetLocalPosition({i == 0 ? -0.01f : 0.01f, l.polomer, 0});
    nicitel.poziceExploze.emplace_back(&misto.GetTransform());
  }
  nicitel.exploze = &exploze.GetTransform();

  // The character joins the agent to the shared route. The wreck handler gets a reference to it as
  // well, since a wreck has to end the character's movement.
  NavMesh_Postava& postava = root.AddComponent<NavMesh_Postava>();
  postava.agent.navMeshAgent = &agent;
  postava.manager.manager = &body;
  postava.ukonceni.collider.emplace_back(&koule);
  nicitel.navMeshPostava = &postava;

  NavMesh_PostavaZmenaChovani& vypad = root.AddComponent<NavMesh_PostavaZmenaChovani>();
  vypad.popis = "vypad na auto";
  vypad.nastaveni.vzdalenost.tag = "Player";
  vypad.nastaveni.vzdalenost.vzdalenost = l.vzdalenostVypadu;
  vypad.nastaveni.vzdalenost.opakovaniTestu = 0.2f;
  vypad.animace.aktivni = false;
  // With the default speed of 0.28 the factor range gives a lunge of about 0.39 to 0.45 m/s.
  vypad.rychlost.nasobic = l.nasobicVypadu;
  vypad.komponenty.postava = &postava;

  EnemakCekani& cekani = root.AddComponent<EnemakCekani>();
  cekani.cekani = l.cekani;
  cekani.agent = &agent;

  // Has to come after all children are created: the recursion reaches just those that exist by
  // now.
  root.SetLayerRecursively(kIgnoreRaycast);
  root.SetActive(false);
  return root;
}

}  // namespace tabletop
