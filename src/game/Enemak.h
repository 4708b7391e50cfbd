#pragma once
// Enemak: the chaser ball's own component. On creation it stands the chaser's agent on the
// ground below it (a ray from 10 m above the agent straight down against `vrstva`; on a hit the
// agent moves at once to the hit height, without path-finding). Every frame it spins the wheel
// meshes `kola` about their own X axes by the agent's speed x frame time x 1000 degrees.
//
// A scene wires: agent (the chaser's NavAgent), vrstva (the floor's layers), kola (the visible
// wheels). Engine::ZnicKulicky removes every object carrying an Enemak.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"

namespace eng {
class NavAgent;
class Transform;
}  // namespace eng

namespace tabletop {

class Enemak : public eng::Component {
 public:
  eng::LayerMask vrstva = eng::layers::kDefaultRaycastLayers;  // the ground the chaser stands on
  eng::Ref<eng::NavAgent> agent;
  std::vector<eng::Ref<eng::Transform>> kola;  // wheel meshes to spin

  Enemak() = default;
  Enemak(const Enemak&) = default;

  void Awake() override;
  void Update() override;
};

}  // namespace tabletop
