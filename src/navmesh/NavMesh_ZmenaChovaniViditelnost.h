#pragma once
// NavMesh_ZmenaChovaniViditelnost: a behaviour change by sight and hearing. Every
// opakovaniTestu seconds it casts a line from the character's eye (position + offset.agent) to
// the watched object (the object tagged nastaveni.tag, aim point + offset.hledany) against the
// default layers. The object counts as seen when the first hit is a collider with the tag and
// the perception test passes for the hit distance d:
//   (view cone and sight range) or hearing, where
//   view cone: off -> true; otherwise the object lies within uhel degrees around the agent's
//              forward (the default 180 is the front half-space; a smaller angle narrows it);
//   sight range: off -> true; otherwise d <= dohled.vzdalenost;
//   hearing: on and d <= sluch.vzdalenost.
// Seen while not yet seen: switch on. Lost: the character goes to the spot of loss and
// searches; the search clock runs only while the agent is within n (drawn from
// hledani.vzdalenostOdMistaZtraty) of it, and after s seconds (from hledani.hledaniCas) the
// character switches back; seeing the object again ends the search switched on.
//
// A watched object that is absent or destroyed is looked up again by its tag and counts as
// unseen meanwhile.
#include <string>

#include "navmesh/NavMesh_ZmenaChovani.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_ZmenaChovaniViditelnost : public NavMesh_ZmenaChovani {
 public:
  struct DebugNastaveni {
    bool chovani = false, offset = false, rozhled = false, dohled = false, sluch = false;  // editor drawings
  };
  struct HledaniNastaveni {
    eng::Vec2 vzdalenostOdMistaZtraty{1, 1};
    eng::Vec2 hledaniCas{3, 5};
  };
  struct OffsetNastaveni {
    eng::Vec3 agent;    // eye point relative to the character
    eng::Vec3 hledany;  // aim point relative to the watched object
  };
  struct RozhledNastaveni {
    bool aktivni = false;
    int uhel = 180;  // field of view, degrees
  };
  struct DohledNastaveni {
    bool aktivni = false;
    float vzdalenost = 10;
  };
  struct SluchNastaveni {
    bool aktivni = false;
    float vzdalenost = 3;
  };
  struct Nastaveni {
    std::string tag = "Player";
    float opakovaniTestu = 0.3f;
    HledaniNastaveni hledani;
    OffsetNastaveni offset;
    RozhledNastaveni rozhled;
    DohledNastaveni dohled;
    SluchNastaveni sluch;
  };
  enum class Tam { Nerozhodnuto = 0, Viden = 1, Ztracen = 2 };

  DebugNastaveni debug;
  Nastaveni nastaveni;

  Tam Stav() const { return tam_; }
  // The perception test for a hit at distance d (see above).
  bool Vnimani(float d);
  // The watched object (looked up by the tag when absent), or null.
  eng::Transform* Hledany();

  void Start() override;

 private:
  struct Pohled {
    bool zasah = false;
    bool videt = false;
  };
  Pohled Podivej();
  eng::Routine Sleduj();
  eng::Routine Hledej();

  eng::Ref<eng::Transform> hledany_;
  Tam tam_ = Tam::Nerozhodnuto;
};

}  // namespace tabletop
