#pragma once
// NavMesh_ZmenaChovaniTrigger: a behaviour change by a trigger volume on this object. Every
// entry of a collider whose tag is nastaveni.tag switches on, every exit switches back (no
// state is kept). Needs a trigger collider on this object (or on a rigid body's child).
#include <string>

#include "navmesh/NavMesh_ZmenaChovani.h"

namespace tabletop {

class NavMesh_ZmenaChovaniTrigger : public NavMesh_ZmenaChovani {
 public:
  struct DebugNastaveni {
    bool spojObjekty = false;  // editor aid
  };
  struct Nastaveni {
    std::string tag = "Player";
  };

  DebugNastaveni debug;
  Nastaveni nastaveni;

  void Start() override { Inicializace(); }
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace tabletop
