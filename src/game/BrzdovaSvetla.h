#pragma once
// BrzdovaSvetla: the car's tail lights glow bright while the car brakes (the brake held) or
// is driven backwards (the throttle input below zero), and dim otherwise. On the car's root,
// beside its AutoManager; `svetla` are the tail lights' renderers, each of which gets its own
// material the first time it changes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class MeshRenderer;
}  // namespace eng

namespace tabletop {

class BrzdovaSvetla : public eng::Component {
 public:
  std::vector<eng::Ref<eng::MeshRenderer>> svetla;
  eng::Color zhasnuto{0.5f, 0.0f, 0.0f};     // emission while driving on
  eng::Color rozsviceno{1.6f, 0.15f, 0.1f};  // emission while braking or reversing

  BrzdovaSvetla() = default;
  BrzdovaSvetla(const BrzdovaSvetla&) = default;
  void Update() override;

  bool Sviti() const { return sviti_; }

 private:
  bool sviti_ = false;
  bool nastaveno_ = false;
};

}  // namespace tabletop
