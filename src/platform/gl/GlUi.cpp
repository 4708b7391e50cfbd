// The UI canvases (from the UI system's draw list) and the developer overlay.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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

void GlRenderer::Impl::DrawUi() {
  UiSystem* ui = world->FindService<UiSystem>();
  if (ui == nullptr) return;
  std::vector<UiDrawItem> items = ui->DrawList();
  if (items.empty()) return;
  Vec2 size = ui->ScreenSize();
  Mat4 mvp = Mat4::Ortho(0, std::max(1.0f, size.x), 0, std::max(1.0f, size.y), -1000, 1000);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  // Consecutive items that draw with the same texture and mode go in one batch (the draw order
  // is kept). Plain quads draw in the glyphs' mode from the default font atlas's white block,
  // so panels and their labels share a batch.
  gl::FontAtlas& plainAtlas = FontFor(nullptr);
  unsigned batchTexture = 0;
  BatchMode batchMode = BatchMode::Texture;
  gl::FontAtlas* batchAtlas = nullptr;  // the batch reads this atlas: its new glyphs go up first
  auto flush = [&] {
    if (batch.empty()) return;
    Flush(batchAtlas != nullptr ? batchAtlas->Texture() : batchTexture, batchMode, mvp);
  };
  // A texture, or an atlas (texture 0: its glyphs are uploaded when the batch is drawn).
  auto use = [&](unsigned texture, BatchMode mode, gl::FontAtlas* atlas) {
    const bool same = mode == batchMode && atlas == batchAtlas && (atlas != nullptr || texture == batchTexture);
    if (!same) flush();
    batchTexture = texture;
    batchMode = mode;
    batchAtlas = atlas;
  };

  for (const UiDrawItem& it : items) {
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
          uv = it.sprite->UvRect();
          if (it.preserveAspect && it.sprite->rect.height > 0) {
            // Fit the sprite inside the rectangle, centred.
            float rw = Vec3::Distance(ll, lr), rh = Vec3::Distance(ll, ul);
            float aspect = it.sprite->rect.width / it.sprite->rect.height;
            float w = rw, h = rw / aspect;
            if (h > rh) {
              h = rh;
              w = rh * aspect;
            }
            Vec3 centre = (ll + ur) * 0.5f;
            Vec3 ax = (lr - ll).Normalized() * (w * 0.5f), ay = (ul - ll).Normalized() * (h * 0.5f);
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
  }
  flush();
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
