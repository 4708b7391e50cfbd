#pragma once
// NavMesh_Manager: the point set a first-generation character (NavMesh_Postava) walks: either
// its route of points or a random walk around the character. On creation every point with a
// `poziceTag` gets the transforms of all objects with that tag appended (one search); a point
// marked `deaktivuj` hides the objects of its positions (and is skipped by the route).
//
// The position lists are shared by every character walking this set: the routines empty,
// remove and append entries.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_Manager : public eng::Component {
 public:
  enum class TypChovani { Trasa = 0, NahodneChozeni = 1 };
  enum class VyberBodu { Postupne = 0, Nejblizsi = 1, Konkretni = 2 };
  enum class VyberPozice { Nahodna = 0, Nejblizsi = 1 };
  enum class DalsiBodTyp { Vzdalenost = 0, Cas = 1 };

  struct Body {
    std::string popis;
    bool deaktivuj = false;  // hide the position markers; the route skips the point
    VyberPozice vyberPozice = VyberPozice::Nahodna;
    std::string poziceTag;
    std::vector<eng::Ref<eng::Transform>> pozice;
    float poziceOffset = 0;  // random spread on X and Z, m
    DalsiBodTyp dalsiBodTyp = DalsiBodTyp::Vzdalenost;
    eng::Vec2 dalsiBod{2, 3};  // range of the distance (m) or time (s)
  };
  struct Trasa {
    VyberBodu prvniBod = VyberBodu::Postupne;
    std::vector<Body> body = std::vector<Body>(1);
    bool cyklujTrasu = false;
    VyberBodu prvniBodCyklu = VyberBodu::Postupne;
    int pocetCyklu = 0;  // repetitions; 0 without end, negative: none
  };
  struct NahodneChozeni {
    float rozsahHledani = 10;  // m
    DalsiBodTyp dalsiPoziceTyp = DalsiBodTyp::Vzdalenost;
    eng::Vec2 dalsiPozice{2, 4};
  };

  bool debug = false;
  TypChovani typChovani = TypChovani::Trasa;
  Trasa trasa;
  NahodneChozeni nahodneChozeni;

  NavMesh_Manager() = default;
  NavMesh_Manager(const NavMesh_Manager&) = default;

  void Awake() override;
};

}  // namespace tabletop
