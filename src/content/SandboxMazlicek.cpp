#include "content/SandboxMazlicek.h"

#include "audio/ZvukEvent.h"
#include "content/Primitives.h"
#include "content/SandboxZvukNarazu.h"
#include "navmesh/NavMesh_ChovaniNahodneChozeni.h"
#include "navmesh/NavMesh_ChovaniUtek.h"
#include "navmesh/NavMesh_Postava_V2.h"
#include "navmesh/NavMesh_ZmenaChovaniVzdalenost.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"  // before NavAgent.h: its Surface() needs the full type
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tabletop::content {
namespace {

constexpr int kIgnoreRaycast = 2;

struct Dil {
  const char* jmeno;
  eng::PrimitiveType tvar;
  eng::Vec3 pozice, velikost;
  eng::Color barva;
};

}  // namespace

eng::SceneObject& VytvorMazlicka(eng::World& w, eng::SceneObject& parent) {
  eng::World::Batch batch(w);
  const float r = 0.022f;  // the body's half width
  eng::SceneObject& root = w.CreateObject("Mazlicek", &parent);

  eng::NavAgent& agent = root.AddComponent<eng::NavAgent>();
  agent.speed = 0.12f;
  agent.acceleration = 0.6f;
  agent.angularSpeed = 240;
  agent.radius = r;
  agent.height = 2 * r;

  // Solid for the car, moved only by its agent.
  eng::Rigidbody& rb = root.AddComponent<eng::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(0.05f);
  eng::SphereCollider& telo = root.AddComponent<eng::SphereCollider>();
  telo.SetCenter({0, r, 0});
  telo.SetRadius(r);
  const eng::AudioClipPtr pisk = eng::SynthBeep(1320.0f, 0.08f);
  PridejZvukNarazu(root, pisk);
  // The same squeak, a little higher, as it sets off after being put down.
  ZvukEvent& udalosti = root.AddComponent<ZvukEvent>();
  udalosti.zvuky = {{"Start", {0.6f, 0.6f}, {eng::SynthBeep(1560.0f, 0.1f)}, root.GetComponent<eng::AudioSource>()}};

  // Front is +Z (the agent turns the root along its way).
  const eng::Color srst{0.93f, 0.62f, 0.30f, 1}, tmava{0.45f, 0.26f, 0.12f, 1}, oci{0.08f, 0.08f, 0.1f, 1};
  const Dil dily[] = {
      {"Telo", eng::PrimitiveType::Sphere, {0, r, 0}, {1.7f * r, 1.5f * r, 2.2f * r}, srst},
      {"Hlava", eng::PrimitiveType::Sphere, {0, 1.75f * r, 1.0f * r}, {1.3f * r, 1.2f * r, 1.2f * r}, srst},
      {"UchoL", eng::PrimitiveType::Cube, {-0.42f * r, 2.4f * r, 1.0f * r}, {0.3f * r, 0.5f * r, 0.2f * r}, tmava},
      {"UchoP", eng::PrimitiveType::Cube, {0.42f * r, 2.4f * r, 1.0f * r}, {0.3f * r, 0.5f * r, 0.2f * r}, tmava},
      {"OkoL", eng::PrimitiveType::Sphere, {-0.3f * r, 1.9f * r, 1.55f * r}, {0.22f * r, 0.22f * r, 0.22f * r}, oci},
      {"OkoP", eng::PrimitiveType::Sphere, {0.3f * r, 1.9f * r, 1.55f * r}, {0.22f * r, 0.22f * r, 0.22f * r}, oci},
      {"Ocas", eng::PrimitiveType::Cube, {0, 1.5f * r, -1.2f * r}, {0.25f * r, 0.25f * r, 0.9f * r}, tmava},
  };
  for (const Dil& d : dily) {
    eng::SceneObject& o = MakePrimitive(w, d.jmeno, d.tvar, d.barva, &root);
    o.GetTransform().SetLocalPosition(d.pozice);
    o.GetTransform().SetLocalScale(d.velikost);
  }

  // Wanders within 0.25 m of where it stands, on to the next point when 1 to 3 cm short of
  // one, resting up to 1.5 s there.
  NavMesh_ChovaniNahodneChozeni& chozeni = root.AddComponent<NavMesh_ChovaniNahodneChozeni>();
  chozeni.hledani.rozsah = 0.25f;
  chozeni.dalsi.typ = NavMesh_ChovaniNahodneChozeni::CilTypDalsi::Vzdalenost;
  chozeni.dalsi.hodnota = {0.01f, 0.03f};
  chozeni.dalsi.cekej = {0.3f, 1.5f};

  NavMesh_Postava_V2& postava = root.AddComponent<NavMesh_Postava_V2>();
  postava.agent.navMeshAgent = &agent;
  postava.chovani.chovani = &chozeni;
  postava.spousteni.cekani = 0.5f;  // stands still a moment where it was put
  postava.spousteni.metoda.Bind(&udalosti, [](ZvukEvent& z) { z.ProvedZvukEvent("Start"); });
  postava.ukonceni.collider.emplace_back(&telo);

  // Shy of the car: when it comes within 15 to 18 cm the pet squeaks and runs from it at
  // about twice its pace; once the car is farther again it goes back to wandering at its own.
  NavMesh_ChovaniUtek& utek = root.AddComponent<NavMesh_ChovaniUtek>();
  utek.objekt.tag = "Player";
  utek.vzdalenost.utek = 0.2f;
  utek.vzdalenost.opakovaniTestu = 0.2f;
  utek.vzdalenost.cil = 0.03f;
  NavMesh_ZmenaChovaniVzdalenost& plachost = root.AddComponent<NavMesh_ZmenaChovaniVzdalenost>();
  plachost.nastaveni.tag = "Player";
  plachost.nastaveni.opakovaniTestu = 0.2f;
  plachost.nastaveni.vzdalenost = {0.15f, 0.18f};
  plachost.komponenty.postava = &postava;
  plachost.aktivni.chovani.aktivni = true;
  plachost.aktivni.chovani.chovani = &utek;
  plachost.aktivni.rychlost.aktivni = true;
  plachost.aktivni.metody.Bind(&udalosti, [](ZvukEvent& z) { z.ProvedZvukEvent("Start"); });

  root.SetLayerRecursively(kIgnoreRaycast);
  root.SetActive(false);
  return root;
}

}  // namespace tabletop::content
