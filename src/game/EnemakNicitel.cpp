/*
 * Wrecks a car tagged Player when the chaser hits it, then has it replaced. OnCollisionEnter
 * filters the contacts and Znic does the immediate part: loose parts, explosion copies, blast and
 * message. The delayed part is the Obnova routine on an object of its own, so it can outlast the
 * chaser that it destroys. Until it finishes, that object also marks the car as taken, which
 * AutoSeNici checks.
 */
#include "game/EnemakNicitel.h"

#include "game/AutoManager.h"
#include "game/Ovladani.h"
#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceText.h"
#include "navmesh/NavMesh_Postava.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tabletop {

// aktivni_ is not carried over, so a copy does not inherit the spent state of a chaser that has
// struck.
EnemakNicitel::EnemakNicitel(const EnemakNicitel& other)
    : eng::Component(other),
      exploze(other.exploze),
      poziceExploze(other.poziceExploze),
      rigidBody(other.rigidBody),
      navMeshPostava(other.navMeshPostava),
      zprava(other.zprava),
      zpravaCas(other.zpravaCas) {}

bool EnemakNicitel::AutoSeNici(const eng::World& world, const eng::SceneObject& car) {
  for (EnemakNicitelObnova* o : world.FindObjectsOfType<EnemakNicitelObnova>(true))
    if (!o->Hotovo() && o->autoObjekt.Get() == &car) return true;
  return false;
}

void EnemakNicitel::OnCollisionEnter(const eng::Collision& collision) {
  if (!aktivni_) return;
  eng::SceneObject* car = collision.Object();
  if (car == nullptr || !car->CompareTag("Player")) return;
  // Another chaser got there first (or the car is on its way out).
  if (car->DestroyQueued() || AutoSeNici(GetWorld(), *car)) return;
  // Both lookups may come up empty; Znic then still runs and skips only the push on the car.
  eng::Rigidbody* carBody = collision.rigidbody.Get();
  if (carBody == nullptr) carBody = car->GetComponent<eng::Rigidbody>();
  Znic(*car, carBody);
}

void EnemakNicitel::Znic(eng::SceneObject& car, eng::Rigidbody* carBody) {
  eng::World& world = GetWorld();
  // Cleared first so that later contacts return early; Obnova sets it again once the old car is
  // dealt with.
  aktivni_ = false;
  // The loose parts join the simulation (they wait outside it, see VytvorEnemaka) as bodies
  // of their own.
  for (const eng::Ref<eng::Rigidbody>& rb : rigidBody)
    if (rb) {
      for (eng::Collider* c : rb->Owner().GetComponents<eng::Collider>()) c->SetEnabled(true);
      rb->SetEnabled(true);
      rb->SetKinematic(false);
    }
  AutoManager* am = car.GetComponent<AutoManager>();
  if (am == nullptr) am = AutoManager::instance.Get();
  if (am != nullptr && am->motor.zvuk.audioSource) am->motor.zvuk.audioSource->SetEnabled(false);
  StopAllRoutines();

  eng::SceneObject& obnovaObjekt = world.CreateObject("EnemakNicitel_Obnova");
  EnemakNicitelObnova& obnova = obnovaObjekt.AddComponent<EnemakNicitelObnova>();
  obnova.autoObjekt = &car;
  obnova.nicitel = this;
  if (navMeshPostava) obnova.postava = &navMeshPostava->Owner();
  obnova.Spust();

  if (eng::Transform* sablona = exploze.Get()) {
    for (const eng::Ref<eng::Transform>& p : poziceExploze)
      // Templates are inactive scene objects: each copy is made live, as placers do.
      if (p) world.Instantiate(sablona->Owner(), p->Position(), eng::Quat::Identity()).SetActive(true);
  }

  // One unit below the chaser, so the blast pushes bodies at its height upwards as well as apart.
  // The loose parts must be non-kinematic by now, or the force would not move them.
  const eng::Vec3 stred = GetTransform().Position() - eng::Vec3{0, 1, 0};
  if (carBody != nullptr) carBody->AddExplosionForce(SilaExploze, stred, PolomerExploze);
  for (const eng::Ref<eng::Rigidbody>& rb : rigidBody)
    if (rb) rb->AddExplosionForce(SilaExploze, stred, PolomerExploze);

  if (NavMesh_Postava* p = navMeshPostava.Get()) p->UkonciPohyb();

  if (DialogManager* d = DialogManager::instance.Get())
    d->ZobrazDialog(zprava ? zprava->VratLokalizaci(Zprava) : std::string(Zprava), zpravaCas);
}

void EnemakNicitelObnova::Spust() {
  // A second Obnova would ask for a second new car.
  if (spusteno_) return;
  spusteno_ = true;
  StartRoutine(Obnova());
}

eng::Routine EnemakNicitelObnova::Obnova() {
  co_await eng::WaitSeconds{EnemakNicitel::ZpozdeniObnovy};
  eng::World& world = GetWorld();
  if (eng::SceneObject* car = autoObjekt.Get()) world.Destroy(car);
  // The old car's destruction is requested before this wait and NoveAuto is called only after it.
  co_await eng::EndOfFrame{};
  // Matters when postava is empty: the chaser then stays and can strike the next car.
  if (EnemakNicitel* n = nicitel.Get()) n->aktivni_ = true;
  if (Ovladani* o = Ovladani::instance.Get()) o->NoveAuto();
  else eng::Log::Warning("EnemakNicitel: NoveAuto | neni Ovladani");
  if (eng::SceneObject* p = postava.Get()) world.Destroy(p);
  hotovo_ = true;
  world.Destroy(&Owner());
}

}  // namespace tabletop
