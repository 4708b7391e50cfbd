#pragma once
// EnemakNicitel: the chaser's wreck handler. When the armed chaser touches an object tagged
// "Player" (the car): it disarms, frees its loose parts (`rigidBody`, kinematic until now),
// silences the car's engine, creates a copy of `exploze` at each of `poziceExploze`, throws the
// car and the parts with an explosion (force 200, radius 4, centred 1 m below the chaser) and
// ends the chaser's character (NavMesh_Postava::UkonciPohyb). The player is told with a
// message ("Wrecked!", translated through `zprava` when wired) shown for `zpravaCas` seconds.
//
// The follow-up runs on an object of its own ("EnemakNicitel_Obnova", EnemakNicitelObnova),
// so it completes even when the chaser is removed meanwhile (Engine::ZnicKulicky): one second
// of game time later the car is destroyed; at the end of that frame the wrecker is re-armed,
// a new car is requested (Ovladani::NoveAuto: the tap-to-place prompt returns) and the chaser
// is destroyed. A car already being wrecked is ignored by every chaser, so two contacts, or
// two chasers, wreck it once.
//
// A scene wires: navMeshPostava (the chaser's character), rigidBody (the loose parts), exploze
// (an inactive explosion template) and poziceExploze. The chaser needs a collider and a
// (kinematic) rigid body on the object carrying this component so that contacts reach it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace eng

namespace tabletop {

class GUILokalizaceText;
class NavMesh_Postava;

class EnemakNicitel : public eng::Component {
 public:
  static constexpr float SilaExploze = 200;
  static constexpr float PolomerExploze = 4;
  static constexpr float ZpozdeniObnovy = 1;  // s of game time before the car is removed
  static constexpr const char* Zprava = "Wrecked!";

  eng::Ref<eng::Transform> exploze;  // the explosion template
  std::vector<eng::Ref<eng::Transform>> poziceExploze;
  std::vector<eng::Ref<eng::Rigidbody>> rigidBody;  // the loose parts
  eng::Ref<NavMesh_Postava> navMeshPostava;
  eng::Ref<GUILokalizaceText> zprava;  // the wreck message's translations
  float zpravaCas = 1.5f;              // seconds the wreck message shows

  EnemakNicitel() = default;
  // Copies the settings; the copy starts armed.
  EnemakNicitel(const EnemakNicitel& other);

  bool Aktivni() const { return aktivni_; }
  // True while a wreck of this car is under way (its follow-up not yet done).
  static bool AutoSeNici(const eng::World& world, const eng::SceneObject& car);

  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  friend class EnemakNicitelObnova;
  void Znic(eng::SceneObject& car, eng::Rigidbody* carBody);

  bool aktivni_ = true;
};

// The follow-up of one wreck, on its own root object so it outlives the chaser. Created by
// EnemakNicitel; destroys its own object when done.
class EnemakNicitelObnova : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> autoObjekt;
  eng::Ref<EnemakNicitel> nicitel;
  eng::Ref<eng::SceneObject> postava;  // the chaser's character object

  bool Hotovo() const { return hotovo_; }
  void Spust();

 private:
  eng::Routine Obnova();
  bool hotovo_ = false;
  bool spusteno_ = false;
};

}  // namespace tabletop
