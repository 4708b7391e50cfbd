#pragma once
// NavMesh_Postava_V2: the controller of one walking character on the navigation mesh. It owns
// the character's agent and animator, randomises the agent's speed per character, feeds an
// animation float with the speed, optionally turns the character by hand, puts the agent back
// on the mesh when it has slipped off, and ends the character for good (UkonciPohyb).
//
// What the character does is its behaviour (chovani.chovani): the routine of the behaviour's
// exact kind runs (route NavMesh_ChovaniTrasa, random walk NavMesh_ChovaniNahodneChozeni,
// flight NavMesh_ChovaniUtek; any other kind runs nothing). One routine at a time: every
// switch stops the running one first. The behaviour-change components (NavMesh_ZmenaChovani
// and its subclasses) switch it at run time.
//
// A scene wires: agent.navMeshAgent (required), chovani.chovani (or chovani.hledani to find
// one on creation), optionally animace.animator, ukonceni.zvuk / collider / metoda.
#include <string>
#include <vector>

#include "navmesh/NavMeshPomocne.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace eng {
class Animator;
class Collider;
class NavAgent;
class Transform;
}  // namespace eng

namespace tabletop {

class NavMesh_Chovani;
class NavMesh_ChovaniTrasa;
class NavMesh_ChovaniNahodneChozeni;
class NavMesh_ChovaniUtek;
class Zvuk;

class NavMesh_Postava_V2 : public eng::Component {
 public:
  struct ZobrazeniCileNastaveni {
    bool aktivni = false;
    eng::Color nahodneChozeni{1, 0, 0, 1};
    eng::Color trasa{0, 1, 0, 1};
    eng::Color utek{0, 0, 1, 1};
    float velikost = 0.2f;
  };
  // Editor aids; no run-time effect on the phone.
  struct DebugNastaveni {
    ZobrazeniCileNastaveni zobrazeniCile;
    bool vypisChovani = false;  // log behaviour changes
    bool prostredniTlacitkoMeniPozici = true;
  };
  struct SpousteniNastaveni {
    bool automaticky = true;  // start the behaviour by itself on the first frame
    float cekani = 0;         // s of scaled time before that
    eng::EventList<> metoda;  // invoked right after the automatic start
  };
  enum class TypHledani { Vypnuto = 0, Tag = 1, Scena = 2, Parent = 3 };
  struct HledaniNastaveni {
    TypHledani typ = TypHledani::Vypnuto;
    std::string tag;
  };
  struct ChovaniNastaveni {
    HledaniNastaveni hledani;  // how to find the behaviour when none is set
    eng::Ref<NavMesh_Chovani> chovani;
  };
  struct AgentNastaveni {
    eng::Vec2 rychlost{0.9f, 1.1f};  // range of the random speed factor
    eng::Ref<eng::NavAgent> navMeshAgent;
  };
  struct ParameterNastaveni {
    std::string floatParameter = "Idle Walk";
    bool normalizace = true;  // 1 at the agent's full speed
  };
  struct RychlostNastaveni {
    bool rychlostAgenta = true;  // the animation speed takes the same random factor
    float nasobic = 1;
  };
  struct AnimaceNastaveni {
    bool aktivni = false;
    ParameterNastaveni parameter;
    RychlostNastaveni rychlost;
    eng::Ref<eng::Animator> animator;
  };
  struct ManualniOtaceni {
    using OtaceniNastaveni = navmesh::Otaceni;  // Vypnuto = 0, NaCil = 1, PodleSmeru = 2
    bool aktivni = false;
    OtaceniNastaveni otaceni = OtaceniNastaveni::Vypnuto;
    float rychlost = 15;
  };
  struct TagNastaveni {
    bool aktivni = false;
    std::string tag = "Untagged";
  };
  struct AnimatorNastaveni {
    bool aktivni = false;
    std::string setTrigger = "Smrt";
  };
  struct Ukonceni {
    TagNastaveni tag;
    AnimatorNastaveni animator;
    eng::Ref<Zvuk> zvuk;
    std::vector<eng::Ref<eng::Collider>> collider;
    eng::EventList<> metoda;
  };

  DebugNastaveni debug;
  SpousteniNastaveni spousteni;
  ChovaniNastaveni chovani;
  AgentNastaveni agent;
  AnimaceNastaveni animace;
  ManualniOtaceni manualniOtaceni;
  Ukonceni ukonceni;

  NavMesh_Postava_V2() = default;
  // Copies the settings; the copy starts with fresh run-time state.
  NavMesh_Postava_V2(const NavMesh_Postava_V2& other);

  eng::Transform* VratTransform() const { return tr_.Get(); }
  bool CilNastaven() const { return cilNastaven_; }
  bool PohybUkoncen() const { return pohybUkoncen_; }
  void PohybUkoncen(bool ukoncen) { pohybUkoncen_ = ukoncen; }
  eng::Vec3 PredchoziCilovaPozice() const { return predchoziCilovaPozice_; }
  eng::Vec3 PredchoziPoint() const { return predchoziPoint_; }

  // Starts the current behaviour chovani.chovani.
  void NastavChovani();
  // Switches to noveChovani (which does not replace chovani.chovani): nothing while the agent
  // is disabled or without a behaviour; otherwise the running routine stops, cilNastaven is
  // cleared and the routine of the behaviour's exact kind starts.
  void NastavChovani(const eng::Ref<NavMesh_Chovani>& noveChovani);
  // Stops every routine of the character; the agent keeps its last destination.
  void ZrusChovani();
  // The agent's stopped flag on / off, while the agent is enabled.
  void ZastavPohyb();
  void PokracujPohyb();
  // Releases a route target waiting for a manual signal (also a signal given in advance).
  void DalsiCilManualni() { dalsiCilManualni_ = true; }
  // Ends the character for good (routines, colliders, agent off; trigger, tag, sound, event).
  void UkonciPohyb();
  // Off the mesh (and enabled): moves the agent to the nearest mesh point within 100 m.
  void OpravaPozice();

  // The flight point for a character at `pozice` fleeing a threat at `hrozba`: the mirror of
  // the threat through the character (as far again, straight away from it); when that lies
  // within 1 m of `predchozi`, the point a quarter turn to the side instead. Height is the
  // character's.
  static eng::Vec3 BodUteku(eng::Vec3 pozice, eng::Vec3 hrozba, eng::Vec3 predchozi);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine Spusteni(float cekani);
  eng::Routine Trasa(eng::Ref<NavMesh_ChovaniTrasa> b);
  eng::Routine NahodneChozeni(eng::Ref<NavMesh_ChovaniNahodneChozeni> r);
  eng::Routine Utek(eng::Ref<NavMesh_ChovaniUtek> u);
  void RandomizaceRychlosti();
  bool AgentZapnuty() const;

  bool dalsiCilManualni_ = false;
  bool pohybUkoncen_ = false;
  bool cilNastaven_ = false;
  eng::Vec3 predchoziCilovaPozice_;
  eng::Vec3 prevLoc_;
  eng::Vec3 predchoziPoint_;
  eng::Ref<eng::Transform> tr_;
};

}  // namespace tabletop
