/*
 * Keeps a renderer's materials, works out its bounds, lists the meshes drawn under an object and
 * builds primitives. The vectors materials_ and owned_ run in parallel and must keep equal length,
 * since a slot's flag tells whether its material is this renderer's own instance. The setters
 * clear the flag; GetMaterial fills slot 0 with an instance and sets it, so later calls return
 * that one. DrawnMesh supplies the mesh for both WorldBounds and DrawnMeshRenderers.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/World.h"

namespace eng {

// The copy takes the same material pointers but has every flag false, so its first GetMaterial
// makes a separate instance instead of handing out the original's.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

Material& Renderer::GetMaterial() {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  if (!owned_[0] || !materials_[0]) {
    // An empty slot has nothing to instantiate, so it gets a newly made material.
    materials_[0] =
        materials_[0] ? materials_[0]->Instantiate() : std::make_shared<Material>("Default-Material (Instance)");
    owned_[0] = true;
  }
  return *materials_[0];
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

Bounds Renderer::WorldBounds() const { return Bounds(GetTransform().Position(), Vec3::Zero()); }

std::shared_ptr<Mesh> MeshRenderer::DrawnMesh() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f ? f->mesh : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  std::shared_ptr<Mesh> mesh = DrawnMesh();
  // Without vertices there is no box to transform, so the base class's zero-size bounds are used.
  if (!mesh || mesh->VertexCount() == 0) return Renderer::WorldBounds();
  const Bounds& local = mesh->GetBounds();
  Mat4 m = GetTransform().LocalToWorldMatrix();
  // Transform the box by the absolute matrix: exact bounds of the rotated box.
  Vec3 c = m.MultiplyPoint3x4(local.center);
  Vec3 e;
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep terms of opposite sign from cancelling: a box with extents of 1, turned
    // 45 degrees about Y, gets an x extent of 0.707 + 0 + 0.707, about 1.414.
    e[row] = std::fabs(m.At(row, 0)) * local.extents.x + std::fabs(m.At(row, 1)) * local.extents.y +
             std::fabs(m.At(row, 2)) * local.extents.z;
  }
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Cube";
}

std::vector<MeshRenderer*> DrawnMeshRenderers(const SceneObject& root) {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->Enabled() || r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    const std::shared_ptr<Mesh> mesh = r->DrawnMesh();
    if (!mesh || mesh->TriangleCount() == 0) continue;
    bool active = true;
    // Climbs from the renderer's object and stops before root, so root's own flag is not read; one
    // inactive object on the way rules the renderer out.
    for (const SceneObject* o = &r->Owner(); o != nullptr && o != &root; o = o->Parent())
      active = active && o->ActiveSelf();
    if (active) out.push_back(r);
  }
  return out;
}

SceneObject& CreatePrimitive(World& world, PrimitiveType type, SceneObject* parent) {
  SceneObject& o = world.CreateObject(PrimitiveName(type), parent);
  o.AddComponent<MeshFilter>(Mesh::Builtin(type));
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetSharedMaterial(std::make_shared<Material>("Default-Material"));
  return o;
}

}  // namespace eng
