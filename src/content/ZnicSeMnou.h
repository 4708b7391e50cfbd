#pragma once
// Destroys the listed objects when its own object is destroyed: for things built inside a
// template that move out of its hierarchy at run time (the car's marker goes onto the floor),
// which would otherwise outlive their owner, hidden, one more with every owner destroyed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tabletop {

class ZnicSeMnou : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> objekty;

  void OnDestroy() override;
};

}  // namespace tabletop
