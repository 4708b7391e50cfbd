#pragma once
// NavMesh_Postava: the first-generation navigation-mesh character. It walks the point set of a
// NavMesh_Manager: the route of its points or a random walk around the character, with the
// agent's speed randomised per character, optional manual rotation, an animation float fed
// with the speed, and an optional stop near the destination. The chasers of the game run on it
// (their wreck handler ends them with UkonciPohyb).
//
// A scene wires: agent.navMeshAgent (required: without it the character does nothing), and
// either manager.manager, or manager.tag (the object carrying the point set), or neither (the
// first NavMesh_Manager in the scene is taken). Optional: animace.animator with the float
// parameter animace.pohybFloat, ukonceni.zvuk, ukonceni.collider.
//
// On creation the point set is found and the speed randomised; on the first frame the point
// set's behaviour starts. Every route repetition counts in pocetProvedenychCyklu, which belongs
// to the character and is never reset.
#include <string>
#include <vector>

#include "navmesh/NavMeshPomocne.h"
#include "navmesh/NavMesh_Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class Animator;
class Collider;
class NavAgent;
class Transform;
}  // namespace eng

namespace tabletop {

class Zvuk;

class NavMesh_Postava : public eng::Component {
 public:
  struct DebugNastaveni {
    bool vypisChovani = false;
    float velikostBodu = 0.2f;
  };
  struct Manager {
    std::string tag = "<off>";  // "<off>": no tag search
    eng::Ref<NavMesh_Manager> manager;
  };
  struct Animace {
    struct RychlostNastaveni {
      bool rychlostAgenta = true;  // the animation speed takes the same random factor
      float nasobic = 1;
    };
    std::string pohybFloat = "<off>";  // "<off>": no animation handling
    bool normalizace = false;          // the float reads 1 at the agent's full speed
    RychlostNastaveni rychlost;
    eng::Ref<eng::Animator> animator;
  };
  struct ManualniOtaceni {
    using OtaceniNastaveni = navmesh::Otaceni;  // Vypnuto = 0, NaCil = 1, PodleSmeru = 2
    bool aktivni = false;
    OtaceniNastaveni otaceni = OtaceniNastaveni::Vypnuto;
    float rychlost = 15;
  };
  struct AgentNastaveni {
    eng::Vec2 rychlost{0.9f, 1.1f};       // range of the random speed factor
    bool inteligentniAutoBraking = true;  // the route decides the agent's auto-braking
    bool stopAgentVCili = false;          // stopped flag on within stopVzdalenost of the end
    float stopVzdalenost = 0.1f;
    eng::Ref<eng::NavAgent> navMeshAgent;
  };
  struct Ukonceni {
    bool zmenTagPoUkonceni = false;
    std::string novyTagPoUkonceni = "Untagged";
    eng::Ref<Zvuk> zvuk;
    std::vector<eng::Ref<eng::Collider>> collider;
  };

  DebugNastaveni debug;
  Manager manager;
  Animace animace;
  ManualniOtaceni manualniOtaceni;
  AgentNastaveni agent;
  Ukonceni ukonceni;

  NavMesh_Postava() = default;
  // Copies the settings; the copy starts with fresh run-time state.
  NavMesh_Postava(const NavMesh_Postava& other);

  bool PohybUkoncen() const { return pohybUkoncen_; }
  void PohybUkoncen(bool ukoncen) { pohybUkoncen_ = ukoncen; }
  int PocetProvedenychCyklu() const { return pocetProvedenychCyklu_; }
  eng::Vec3 PredchoziCilovaPozice() const { return predchoziCilovaPozice_; }
  // The agent's transform (null without an agent).
  eng::Transform* VratTransform() const { return tr_.Get(); }

  // Ends the character for good: routines stopped, colliders and agent disabled, per-frame
  // work stopped, optionally re-tagged, the sound played.
  void UkonciPohyb();
  // The agent's stopped flag on / off (not checking that the agent is enabled).
  void ZastavPohyb();
  void PokracujPohyb();

  // Behaviour switches; each does nothing while the agent is disabled, otherwise stops the
  // running routine and starts the route or random walk. The current point set
  // (manager.manager) is never replaced.
  void NastavChovani();
  void NastavChovani(NavMesh_Manager::TypChovani noveChovani);
  void NastavChovani(const eng::Ref<NavMesh_Manager>& novyManager);
  void NastavChovani(NavMesh_Manager::TypChovani chovani, const eng::Ref<NavMesh_Manager>& manager);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine Trasa(eng::Ref<NavMesh_Manager> m);
  eng::Routine NahodneChozeni(eng::Ref<NavMesh_Manager> m);
  void RandomizaceRychlosti();
  bool AgentZapnuty() const;

  bool pohybUkoncen_ = false;
  int pocetProvedenychCyklu_ = 0;
  eng::Vec3 predchoziCilovaPozice_;
  eng::Vec3 prevLoc_;
  eng::Ref<eng::Transform> tr_;
};

}  // namespace tabletop
