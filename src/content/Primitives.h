#pragma once
// Small builders for scene content: a named object with a primitive mesh and a coloured
// material, lights and cameras with the settings the scenes use.
#include <string>

#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace tabletop::content {

eng::SceneObject& MakePrimitive(eng::World& world, const std::string& name, eng::PrimitiveType type, eng::Color color,
                                eng::SceneObject* parent = nullptr);
eng::SceneObject& MakeSun(eng::World& world);

}  // namespace tabletop::content
