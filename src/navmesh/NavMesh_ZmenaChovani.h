#pragma once
// NavMesh_ZmenaChovani: the base of the behaviour changes of a second-generation character
// (NavMesh_Postava_V2). It holds two change records, `aktivni` for switching on and
// `neaktivni` for switching back; each can swap the behaviour, scale the agent's speeds and the
// animation speed, fire animation triggers, play a sound and invoke an event list, optionally
// after a delay and only when a target can be reached. The subclasses decide when: after a
// time (NavMesh_ZmenaChovaniCas), by a trigger volume (NavMesh_ZmenaChovaniTrigger), by sight
// and hearing (NavMesh_ZmenaChovaniViditelnost), by distance (NavMesh_ZmenaChovaniVzdalenost).
//
// Changes of one component run one after another: a change waits until no other change of this
// component is in progress (the lock `muzuZmenit`). A change stopped half-way (its object
// deactivated or destroyed, its routines stopped) gives the lock back.
//
// A scene wires komponenty.postava (required; without it nothing changes), optionally the
// behaviours, sounds and reachability targets of the records.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace eng {
class Transform;
}

namespace tabletop {

class NavMesh_Chovani;
class NavMesh_Postava_V2;
class Zvuk;

class NavMesh_ZmenaChovani : public eng::Component {
 public:
  struct ChovaniNastaveni {
    bool nemenit = false;  // leave the behaviour alone
    bool aktivni = false;  // switch to `chovani`; false: the character's own behaviour again
    eng::Ref<NavMesh_Chovani> chovani;
  };
  struct RychlostNastaveni {
    bool nemenit = false;
    bool aktivni = false;           // scale; false: the speeds stored at initialisation
    eng::Vec2 nasobic{1.9f, 2.1f};  // range of the factor
  };
  struct CasNastaveni {
    bool aktivni = false;
    eng::Vec2 aktivace{0, 0};  // range of the delay, s
  };
  struct HledejNastaveni {
    bool aktivni = false;  // find `cil` by tag (once per frame until one exists)
    std::string tag = "Player";
  };
  struct DosazitelnostNastaveni {
    bool aktivni = false;  // change only when `cil` can be reached by a complete path
    HledejNastaveni hledejCil;
    eng::Ref<eng::Transform> cil;
  };
  struct VariantyNastaveni {
    bool aktivni = false;
    int pocet = 2;
    std::string intParameter = "Attack Sort";
  };
  struct AnimatorNastaveni {
    bool aktivni = false;
    std::string trigger = "Attack";
    VariantyNastaveni varianty;
  };
  struct AnimaceRychlostNastaveni {
    bool nemenit = false;
    bool aktivni = false;
    float nasobic = 1;
  };
  struct AnimaceNastaveni {
    AnimatorNastaveni animator;
    AnimaceRychlostNastaveni rychlost;
  };
  struct ZvukNastaveni {
    bool aktivni = false;
    eng::Ref<Zvuk> zvuk;
  };
  // One change record.
  struct ZmenaNastaveni {
    ChovaniNastaveni chovani;
    RychlostNastaveni rychlost;
    CasNastaveni cas;
    DosazitelnostNastaveni dosazitelnost;
    AnimaceNastaveni animace;
    ZvukNastaveni zvuk;
    eng::EventList<> metody;
  };
  struct DebugZakladniNastaveni {
    bool animator = false;  // editor aid
  };
  struct KomponentyNastaveni {
    eng::Ref<NavMesh_Postava_V2> postava;
  };

  std::string popis;
  DebugZakladniNastaveni debugZakladni;
  bool zapnuto = true;  // the component may change the character
  ZmenaNastaveni aktivni;
  ZmenaNastaveni neaktivni;
  KomponentyNastaveni komponenty;

  NavMesh_ZmenaChovani() = default;
  // Copies the settings; the copy is not initialised and holds no lock.
  NavMesh_ZmenaChovani(const NavMesh_ZmenaChovani& other);

  // Starts a change with `aktivni` / a change back with `neaktivni` (stepped routines of this
  // component).
  void Zmena();
  void ZmenaZpet();
  void Zapnuto(bool stav) { zapnuto = stav; }
  // Stores the initial agent and animation speeds, starts the reachability searches, sets Init.
  void Inicializace();
  bool Init() const { return init_; }
  void Init(bool init) { init_ = init; }
  // No change of this component is in progress.
  bool MuzuZmenit() const { return muzuZmenit_; }

 protected:
  // The character, null when it is absent or has ended.
  NavMesh_Postava_V2* ZivaPostava() const;

 private:
  struct Zamek;
  eng::Routine ProvedZmenu(bool zpet);
  eng::Routine HledejCil(bool zpet);

  float puvodniRychlost_ = 0;
  float puvodniUhlovaRychlost_ = 0;
  float puvodniZrychleni_ = 0;
  float puvodniRychlostAnimace_ = 1;
  bool init_ = false;
  bool muzuZmenit_ = true;
};

}  // namespace tabletop
