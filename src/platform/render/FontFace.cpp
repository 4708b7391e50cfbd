/*
 * Loads font files through stb_truetype and answers glyph measurements and bitmaps from them. For
 * hands out one cached face per path and face index, and the constructor sets loaded_ only after
 * the file has been read and parsed. The measuring and drawing methods test loaded_ first and take
 * a fallback without it, because info is usable only after a successful load.
 */
#include "platform/render/FontFace.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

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

namespace eng {

struct FontFace::Impl {
  // info keeps a pointer into these bytes, not a copy, so the vector must stay unchanged for as
  // long as info is used.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float Scale(int pixelSize) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize)); }
};

std::shared_ptr<const FontFace> FontFace::For(const std::shared_ptr<Font>& font) {
  const Font& f = font ? *font : *Font::Default();
  // Faces are read-only once loaded; the cache keeps each file in memory once per process.
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> cache;
  std::lock_guard lock(mutex);
  // A new key gets an empty slot, filled while the lock is still held, so two threads cannot load
  // one face twice. A face that failed to load is cached too, so its file is not tried again.
  auto& slot = cache[{f.path, f.faceIndex}];
  if (!slot) slot = std::make_shared<const FontFace>(f);
  return slot;
}

FontFace::FontFace(const Font& font) : impl_(std::make_unique<Impl>()) {
  std::ifstream in(font.path, std::ios::binary);
  impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->file.empty()) {
    Log::Error("Font: cannot read '" + font.path + "'");
    return;
  }
  // Byte offset of the face within the file, negative when the index does not exist.
  int offset = stbtt_GetFontOffsetForIndex(impl_->file.data(), font.faceIndex);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->file.data(), offset)) {
    Log::Error("Font: '" + font.path + "' is not a usable TrueType font");
    return;
  }
  loaded_ = true;
}

FontFace::~FontFace() = default;

float FontFace::Advance(uint32_t codepoint, int pixelSize) const {
  if (!loaded_) return static_cast<float>(pixelSize) * 0.5f;
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &lsb);
  return static_cast<float>(advance) * impl_->Scale(pixelSize);
}

float FontFace::Kerning(uint32_t a, uint32_t b, int pixelSize) const {
  if (!loaded_) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
         impl_->Scale(pixelSize);
}

void FontFace::Metrics(int pixelSize, float& ascent, float& descent, float& lineGap) const {
  if (!loaded_) {
    // The fallback keeps ascent - descent equal to pixelSize: size 20 gives 16 and -4.
    ascent = static_cast<float>(pixelSize) * 0.8f;
    descent = -static_cast<float>(pixelSize) * 0.2f;
    lineGap = 0;
    return;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  const float s = impl_->Scale(pixelSize);
  ascent = static_cast<float>(a) * s;
  descent = static_cast<float>(d) * s;
  lineGap = static_cast<float>(g) * s;
}

GlyphBox FontFace::Box(uint32_t codepoint, int pixelSize) const {
  GlyphBox b;
  if (!loaded_) return b;
  const float s = impl_->Scale(pixelSize);
  // With y down, the part of a glyph above the baseline has negative y, so y0 is usually below 0.
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), s, s, &b.x0, &b.y0, &b.x1, &b.y1);
  return b;
}

void FontFace::Rasterise(uint32_t codepoint, int pixelSize, unsigned char* pixels, int w, int h, int stride) const {
  if (!loaded_) return;
  const float s = impl_->Scale(pixelSize);
  // Uses the same scale as Box, so a bitmap of x1 - x0 by y1 - y0 holds the whole glyph, with its
  // top left pixel at (x0, y0). A smaller one cuts the glyph off.
  stbtt_MakeCodepointBitmap(&impl_->info, pixels, w, h, stride, s, s, static_cast<int>(codepoint));
}

}  // namespace eng
