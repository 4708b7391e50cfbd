#pragma once
// One face of a font file, loaded once per file and face and shared: the glyph metrics that
// text layout needs (advances, kerning, line metrics, glyph boxes) and the rasterising of a
// glyph into a caller's bitmap. Sizes are pixel heights (ascent - descent), whole pixels.
// Works without a window or GL context, so layout can be measured headless.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Font;

struct GlyphBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen on the baseline, y down
};

class FontFace {
 public:
  // The shared face of a font (nullptr: the default font). A file that cannot be read logs
  // an error once; the face then measures with fixed fallback metrics and draws nothing.
  static std::shared_ptr<const FontFace> For(const std::shared_ptr<Font>& font);

  explicit FontFace(const Font& font);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Loaded() const { return loaded_; }
  // Horizontal advance of a codepoint at a size, pixels.
  float Advance(uint32_t codepoint, int pixelSize) const;
  float Kerning(uint32_t a, uint32_t b, int pixelSize) const;
  // Ascent and descent (descent negative) and line gap in pixels at a size.
  void Metrics(int pixelSize, float& ascent, float& descent, float& lineGap) const;
  GlyphBox Box(uint32_t codepoint, int pixelSize) const;
  // Draws the glyph's coverage (0..255) into a w x h bitmap with the given row stride.
  void Rasterise(uint32_t codepoint, int pixelSize, unsigned char* pixels, int w, int h, int stride) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
};

}  // namespace eng
