#pragma once
// NavMesh_Chovani: the base of the behaviours a second-generation character
// (NavMesh_Postava_V2) can run. A behaviour holds settings only; the character tells the kinds
// apart by their exact class (NavMesh_ChovaniTrasa, NavMesh_ChovaniNahodneChozeni,
// NavMesh_ChovaniUtek) and runs the routine of that kind. One behaviour component may be shared
// by several characters.
#include "platform/core/Component.h"

namespace tabletop {

class NavMesh_Chovani : public eng::Component {
 public:
  NavMesh_Chovani() = default;
  NavMesh_Chovani(const NavMesh_Chovani&) = default;
};

}  // namespace tabletop
