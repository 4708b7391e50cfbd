#pragma once
// NavMesh_ChovaniTrasa: a route of targets. Each target is a list of candidate positions
// (transforms set in the scene and, when `pozice.tag` is set, every object with that tag, added
// on creation once at least one exists); the character walks to one position of each target in
// turn and goes on by distance, time or a manual signal (see NavMesh_Postava_V2).
//
// The position lists are shared data: the characters' routines empty, remove and append
// entries, and every character using this route sees the change.
#include <string>
#include <vector>

#include "navmesh/NavMesh_Chovani.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_ChovaniTrasa : public NavMesh_Chovani {
 public:
  enum class CilVyber { Postupne = 0, Nahodny = 1, Nejblizsi = 2, Konkretni = 3 };
  enum class PoziceVyber { Nahodny = 0, Nejblizsi = 1 };
  enum class CilTypDalsi { Vzdalenost = 0, Cas = 1, Manualni = 2 };

  struct DebugNastaveni {
    bool cile = false;
    eng::Color barva{0, 1, 1, 1};
    bool hodnoty = false;
    bool spojeni = false;
  };
  struct PoziceNastaveni {
    PoziceVyber vyber = PoziceVyber::Nahodny;
    std::string tag;   // objects with this tag supply positions (empty: none)
    float offset = 0;  // random spread on X and Z, metres
    std::vector<eng::Ref<eng::Transform>> pozice;
  };
  struct DalsiCilNastaveni {
    CilTypDalsi typ = CilTypDalsi::Vzdalenost;
    eng::Vec2 hodnota{2, 3};  // range of the distance (m) or time (s)
  };
  struct CilNastaveni {
    std::string popis;
    bool deaktivuj = false;  // skip this target
    bool autoZastav = true;  // the agent brakes on arrival
    PoziceNastaveni pozice;
    DalsiCilNastaveni dalsi;
  };
  struct CyklovaniNastaveni {
    bool aktivni = false;  // repeat the route
    int pocet = 0;         // repetitions; 0 without end, negative: none
  };

  DebugNastaveni debug;
  eng::EventList<> init;  // invoked when a character starts this route
  CilVyber prvni = CilVyber::Postupne;
  int indexKonkretni = 0;
  std::vector<CilNastaveni> cil = std::vector<CilNastaveni>(1);
  CyklovaniNastaveni cykly;

  NavMesh_ChovaniTrasa() = default;
  NavMesh_ChovaniTrasa(const NavMesh_ChovaniTrasa&) = default;

  // Starts one search per target with a tag: once per frame until an object with the tag
  // exists, then all their transforms are appended to that target's list.
  void Awake() override;

 private:
  eng::Routine HledejPozice(size_t index);
};

}  // namespace tabletop
