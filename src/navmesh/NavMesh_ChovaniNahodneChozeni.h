#pragma once
// NavMesh_ChovaniNahodneChozeni: wander at random. The character picks reachable points within
// `hledani.rozsah` of a centre (`hledani.pozice`, or itself when none) and goes on by distance
// or time, pausing `dalsi.cekej` seconds after each (see NavMesh_Postava_V2).
#include "navmesh/NavMesh_Chovani.h"
#include "navmesh/NavMesh_ChovaniTrasa.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace tabletop {

class NavMesh_ChovaniNahodneChozeni : public NavMesh_Chovani {
 public:
  using CilTypDalsi = NavMesh_ChovaniTrasa::CilTypDalsi;  // Vzdalenost or Cas

  struct HledaniNastaveni {
    float rozsah = 10;                // search radius, m
    eng::Ref<eng::Transform> pozice;  // centre; none: around the character
  };
  struct DalsiCilNastaveni {
    CilTypDalsi typ = CilTypDalsi::Vzdalenost;
    eng::Vec2 hodnota{2, 4};  // range of the distance (m) or time (s)
    eng::Vec2 cekej{0, 0};    // range of the pause after each target, s
  };

  bool debug = false;
  eng::EventList<> init;
  HledaniNastaveni hledani;
  bool autoZastav = true;
  DalsiCilNastaveni dalsi;

  NavMesh_ChovaniNahodneChozeni() = default;
  NavMesh_ChovaniNahodneChozeni(const NavMesh_ChovaniNahodneChozeni&) = default;
};

}  // namespace tabletop
