#pragma once
// The renderer's programs: "lit" for mesh renderers (lights, ambient, fog), "batch" for
// everything drawn from immediate vertex lists (UI, text, particles, dots, shadows) and the
// outline. Lit and batch come in variants chosen by defines, not by uniform switches: a
// software rasteriser shades every branch of a switch for every pixel.
#include <map>
#include <string>
#include <utility>

namespace eng::gl {

// Compiles and links a program; 0 (and a logged error) when it does not build.
unsigned Link(const char* vertex, const char* fragment, const char* name);
// One triangle covering the viewport, from the vertex id alone (an empty vertex array, 3
// vertices); vUv runs 0..1 over the viewport.
extern const char* const kViewTriangleVertex;
// Positions (location 0) through uMvp, nothing passed on: depth-only and one-colour draws.
extern const char* const kPositionVertex;
// The outline program (GlOutline.cpp): positions through uMvp, one colour uColor.
unsigned LinkOutline();

// What a lit program is compiled for.
struct LitVariant {
  int ambient = 0;      // 0 flat, 1 trilight, 2 probe (spherical harmonics)
  int fog = 0;          // 0 off, 1 linear, 2 exponential, 3 exponential squared
  bool lit = true;      // false: colour x texture + emission only
  bool points = false;  // point and spot lights (uPointCount of them)
  // Back faces lit as seen from behind (where culling is off); without it only front faces
  // are lit right, as the opaque pass (culling on) draws them.
  bool twoSided = false;
};

inline constexpr int kBatchModes = 5;  // BatchMode's values

struct Programs {
  // One batch program per BatchMode (Texture, Alpha, Dot, Blob, Premultiplied).
  unsigned batch[kBatchModes] = {};
  unsigned outline = 0;
  bool Build();
  void Destroy();
  // The lit program of a variant, linked on first use; 0 (logged once) when it does not build.
  unsigned Lit(const LitVariant& variant);
  // Cached uniform location (-1 when the program has no such uniform).
  int Loc(unsigned program, const char* name);

 private:
  std::map<std::pair<unsigned, std::string>, int> locations;
  std::map<int, unsigned> lit;
};

}  // namespace eng::gl
