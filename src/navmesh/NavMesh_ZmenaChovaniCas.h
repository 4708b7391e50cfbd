#pragma once
// NavMesh_ZmenaChovaniCas: a behaviour change by time. From its first frame it counts the
// character's scaled time t; with a := a time drawn from aktivni.cas and b := one from
// neaktivni.cas (both drawn once), it switches on when aktivni.aktivni and a <= t < b, and
// back when neaktivni.aktivni and t >= b, counting again from 0 after that when `cykluj`.
// Note that the switch on also needs t < b: with neaktivni.cas left at (0, 0) it never fires.
#include "navmesh/NavMesh_ZmenaChovani.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_ZmenaChovaniCas : public NavMesh_ZmenaChovani {
 public:
  enum class UkazatelNastaveni { Vypnuto = 0, Vybrane = 1, Pernamentni = 2 };
  struct DebugNastaveni {
    UkazatelNastaveni ukazatel = UkazatelNastaveni::Vypnuto;
    float vyska = 4;  // editor marker height above the character
  };
  struct CasNastaveni {
    bool aktivni = false;
    eng::Vec2 cas{0, 0};  // range of the time, s
  };
  struct Nastaveni {
    bool cykluj = false;  // count again after switching back
    CasNastaveni aktivni;
    CasNastaveni neaktivni;
  };

  DebugNastaveni debug;
  Nastaveni nastaveni;

  bool Prepnuto() const { return prepnuto_; }

  void Start() override;

 private:
  eng::Routine Pocitej();
  bool prepnuto_ = false;
};

}  // namespace tabletop
