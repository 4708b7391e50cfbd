/*
 * Publishes one store of shared assets and finds its entries by a linear search. Lookups leave the
 * lists unchanged.
 */
#include "game/PortZasobnik.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace tabletop {

eng::Instance<PortZasobnik> PortZasobnik::instance;

namespace {
constexpr const char* kNenalezen = "<color=red>Transform nebyl nalezen</color>";
}

void PortZasobnik::Awake() {
  if (Owner().Parent() == nullptr) GetWorld().Scenes().DontDestroyOnLoad(Owner());
  // A later store takes over `instance`, but the earlier one is not destroyed here.
  instance = this;
}

eng::Transform* PortZasobnik::VratTransform(const std::string& jmeno) const {
  // Empty entries are skipped before their name is read.
  for (const eng::Ref<eng::Transform>& t : transform)
    if (t && t->Owner().Name() == jmeno) return t.Get();
  eng::Log::Info(kNenalezen);
  return nullptr;
}

std::shared_ptr<eng::Texture> PortZasobnik::VratTexture(const std::string& jmeno) const {
  for (const std::shared_ptr<eng::Texture>& t : texture)
    if (t && t->name == jmeno) return t;
  // The store logs the same line for both kinds of lookup.
  eng::Log::Info(kNenalezen);
  return nullptr;
}

}  // namespace tabletop
