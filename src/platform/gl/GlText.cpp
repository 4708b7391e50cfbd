// Glyph atlas on stb_truetype and the text layout shared by UI texts, 3-D texts and the
// overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/gl/GlInternal.h"
#include "platform/ui/RichText.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng::gl {

namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPad = 1;
}  // namespace

struct FontAtlas::Impl {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  std::vector<unsigned char> pixels = std::vector<unsigned char>(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::map<std::pair<uint32_t, int>, Glyph> glyphs;
  int penX = kPad, penY = kPad, rowHeight = 0;
  bool dirty = true;
  unsigned texture = 0;
  Glyph missing;

  void Reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    glyphs.clear();
    penX = penY = kPad;
    rowHeight = 0;
    dirty = true;
  }
};

FontAtlas::FontAtlas(const Font& font) : impl_(std::make_unique<Impl>()) {
  std::ifstream in(font.path, std::ios::binary);
  impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->file.empty()) {
    Log::Error("Font: cannot read '" + font.path + "'");
    return;
  }
  int offset = stbtt_GetFontOffsetForIndex(impl_->file.data(), font.faceIndex);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->file.data(), offset)) {
    Log::Error("Font: '" + font.path + "' is not a usable TrueType font");
    return;
  }
  loaded_ = true;
}

FontAtlas::~FontAtlas() {
  if (impl_->texture != 0) glDeleteTextures(1, &impl_->texture);
}

void FontAtlas::Metrics(int pixelSize, float& ascent, float& descent, float& lineGap) const {
  if (!loaded_) {
    ascent = static_cast<float>(pixelSize) * 0.8f;
    descent = -static_cast<float>(pixelSize) * 0.2f;
    lineGap = 0;
    return;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  float s = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
  ascent = static_cast<float>(a) * s;
  descent = static_cast<float>(d) * s;
  lineGap = static_cast<float>(g) * s;
}

float FontAtlas::Kerning(uint32_t a, uint32_t b, int pixelSize) const {
  if (!loaded_) return 0;
  float s = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) * s;
}

const Glyph& FontAtlas::Get(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 256);
  if (!loaded_) return impl_->missing;
  auto key = std::make_pair(codepoint, pixelSize);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;

  Impl& m = *impl_;
  float scale = stbtt_ScaleForPixelHeight(&m.info, static_cast<float>(pixelSize));
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&m.info, static_cast<int>(codepoint), &advance, &lsb);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&m.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  Glyph g;
  g.valid = true;
  g.advance = static_cast<float>(advance) * scale;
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
    stbtt_MakeCodepointBitmap(&m.info, dst, w, h, kAtlasSize, scale, scale, static_cast<int>(codepoint));
    const float inv = 1.0f / kAtlasSize;
    g.u0 = static_cast<float>(m.penX) * inv;
    g.v0 = static_cast<float>(m.penY) * inv;
    g.u1 = static_cast<float>(m.penX + w) * inv;
    g.v1 = static_cast<float>(m.penY + h) * inv;
    // stb boxes grow downward from the baseline; ours grow upward.
    g.x0 = static_cast<float>(x0);
    g.x1 = static_cast<float>(x1);
    g.y0 = static_cast<float>(-y1);
    g.y1 = static_cast<float>(-y0);
    m.penX += w + kPad;
    m.rowHeight = std::max(m.rowHeight, h);
    m.dirty = true;
  }
  return m.glyphs.emplace(key, g).first->second;
}

unsigned FontAtlas::Texture() {
  Impl& m = *impl_;
  if (m.texture == 0) {
    glGenTextures(1, &m.texture);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (m.dirty) {
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, m.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m.dirty = false;
  }
  return m.texture;
}

uint32_t NextCodepoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

namespace {

struct Item {
  uint32_t cp;
  int size;
  Color color;
  bool bold, italic;
};

bool IsBreakable(uint32_t cp) {
  // Spaces break; so does every CJK ideograph or kana (those scripts wrap between characters).
  return cp == ' ' || (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF);
}

}  // namespace

std::vector<PlacedGlyph> LayoutText(FontAtlas& atlas, const std::vector<TextRun>& runs, Rect box, HAlign h, VAlign v,
                                    float lineSpacing, float scale, bool wrap) {
  std::vector<Item> items;
  for (const TextRun& r : runs) {
    int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.size) * scale)));
    for (size_t i = 0; i < r.text.size();) items.push_back({NextCodepoint(r.text, i), size, r.color, r.bold, r.italic});
  }
  // Break into lines: each line is a range of items and its width.
  struct Line {
    size_t begin, end;
    float width;
    int maxSize;
  };
  std::vector<Line> lines;
  size_t start = 0;
  float x = 0;
  size_t lastBreak = SIZE_MAX;
  float widthAtBreak = 0;
  int maxSize = 0;
  auto advanceOf = [&](size_t k) {
    const Glyph& g = atlas.Get(items[k].cp, items[k].size);
    float a = g.advance + (items[k].bold ? 1.0f : 0.0f);
    if (k > start && items[k - 1].size == items[k].size) a += atlas.Kerning(items[k - 1].cp, items[k].cp, items[k].size);
    return a;
  };
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].cp == '\n') {
      lines.push_back({start, k, x, maxSize});
      start = k + 1;
      x = 0;
      maxSize = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    float a = advanceOf(k);
    if (wrap && x + a > box.width + 0.5f && k > start) {
      if (lastBreak != SIZE_MAX && lastBreak > start) {
        // Break after the last breakable item; a breaking space itself is dropped.
        size_t end = lastBreak;
        bool space = items[lastBreak - 1].cp == ' ';
        lines.push_back({start, space ? end - 1 : end, space ? widthAtBreak - advanceOf(end - 1) : widthAtBreak, maxSize});
        start = end;
      } else {
        lines.push_back({start, k, x, maxSize});
        start = k;
      }
      // Recompute the pen for the items carried over to the new line.
      x = 0;
      maxSize = 0;
      for (size_t j = start; j < k; ++j) {
        x += advanceOf(j);
        maxSize = std::max(maxSize, items[j].size);
      }
      lastBreak = SIZE_MAX;
      a = advanceOf(k);
    }
    x += a;
    maxSize = std::max(maxSize, items[k].size);
    if (IsBreakable(items[k].cp)) {
      lastBreak = k + 1;
      widthAtBreak = x;
    }
  }
  lines.push_back({start, items.size(), x, maxSize});

  // Line heights from the largest size on each line.
  std::vector<float> ascents(lines.size()), heights(lines.size());
  float total = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    int size = lines[l].maxSize > 0 ? lines[l].maxSize : (items.empty() ? 14 : items.back().size);
    float asc, desc, gap;
    atlas.Metrics(size, asc, desc, gap);
    ascents[l] = asc;
    heights[l] = (asc - desc + gap) * lineSpacing;
    total += heights[l];
  }
  float top = box.YMax();
  if (v == VAlign::Middle) top = box.y + box.height * 0.5f + total * 0.5f;
  if (v == VAlign::Bottom) top = box.y + total;

  std::vector<PlacedGlyph> out;
  float lineTop = top;
  for (size_t l = 0; l < lines.size(); ++l) {
    float penX = box.x;
    if (h == HAlign::Center) penX = box.x + (box.width - lines[l].width) * 0.5f;
    if (h == HAlign::Right) penX = box.XMax() - lines[l].width;
    float baseline = lineTop - ascents[l];
    start = lines[l].begin;
    for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
      float a = advanceOf(k);
      const Glyph& g = atlas.Get(items[k].cp, items[k].size);
      if (g.valid && g.x1 > g.x0) {
        PlacedGlyph p;
        p.glyph = g;
        p.min = {std::round(penX) + g.x0, std::round(baseline) + g.y0};
        p.max = {std::round(penX) + g.x1, std::round(baseline) + g.y1};
        p.color = items[k].color;
        p.bold = items[k].bold;
        p.italic = items[k].italic;
        out.push_back(p);
      }
      penX += a;
    }
    lineTop -= heights[l];
  }
  return out;
}

}  // namespace eng::gl
