/*
 * Builds scene objects in the world passed in and returns references to them, so a caller can go
 * on to place, tag or extend what it gets.
 */
#include "content/Primitives.h"

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tabletop::content {

eng::SceneObject& MakePrimitive(eng::World& world, const std::string& name, eng::PrimitiveType type, eng::Color color,
                                eng::SceneObject* parent) {
  eng::SceneObject& o = world.CreateObject(name, parent);
  o.AddComponent<eng::MeshFilter>(eng::Mesh::Builtin(type));
  // A new material for each call, named after the object, so recolouring one primitive's material
  // leaves the others as they are.
  o.AddComponent<eng::MeshRenderer>().SetSharedMaterial(std::make_shared<eng::Material>(name, color));
  return o;
}

eng::SceneObject& MakeSun(eng::World& world) {
  eng::SceneObject& sun = world.CreateObject("Directional Light");
  sun.GetTransform().SetRotation(eng::Quat::Euler(50, -30, 0));
  auto& light = sun.AddComponent<eng::Light>();
  light.type = eng::LightType::Directional;
  light.intensity = 1.0f;
  light.shadows = eng::LightShadows::Soft;
  return sun;
}

}  // namespace tabletop::content
