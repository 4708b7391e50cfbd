#pragma once
// NavMesh_ChovaniUtek: flee from a threat (`objekt.objekt`, or the object tagged `objekt.tag`,
// found on creation). While the threat is within `vzdalenost.utek` the character runs to flight
// points away from it (see NavMesh_Postava_V2).
#include <string>

#include "navmesh/NavMesh_Chovani.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace tabletop {

class NavMesh_ChovaniUtek : public NavMesh_Chovani {
 public:
  struct ObjektNastaveni {
    std::string tag = "Player";
    eng::Ref<eng::Transform> objekt;  // the threat
  };
  struct VzdalenostNastaveni {
    float opakovaniTestu = 1;  // s between distance tests while the threat is far
    float utek = 10;           // flee at or below this distance, m
    float cil = 2;             // a flight leg is done below this remaining distance, m
  };

  bool debug = false;
  eng::EventList<> init;
  bool autoZastav = true;
  ObjektNastaveni objekt;
  VzdalenostNastaveni vzdalenost;

  NavMesh_ChovaniUtek() = default;
  NavMesh_ChovaniUtek(const NavMesh_ChovaniUtek&) = default;

  // Finds the threat by `objekt.tag` when none is set.
  void Awake() override;
  // The threat: `objekt.objekt`; when that is absent or destroyed, looked up again by the tag
  // (null while no object carries it).
  eng::Transform* Hrozba();
};

}  // namespace tabletop
