#pragma once
// Keep and destroy: DontDestroy keeps its object across scene loads; AutoDestroy destroys
// gameObject (its own object by default) cas seconds after its creation; SymbolManager is an
// empty marker.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

class DontDestroy : public eng::Component {
 public:
  void Awake() override;
};

class AutoDestroy : public eng::Component {
 public:
  float cas = 0;  // scaled seconds; 0 destroys at the end of the creation frame
  eng::Ref<eng::SceneObject> gameObject;

  void Awake() override;

 private:
  eng::Routine ZnicPoCase(float sekundy);
};

class SymbolManager : public eng::Component {};

}  // namespace tabletop
