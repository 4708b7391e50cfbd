#pragma once
// KvalitaMaterial: swaps the material of one renderer by the current quality level. On creation
// it remembers the renderer's material; Proved() puts novyMaterial on below the threshold
// (nizsi) or above it (vyssi), and the remembered material back otherwise. An equal level never
// swaps. Nothing happens without a quality system or a renderer.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

namespace tabletop {

class KvalitaMaterial : public eng::Component {
 public:
  enum class TypPorovnani { nizsi = 0, vyssi = 1 };

  bool autoProved = true;
  TypPorovnani typPorovnani = TypPorovnani::nizsi;
  int stupenGrafiky = 0;
  std::shared_ptr<eng::Material> novyMaterial;
  eng::Ref<eng::Renderer> meshRenderer;

  void Awake() override;
  void Start() override;
  void Proved();

 private:
  std::shared_ptr<eng::Material> puvodniMaterial_;
};

}  // namespace tabletop
