#pragma once
// Renderers: what makes a scene object visible. A Renderer holds the materials; MeshRenderer
// draws the mesh of the object's MeshFilter. Nothing is drawn for a disabled renderer or an
// object that is not active in the hierarchy.
//
// Shared material versus instance:
//   SharedMaterial()  the material in use, possibly shared with other renderers; writing to it
//                     changes every renderer that uses it.
//   GetMaterial()     this renderer's own material: on the first call the material in use is
//                     copied (named "<name> (Instance)") and the copy replaces it in this
//                     renderer only; later calls return the same copy. Call it when writing.
// A renderer copied through Instantiate shares the original's current material until the copy
// calls GetMaterial() itself.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

class World;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  // Slot 0 (null when there is none).
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // Slot 0 as this renderer's own instance (made on first call; a default white material is
  // made when the slot is empty).
  Material& GetMaterial();
  // Same as SetSharedMaterial: the given material is used as is, without a copy.
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // True when slot 0 is an instance made by this renderer's GetMaterial().
  bool HasInstanceMaterial() const { return !owned_.empty() && owned_[0]; }

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  // Order among transparent renderers of the same queue (higher later).
  int sortingOrder = 0;
  // A rim of this colour drawn around the renderer's silhouette, over everything in front of
  // it (a selection mark); none while its alpha is 0. A copy starts without one.
  Color outline = Color::Clear();

  // World-space bounds of what is drawn (the object's position with zero size when unknown).
  virtual Bounds WorldBounds() const;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

// The mesh of an object, shared with its MeshRenderer and mesh colliders.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
  std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Renderer {
 public:
  // The bounds of the MeshFilter's mesh through the object's transform.
  Bounds WorldBounds() const override;
  // The mesh drawn: the MeshFilter's, or null.
  std::shared_ptr<Mesh> DrawnMesh() const;
};

// Creates an active object named after the shape ("Cube", "Sphere", ...) with a MeshFilter
// on the shared built-in mesh and a MeshRenderer with a new white material. (Colliders are
// the physics layer's business and are not added here.)
SceneObject& CreatePrimitive(World& world, PrimitiveType type, SceneObject* parent = nullptr);
const char* PrimitiveName(PrimitiveType type);

// The mesh renderers under `root` (itself included) that draw a mesh once `root` is active:
// enabled, not shadows-only, with a mesh, and on objects active below `root` (`root`'s own
// flag aside, so an inactive template answers as it would once placed). Creation order.
std::vector<MeshRenderer*> DrawnMeshRenderers(const SceneObject& root);

}  // namespace eng
