#pragma once
// PortZasobnik: the persistent asset store of the variant switch (PortManager). On creation a
// root object survives scene loads; `instance` is the store created last. Lookups return the
// first entry whose name equals the given name exactly; when none does they log
// "<color=red>Transform nebyl nalezen</color>" and return none.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Instance.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Material;
class Texture;
class Transform;
}  // namespace eng

namespace tabletop {

class PortZasobnik : public eng::Component {
 public:
  std::string popis;
  std::vector<eng::Ref<eng::Transform>> transform;
  std::vector<std::shared_ptr<eng::Material>> material;
  std::vector<std::shared_ptr<eng::Texture>> texture;
  std::vector<eng::Color> color;

  static eng::Instance<PortZasobnik> instance;

  // The first transform whose object has the name / the first texture with the name.
  eng::Transform* VratTransform(const std::string& jmeno) const;
  std::shared_ptr<eng::Texture> VratTexture(const std::string& jmeno) const;

  void Awake() override;
};

}  // namespace tabletop
