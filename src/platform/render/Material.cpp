/*
 * Copies a material under a new name; the copy still points to the same texture object.
 */
#include "platform/render/Material.h"

namespace eng {

std::shared_ptr<Material> Material::Instantiate() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace eng
