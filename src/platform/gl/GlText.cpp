// Glyph atlas of a font face, and the quads of laid-out text for UI texts, 3-D texts and the
// overlay.
#include <epoxy/gl.h>

#include "platform/gl/GlCounted.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/gl/GlInternal.h"
#include "platform/render/Font.h"
#include "platform/render/FontFace.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace eng::gl {

namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPad = 1;
// A white block in the atlas's top-left corner (WhiteUv): plain quads share a batch with text.
constexpr int kWhite = 4;
}  // namespace

struct FontAtlas::Impl {
  std::vector<unsigned char> pixels = std::vector<unsigned char>(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::map<std::pair<uint32_t, int>, Glyph> glyphs;
  int penX = 0, penY = 0, rowHeight = 0;
  // Rows changed since the last upload, [dirtyY0, dirtyY1); all of them after a reset.
  int dirtyY0 = 0, dirtyY1 = kAtlasSize;
  unsigned texture = 0;
  bool allocated = false;  // the texture's storage exists (uploaded whole once)
  Glyph missing;

  void Reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    for (int y = 0; y < kWhite; ++y)
      std::fill_n(&pixels[static_cast<size_t>(y) * kAtlasSize], kWhite, static_cast<unsigned char>(255));
    glyphs.clear();
    // The first row starts after the white block and is at least as tall as it.
    penX = kWhite + kPad;
    penY = kPad;
    rowHeight = kWhite;
    dirtyY0 = 0;
    dirtyY1 = kAtlasSize;
  }
};

FontAtlas::FontAtlas(const Font& font)
    : impl_(std::make_unique<Impl>()), face_(FontFace::For(std::make_shared<Font>(font))) {
  impl_->Reset();
}

Rect FontAtlas::WhiteUv() const {
  // The block's centre: a filtered read there touches white texels only.
  const float c = static_cast<float>(kWhite) * 0.5f / kAtlasSize;
  return Rect(c, c, 0, 0);
}

FontAtlas::~FontAtlas() {
  if (impl_->texture != 0) glDeleteTextures(1, &impl_->texture);
}

bool FontAtlas::Loaded() const { return face_->Loaded(); }

const Glyph& FontAtlas::Get(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 256);
  if (!face_->Loaded()) return impl_->missing;
  auto key = std::make_pair(codepoint, pixelSize);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;

  Impl& m = *impl_;
  const GlyphBox box = face_->Box(codepoint, pixelSize);
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  Glyph g;
  g.valid = true;
  g.advance = face_->Advance(codepoint, pixelSize);
  if (w > 0 && h > 0) {
    if (m.penX + w + kPad > kAtlasSize) {
      m.penX = kPad;
      m.penY += m.rowHeight + kPad;
      m.rowHeight = 0;
    }
    if (m.penY + h + kPad > kAtlasSize) {
      Log::Warning("Font: glyph atlas full, starting it again");
      m.Reset();
    }
    unsigned char* dst = &m.pixels[static_cast<size_t>(m.penY) * kAtlasSize + static_cast<size_t>(m.penX)];
    face_->Rasterise(codepoint, pixelSize, dst, w, h, kAtlasSize);
    const float inv = 1.0f / kAtlasSize;
    g.u0 = static_cast<float>(m.penX) * inv;
    g.v0 = static_cast<float>(m.penY) * inv;
    g.u1 = static_cast<float>(m.penX + w) * inv;
    g.v1 = static_cast<float>(m.penY + h) * inv;
    // Face boxes grow downward from the baseline; ours grow upward.
    g.x0 = static_cast<float>(box.x0);
    g.x1 = static_cast<float>(box.x1);
    g.y0 = static_cast<float>(-box.y1);
    g.y1 = static_cast<float>(-box.y0);
    m.penX += w + kPad;
    m.rowHeight = std::max(m.rowHeight, h);
    m.dirtyY0 = std::min(m.dirtyY0, m.penY);
    m.dirtyY1 = std::max(m.dirtyY1, m.penY + h);
  }
  return m.glyphs.emplace(key, g).first->second;
}

unsigned FontAtlas::Texture() {
  Impl& m = *impl_;
  if (m.texture == 0) {
    glGenTextures(1, &m.texture);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    SampleClamped(true);
  }
  if (m.dirtyY0 < m.dirtyY1) {
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m.allocated) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, m.pixels.data());
      m.allocated = true;
    } else {
      // Only the rows new glyphs went into: a glyph more is a few kilobytes, not the whole atlas.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m.dirtyY0, kAtlasSize, m.dirtyY1 - m.dirtyY0, GL_RED, GL_UNSIGNED_BYTE,
                      &m.pixels[static_cast<size_t>(m.dirtyY0) * kAtlasSize]);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m.dirtyY0 = kAtlasSize;
    m.dirtyY1 = 0;
  }
  return m.texture;
}

std::vector<PlacedGlyph> PlaceGlyphs(FontAtlas& atlas, const TextLayout& layout) {
  std::vector<PlacedGlyph> out;
  out.reserve(layout.glyphs.size());
  for (const LaidGlyph& lg : layout.glyphs) {
    const Glyph& g = atlas.Get(lg.codepoint, lg.size);
    if (!g.valid || g.x1 <= g.x0) continue;
    PlacedGlyph p;
    p.glyph = g;
    p.min = {std::round(lg.pen.x) + g.x0, std::round(lg.pen.y) + g.y0};
    p.max = {std::round(lg.pen.x) + g.x1, std::round(lg.pen.y) + g.y1};
    p.color = lg.color;
    p.bold = lg.bold;
    p.italic = lg.italic;
    out.push_back(p);
  }
  return out;
}

std::vector<PlacedGlyph> LayoutText(FontAtlas& atlas, const std::vector<TextRun>& runs, Rect box, HAlign h, VAlign v,
                                    float lineSpacing, float scale, bool wrap) {
  TextLayoutSettings s;
  s.box = box;
  s.h = h;
  s.v = v;
  s.lineSpacing = lineSpacing;
  s.scale = scale;
  s.wrap = wrap;
  return PlaceGlyphs(atlas, LayOutText(atlas.Face(), runs, s));
}

}  // namespace eng::gl
