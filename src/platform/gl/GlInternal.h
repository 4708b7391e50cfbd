#pragma once
// Internal pieces of the GL renderer shared by its source files. GL object names are kept
// as plain unsigned ints here; only the .cpp files include the GL loader.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlRenderer.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/render/FontFace.h"
#include "platform/ui/TextLayout.h"

namespace eng {

class Font;
class Mesh;
class Texture;
class World;
class Camera;
struct TextRun;

namespace gl {

// Sets the bound 2-D texture to sample linearly (else the nearest texel) and to clamp at its
// edges.
void SampleClamped(bool linear);

// One vertex of the immediate batches (UI, lines, dots, particles, text, shadows).
struct BatchVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// How the basic shader treats its texture.
enum class BatchMode : int {
  Texture = 0,        // colour x texture
  Alpha = 1,          // colour, alpha x texture red channel (glyphs)
  Dot = 2,            // colour, alpha x round falloff from the quad centre
  Blob = 3,           // colour, alpha x soft radial falloff (shadows)
  Premultiplied = 4,  // the texture as it is, its colours already multiplied by alpha (the UI's picture)
};

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  uint64_t version = 0;
  std::weak_ptr<Mesh> source;
};

struct GpuTexture {
  unsigned id = 0;
  uint64_t version = 0;
  int filter = -1, wrap = -1;
  std::weak_ptr<Texture> source;
};

struct Glyph {
  bool valid = false;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixel box relative to the pen on the baseline (y up)
  float advance = 0;
};

// Glyphs of one font rasterised on demand into a single-channel atlas. Sizes are rounded to
// whole pixels. When the atlas is full it is cleared and refilled (the frame that overflows
// may show missing glyphs for one frame; the log says so).
class FontAtlas {
 public:
  explicit FontAtlas(const Font& font);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool Loaded() const;
  // The face the glyphs come from: layouts measured with it match what is drawn.
  const FontFace& Face() const { return *face_; }
  const Glyph& Get(uint32_t codepoint, int pixelSize);
  // Uploads glyphs rasterised since the last call; returns the GL texture.
  unsigned Texture();
  // A point of the atlas that reads as full coverage: a plain quad drawn in the glyphs' mode
  // with it looks as with a white texture, in the same batch as text.
  Rect WhiteUv() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const FontFace> face_;
};

// A positioned glyph quad ready for the batch.
struct PlacedGlyph {
  Vec2 min, max;  // pixels, y up
  Glyph glyph;
  Color color;
  bool bold = false;
  bool italic = false;
};

using eng::HAlign;
using eng::VAlign;

// The quads of a layout made with the atlas's face.
std::vector<PlacedGlyph> PlaceGlyphs(FontAtlas& atlas, const TextLayout& layout);

// Lays runs out in a box (pixels, y up) and returns the quads: LayOutText without best fit.
std::vector<PlacedGlyph> LayoutText(FontAtlas& atlas, const std::vector<TextRun>& runs, Rect box, HAlign h, VAlign v,
                                    float lineSpacing, float scale, bool wrap);

}  // namespace gl
}  // namespace eng
