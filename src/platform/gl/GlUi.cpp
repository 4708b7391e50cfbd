// The UI canvases (from the UI system's draw list) and the developer overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace eng {

using gl::BatchMode;

namespace gl {

// A rectangle of whole pixels, [x0, x1) x [y0, y1), y up.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelBox Clamped(int w, int h) const {
    return {std::clamp(x0, 0, w), std::clamp(y0, 0, h), std::clamp(x1, 0, w), std::clamp(y1, 0, h)};
  }
};

// The UI's picture at the output's size, kept between frames: colours multiplied by alpha, so
// it is composed over the scene with (1, 1 - alpha).
struct UiCache {
  unsigned fbo = 0, color = 0;
  int w = 0, h = 0;
  Vec2 units;  // the UI's screen size the picture was drawn for
  // Each draw list item of the picture: what it drew and where (pixels, y up).
  struct Item {
    uint64_t hash = 0;
    PixelBox box;
  };
  std::vector<Item> items;
  bool valid = false;
  ~UiCache() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
  }
  // Storage for a picture of width x height (kept when the size is the same); false when the
  // target cannot be made. Leaves `bound` bound.
  bool Resize(int width, int height, unsigned bound) {
    if (fbo != 0 && width == w && height == h) return true;
    valid = false;
    if (fbo == 0) {
      glGenFramebuffers(1, &fbo);
      glGenTextures(1, &color);
    }
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SampleClamped(false);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    w = ok ? width : 0;
    h = ok ? height : 0;
    return ok;
  }
};

void UiCacheDeleter::operator()(UiCache* c) const { delete c; }

}  // namespace gl

namespace {

using gl::PixelBox;

// A 64-bit hash of 8-byte words (what an item drew: its vertices and texture).
struct Hash {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  void Add(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
  }
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
      uint64_t v;
      std::memcpy(&v, p + i, 8);
      Add(v);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, bytes - i);
    Add(tail ^ bytes);
  }
};

bool Overlap(const PixelBox& a, const PixelBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that overlap become one, until none do; more than a few become their union.
void Merge(std::vector<PixelBox>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (Overlap(boxes[i], boxes[j])) {
          boxes[i] = Union(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  if (boxes.size() > 8) {
    PixelBox all = boxes[0];
    for (const PixelBox& b : boxes) all = Union(all, b);
    boxes = {all};
  }
}

// Consecutive items that draw with the same texture and mode: one draw call.
struct UiRun {
  unsigned texture = 0;
  BatchMode mode = BatchMode::Texture;
  gl::FontAtlas* atlas = nullptr;  // the run reads this atlas (texture 0 until it is drawn)
  size_t first = 0, count = 0;     // vertices of the frame's list
  PixelBox box;
};

}  // namespace

namespace {

// The runs that reach into the boxes, each clipped to them, from one upload of the vertices.
void DrawRuns(GlRenderer::Impl& gl, const std::vector<UiRun>& runs, const std::vector<gl::BatchVertex>& vertices,
              const Mat4& mvp, const std::vector<PixelBox>& boxes) {
  gl::Programs& programs = gl.programs;
  glBindVertexArray(gl.batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.batchVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(gl::BatchVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_SCISSOR_TEST);
  unsigned current = 0;
  for (const UiRun& run : runs) {
    if (run.count == 0) continue;
    bool needed = false;
    for (const PixelBox& b : boxes) needed = needed || Overlap(run.box, b);
    if (!needed) continue;
    const unsigned p = programs.batch[static_cast<int>(run.mode)];
    if (p != current) {
      glUseProgram(p);
      glUniformMatrix4fv(programs.Loc(p, "uMvp"), 1, GL_FALSE, mvp.Data());
      glUniform1i(programs.Loc(p, "uTex"), 0);
      current = p;
    }
    const unsigned tex = run.atlas != nullptr ? run.atlas->Texture() : run.texture;
    glBindTexture(GL_TEXTURE_2D, tex ? tex : gl.whiteTexture);
    for (const PixelBox& b : boxes) {
      if (!Overlap(run.box, b)) continue;
      glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace

void GlRenderer::Impl::DrawUi() {
  UiSystem* ui = world->FindService<UiSystem>();
  if (ui == nullptr) return;
  std::vector<UiDrawItem> items = ui->DrawList();
  if (!uiCache) uiCache.reset(new gl::UiCache());
  gl::UiCache& cache = *uiCache;
  if (items.empty()) {
    cache.valid = false;
    return;
  }
  const Vec2 size = ui->ScreenSize();
  const float units = std::max(1.0f, size.x), unitsH = std::max(1.0f, size.y);
  const Mat4 mvp = Mat4::Ortho(0, units, 0, unitsH, -1000, 1000);
  const int w = outputW, h = outputH;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  // Every item's quads, in draw order, cut into runs. Plain quads draw in the glyphs' mode from
  // the default font atlas's white block, so panels and their labels share a run.
  gl::FontAtlas& plainAtlas = FontFor(nullptr);
  std::vector<UiRun> runs;
  std::vector<gl::UiCache::Item> drawn(items.size());
  const float toPxX = static_cast<float>(w) / units, toPxY = static_cast<float>(h) / unitsH;
  batch.clear();
  auto use = [&](unsigned texture, BatchMode mode, gl::FontAtlas* atlas) {
    const bool same = !runs.empty() && runs.back().mode == mode && runs.back().atlas == atlas &&
                      (atlas != nullptr || runs.back().texture == texture);
    if (!same) runs.push_back({texture, mode, atlas, batch.size(), 0, {}});
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& it = items[i];
    const size_t first = batch.size();
    const std::shared_ptr<Texture>* picture = nullptr;  // the texture the item reads
    const auto& c = it.corners;
    // Corners may carry any z on a screen-space canvas; the picture is flat.
    Vec3 ll{c[0].x, c[0].y, 0}, ul{c[1].x, c[1].y, 0}, ur{c[2].x, c[2].y, 0}, lr{c[3].x, c[3].y, 0};
    // A rectangle scaled to nothing (a window animating in or out) draws nothing; its text
    // would otherwise wrap into a column of single glyphs.
    if (Vec3::Distance(ll, lr) < 0.5f || Vec3::Distance(ll, ul) < 0.5f) continue;
    ++stats->uiGraphics;
    switch (it.kind) {
      case UiDrawItem::Kind::Image: {
        unsigned tex = whiteTexture;
        Rect uv{0, 0, 1, 1};
        if (it.sprite && it.sprite->texture) {
          tex = TextureId(it.sprite->texture);
          picture = &it.sprite->texture;
          uv = it.sprite->UvRect();
          if (it.preserveAspect && it.sprite->rect.height > 0) {
            // Fit the sprite inside the rectangle, centred.
            float rw = Vec3::Distance(ll, lr), rh = Vec3::Distance(ll, ul);
            float aspect = it.sprite->rect.width / it.sprite->rect.height;
            float fw = rw, fh = rw / aspect;
            if (fh > rh) {
              fh = rh;
              fw = rh * aspect;
            }
            Vec3 centre = (ll + ur) * 0.5f;
            Vec3 ax = (lr - ll).Normalized() * (fw * 0.5f), ay = (ul - ll).Normalized() * (fh * 0.5f);
            ll = centre - ax - ay;
            ul = centre - ax + ay;
            ur = centre + ax + ay;
            lr = centre + ax - ay;
          }
        }
        if (tex == whiteTexture) {
          use(0, BatchMode::Alpha, &plainAtlas);
          uv = plainAtlas.WhiteUv();
        } else {
          use(tex, BatchMode::Texture, nullptr);
        }
        Quad(ll, ul, ur, lr, it.color, uv);
        break;
      }
      case UiDrawItem::Kind::RawImage: {
        use(it.texture ? TextureId(it.texture) : whiteTexture, BatchMode::Texture, nullptr);
        if (it.texture) picture = &it.texture;
        Quad(ll, ul, ur, lr, it.color, it.uvRect);
        break;
      }
      case UiDrawItem::Kind::Text: {
        const Graphic* g = it.graphic.Get();
        if (g == nullptr) break;
        // Run colours arrive final (text or tag colour x canvas renderer, alpha x groups). The
        // layout is the one measurements see (line breaks, best fit), from the atlas's face.
        gl::FontAtlas& atlas = FontFor(it.font);
        use(0, BatchMode::Alpha, &atlas);
        auto glyphs = gl::PlaceGlyphs(atlas, LayOutUiText(it));
        for (const auto& pg : glyphs) {
          float slant = pg.italic ? (pg.max.y - pg.min.y) * 0.2f : 0.0f;
          Rect uv(pg.glyph.u0, pg.glyph.v1, pg.glyph.u1 - pg.glyph.u0, pg.glyph.v0 - pg.glyph.v1);
          for (int pass = 0; pass < (pg.bold ? 2 : 1); ++pass) {
            float dx = static_cast<float>(pass);
            Quad({pg.min.x + dx, pg.min.y, 0}, {pg.min.x + dx + slant, pg.max.y, 0},
                 {pg.max.x + dx + slant, pg.max.y, 0}, {pg.max.x + dx, pg.min.y, 0}, pg.color, uv);
          }
          ++stats->glyphs;
        }
        break;
      }
    }
    const size_t count = batch.size() - first;
    if (count == 0) continue;
    // What the item drew and where: its vertices, its texture (and that texture's pixels).
    UiRun& run = runs.back();
    Hash hash;
    hash.Add(&batch[first], count * sizeof(gl::BatchVertex));
    hash.Add((static_cast<uint64_t>(run.texture) << 8) | static_cast<uint64_t>(run.mode));
    hash.Add(reinterpret_cast<uintptr_t>(run.atlas));
    if (picture != nullptr) hash.Add((*picture)->Version());
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, alpha = 0;
    for (size_t v = first; v < batch.size(); ++v) {
      x0 = std::min(x0, batch[v].x);
      x1 = std::max(x1, batch[v].x);
      y0 = std::min(y0, batch[v].y);
      y1 = std::max(y1, batch[v].y);
      alpha = std::max(alpha, batch[v].a);
    }
    drawn[i].hash = hash.h;
    // A pixel of margin round what the quads touch; an invisible item (a transparent hit
    // area) covers nothing.
    if (alpha > 0.002f)
      drawn[i].box =
          PixelBox{static_cast<int>(std::floor(x0 * toPxX)) - 1, static_cast<int>(std::floor(y0 * toPxY)) - 1,
                   static_cast<int>(std::ceil(x1 * toPxX)) + 1, static_cast<int>(std::ceil(y1 * toPxY)) + 1}
              .Clamped(w, h);
    run.count = batch.size() - run.first;
    run.box = run.box.Empty() ? drawn[i].box : drawn[i].box.Empty() ? run.box : Union(run.box, drawn[i].box);
  }
  std::vector<gl::BatchVertex> vertices;
  vertices.swap(batch);
  if (vertices.empty()) {
    cache.valid = false;
    return;
  }

  // The parts of the cached picture to draw again: where an item changed, was and is now.
  std::vector<PixelBox> dirty;
  const bool target = cache.Resize(w, h, outputFbo);
  if (!target) {
    // No cache target: straight into the picture.
    DrawRuns(*this, runs, vertices, mvp, {PixelBox{0, 0, w, h}});
    return;
  }
  if (!cache.valid || cache.units.x != units || cache.units.y != unitsH || cache.items.size() != drawn.size()) {
    dirty.push_back({0, 0, w, h});
  } else {
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].hash == cache.items[i].hash) continue;
      if (!cache.items[i].box.Empty()) dirty.push_back(cache.items[i].box);
      if (!drawn[i].box.Empty()) dirty.push_back(drawn[i].box);
    }
    Merge(dirty);
  }
  cache.items = std::move(drawn);
  cache.units = {units, unitsH};
  cache.valid = true;
  if (!dirty.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
    glViewport(0, 0, w, h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const PixelBox& b : dirty) {
      glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // The frame's blending (colour by source alpha, alpha added under) leaves the picture's
    // colours multiplied by its alpha: composed with (1, 1 - alpha) it gives what drawing the
    // items straight over the scene gives.
    DrawRuns(*this, runs, vertices, mvp, dirty);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    glViewport(0, 0, w, h);
  }

  // The picture over the scene where any item covers it: 32-pixel tiles, joined along rows.
  constexpr int kTile = 32;
  const int tilesX = (w + kTile - 1) / kTile, tilesY = (h + kTile - 1) / kTile;
  std::vector<uint8_t> covered(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), 0);
  for (const gl::UiCache::Item& it : cache.items) {
    if (it.box.Empty()) continue;
    for (int ty = it.box.y0 / kTile; ty <= (it.box.y1 - 1) / kTile; ++ty)
      for (int tx = it.box.x0 / kTile; tx <= (it.box.x1 - 1) / kTile; ++tx)
        covered[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)] = 1;
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX;) {
      if (!covered[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tilesX && covered[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(end)])
        ++end;
      const float x0 = static_cast<float>(tx * kTile), x1 = std::min(fw, static_cast<float>(end * kTile));
      const float y0 = static_cast<float>(ty * kTile), y1 = std::min(fh, static_cast<float>((ty + 1) * kTile));
      Quad({x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, Color::White(),
           Rect::MinMax(x0 / fw, y0 / fh, x1 / fw, y1 / fh));
      tx = end;
    }
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Flush(cache.color, BatchMode::Premultiplied, Mat4::Ortho(0, fw, 0, fh, -1, 1));
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Impl::DrawOverlay(const std::string& text, int w, int h) {
  gl::FontAtlas& atlas = FontFor(nullptr);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Mat4 mvp = Mat4::Ortho(0, fw, 0, fh, -1, 1);
  int size = std::clamp(h / 48, 11, 28);
  TextRun run{text, Color(1, 1, 0.6f, 1), size, false, false};
  Rect box(8, 0, fw - 16, fh - 8);
  auto glyphs = gl::LayoutText(atlas, {run}, box, gl::HAlign::Left, gl::VAlign::Top, 1, 1, false);
  float right = 0, bottom = fh;
  for (const auto& g : glyphs) {
    right = std::max(right, g.max.x);
    bottom = std::min(bottom, g.min.y);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Quad({0, bottom - 6, 0}, {0, fh, 0}, {right + 8, fh, 0}, {right + 8, bottom - 6, 0}, Color(0, 0, 0, 0.55f));
  Flush(whiteTexture, BatchMode::Texture, mvp);
  for (const auto& g : glyphs) {
    Rect uv(g.glyph.u0, g.glyph.v1, g.glyph.u1 - g.glyph.u0, g.glyph.v0 - g.glyph.v1);
    Quad({g.min.x, g.min.y, 0}, {g.min.x, g.max.y, 0}, {g.max.x, g.max.y, 0}, {g.max.x, g.min.y, 0}, g.color, uv);
  }
  Flush(atlas.Texture(), BatchMode::Alpha, mvp);
}

void GlRenderer::Impl::DrawAdvert(const std::string& placement, float secondsLeft, int w, int h) {
  gl::FontAtlas& atlas = FontFor(nullptr);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Mat4 mvp = Mat4::Ortho(0, fw, 0, fh, -1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Quad({0, 0, 0}, {0, fh, 0}, {fw, fh, 0}, {fw, 0, 0}, Color(0.06f, 0.07f, 0.11f, 0.97f));
  Quad({fw * 0.1f, fh * 0.42f, 0}, {fw * 0.1f, fh * 0.62f, 0}, {fw * 0.9f, fh * 0.62f, 0}, {fw * 0.9f, fh * 0.42f, 0},
       Color(1.0f, 0.63f, 0.2f, 1));
  Flush(whiteTexture, BatchMode::Texture, mvp);
  char left[32];
  std::snprintf(left, sizeof left, "%.0f s", std::max(0.0f, secondsLeft));
  int big = std::clamp(h / 14, 18, 72), small = std::clamp(h / 40, 11, 30);
  std::vector<TextRun> runs{{"ADVERT\n", Color(0.13f, 0.1f, 0.09f, 1), big, true, false},
                            {placement + "  " + left, Color(0.13f, 0.1f, 0.09f, 1), small, false, false}};
  Rect box(fw * 0.1f, fh * 0.42f, fw * 0.8f, fh * 0.2f);
  auto glyphs = gl::LayoutText(atlas, runs, box, gl::HAlign::Center, gl::VAlign::Middle, 1, 1, false);
  std::vector<TextRun> hint{
      {"Space: skip    Enter: watch to the end    click: open", Color(0.72f, 0.77f, 0.92f, 1), small, false, false}};
  auto hintGlyphs = gl::LayoutText(atlas, hint, Rect(0, fh * 0.2f, fw, fh * 0.1f), gl::HAlign::Center,
                                   gl::VAlign::Middle, 1, 1, true);
  glyphs.insert(glyphs.end(), hintGlyphs.begin(), hintGlyphs.end());
  for (const auto& g : glyphs) {
    Rect uv(g.glyph.u0, g.glyph.v1, g.glyph.u1 - g.glyph.u0, g.glyph.v0 - g.glyph.v1);
    Quad({g.min.x, g.min.y, 0}, {g.min.x, g.max.y, 0}, {g.max.x, g.max.y, 0}, {g.max.x, g.min.y, 0}, g.color, uv);
  }
  Flush(atlas.Texture(), BatchMode::Alpha, mvp);
}

void GlRenderer::Impl::DrawBanner(int position, int w, int h) {
  gl::FontAtlas& atlas = FontFor(nullptr);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // A phone banner is 320 x 50 points: here 60 % of the width, 5 % of the height.
  const float bw = fw * 0.6f, bh = std::max(24.0f, fh * 0.05f);
  const int p = position;
  const int column = p == 6 ? 1 : p % 3;         // 0 left, 1 centre, 2 right
  const int row = p == 6 ? 1 : (p < 3 ? 2 : 0);  // 2 top, 1 middle, 0 bottom
  const float x = (fw - bw) * 0.5f * static_cast<float>(column);
  const float y = (fh - bh) * 0.5f * static_cast<float>(row);
  Mat4 mvp = Mat4::Ortho(0, fw, 0, fh, -1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Quad({x, y, 0}, {x, y + bh, 0}, {x + bw, y + bh, 0}, {x + bw, y, 0}, Color(0.93f, 0.94f, 0.97f, 1));
  Quad({x, y + bh - 2, 0}, {x, y + bh, 0}, {x + bw, y + bh, 0}, {x + bw, y + bh - 2, 0}, Color(1.0f, 0.63f, 0.2f, 1));
  Flush(whiteTexture, BatchMode::Texture, mvp);
  const int size = std::clamp(static_cast<int>(bh * 0.45f), 10, 28);
  std::vector<TextRun> runs{{"BANNER ADVERT", Color(0.2f, 0.22f, 0.3f, 1), size, true, false}};
  auto glyphs = gl::LayoutText(atlas, runs, Rect(x, y, bw, bh), gl::HAlign::Center, gl::VAlign::Middle, 1, 1, false);
  for (const auto& g : glyphs) {
    Rect uv(g.glyph.u0, g.glyph.v1, g.glyph.u1 - g.glyph.u0, g.glyph.v0 - g.glyph.v1);
    Quad({g.min.x, g.min.y, 0}, {g.min.x, g.max.y, 0}, {g.max.x, g.max.y, 0}, {g.max.x, g.min.y, 0}, g.color, uv);
  }
  Flush(atlas.Texture(), BatchMode::Alpha, mvp);
}

}  // namespace eng
