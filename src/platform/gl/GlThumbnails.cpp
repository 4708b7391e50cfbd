// Pictures of objects into textures (platform/render/Thumbnails.h), drawn at the start of a
// frame with the lit program: at twice the size, then averaged down (the edges come out
// smooth without a multisampled target), read back into the request's texture.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/Thumbnails.h"

namespace eng {

namespace {

constexpr int kSupersample = 2;

// Averages s x s blocks of GL's bottom-up RGBA rows into top-down rows, weighting colour by
// alpha so that the transparent background does not darken the edges.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& gl, int w, int h, int s) {
  const int ow = w / s, oh = h / s;
  std::vector<uint8_t> out(static_cast<size_t>(ow) * static_cast<size_t>(oh) * 4);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx) {
          const uint8_t* p =
              &gl[(static_cast<size_t>(y * s + dy) * static_cast<size_t>(w) + static_cast<size_t>(x * s + dx)) * 4];
          const float pa = p[3] / 255.0f;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      uint8_t* o = &out[(static_cast<size_t>(oh - 1 - y) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * 4];
      if (a > 0) {
        o[0] = static_cast<uint8_t>(std::clamp(r / a + 0.5f, 0.0f, 255.0f));
        o[1] = static_cast<uint8_t>(std::clamp(g / a + 0.5f, 0.0f, 255.0f));
        o[2] = static_cast<uint8_t>(std::clamp(b / a + 0.5f, 0.0f, 255.0f));
      }
      o[3] = static_cast<uint8_t>(std::clamp(a / static_cast<float>(s * s) * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  return out;
}

}  // namespace

void GlRenderer::Impl::RenderThumbnails() {
  Thumbnails* thumbnails = world->FindService<Thumbnails>();
  if (thumbnails == nullptr || thumbnails->PendingCount() == 0) return;
  for (const ThumbnailRequest& r : thumbnails->TakePending()) {
    Texture& target = *r.target;
    const int w = target.Width() * kSupersample, h = target.Height() * kSupersample;
    unsigned fbo = 0, color = 0, depth = 0;
    if (!gl::MakeTextureTarget(w, h, fbo, color, depth)) {
      Log::Warning("GL: no target for the picture '" + target.name + "'; it stays empty");
      continue;
    }
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const ThumbnailRequest::Framing f = r.Frame();
    const Mat4 viewProj = f.projection * f.view;
    const Vec3 sun = r.lightDirection.SqrMagnitude() > 1e-8f ? r.lightDirection.Normalized() : Vec3{0, -1, 0};
    // Flat ambient and the one light, no fog: the lit program's variant for lit or unlit
    // materials, its picture's uniforms set whenever the program changes.
    unsigned current = 0;
    auto use = [&](bool lit) {
      const unsigned p = programs.Lit({0, 0, lit, false});
      if (p == 0 || p == current) return p;
      current = p;
      glUseProgram(p);
      glUniformMatrix4fv(programs.Loc(p, "uViewProj"), 1, GL_FALSE, viewProj.Data());
      glUniform3f(programs.Loc(p, "uCamPos"), f.position.x, f.position.y, f.position.z);
      glUniform3f(programs.Loc(p, "uAmbSky"), r.ambient.r, r.ambient.g, r.ambient.b);
      glUniform1i(programs.Loc(p, "uTex"), 0);
      glUniform3f(programs.Loc(p, "uSunDir"), sun.x, sun.y, sun.z);
      glUniform3f(programs.Loc(p, "uSunColor"), r.lightColor.r, r.lightColor.g, r.lightColor.b);
      return p;
    };

    // Opaque items first without blending (their alpha is the picture's coverage), then the
    // transparent ones blended over them.
    for (int pass = 0; pass < 2; ++pass) {
      const bool transparent = pass == 1;
      if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
      }
      for (const ThumbnailItem& it : r.items) {
        const Material fallback;
        const Material& mat = it.material ? *it.material : fallback;
        if (mat.IsTransparent() != transparent || !it.mesh) continue;
        const unsigned p = use(mat.lit);
        if (p == 0) continue;
        Mat4 inv = it.model.Inverse();
        float nm[9];
        for (int c = 0; c < 3; ++c)
          for (int rr = 0; rr < 3; ++rr) nm[c * 3 + rr] = inv.At(c, rr);
        glUniformMatrix4fv(programs.Loc(p, "uModel"), 1, GL_FALSE, it.model.Data());
        glUniformMatrix3fv(programs.Loc(p, "uNormalMat"), 1, GL_FALSE, nm);
        glUniform4f(programs.Loc(p, "uUvST"), mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                    mat.mainTextureOffset.y);
        glUniform4f(programs.Loc(p, "uColor"), mat.color.r, mat.color.g, mat.color.b, transparent ? mat.color.a : 1.0f);
        glUniform3f(programs.Loc(p, "uEmission"), mat.emissionColor.r, mat.emissionColor.g, mat.emissionColor.b);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(mat.mainTexture));
        int count = 0;
        glBindVertexArray(MeshVao(it.mesh, count));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteTextureTarget(fbo, color, depth);
    target.SetPixels(Downsample(pixels, w, h, kSupersample));
  }
}

}  // namespace eng
