#pragma once
// A material: how a renderer's surface looks. Materials are shared assets held through
// std::shared_ptr; several renderers may use one material ("shared material"), and a renderer
// may get its own copy ("instance", see Renderer::GetMaterial).
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Texture.h"

namespace eng {

enum class SurfaceMode {
  Opaque,       // alpha ignored
  Transparent,  // blended by colour alpha (and texture alpha), drawn after the opaque ones
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name_, Color color_ = Color::White()) : name(std::move(name_)), color(color_) {}

  std::string name;
  // Multiplies the texture; alpha is used in Transparent mode.
  Color color = Color::White();
  // Added after lighting; black is no emission.
  Color emissionColor = Color::Black();
  // Null: untextured (white).
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureScale{1, 1};
  Vec2 mainTextureOffset{0, 0};
  SurfaceMode surface = SurfaceMode::Opaque;
  // Lit by lights and ambient; false draws colour x texture + emission only.
  bool lit = true;
  // Fog applies to this material.
  bool fog = true;
  // Draw order among transparent materials (higher later); opaque ones draw first.
  int renderQueue = 2000;
  // Transparent only: of everything drawn with this material, only the surface nearest the
  // camera is blended (its depth is laid down first), so a closed see-through mesh, or several
  // parts of one object, read at the colour's alpha instead of showing their back faces and
  // inner parts through the front. The depth stays for what is drawn after it.
  bool nearestSurfaceOnly = false;

  // A copy with its own identity, named name + " (Instance)".
  std::shared_ptr<Material> Instantiate() const;
  bool IsTransparent() const { return surface == SurfaceMode::Transparent || renderQueue >= 3000; }
};

}  // namespace eng
