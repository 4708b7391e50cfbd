// The post-processing pass and the output target. The scene is drawn at the render scale (with
// MSAA, resolved); this pass puts it on the output target at the window's size - colour grading,
// vignette and bloom of the main camera's volume on the way - and the UI is drawn on the output
// after it, at full size and untouched by the effects. Nothing on the output is depth-tested,
// so its depth is never cleared.
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/PostProcessing.h"

namespace eng {

namespace {

// Bloom's taps are compiled in only for the bloom variant: a software rasteriser runs a loop
// behind a uniform switch for every pixel, on or off.
const char* kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;          // one scene pixel in uv
uniform int uGrade;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform int uVignette;
uniform float uVigIntensity;
uniform float uVigSmooth;
uniform vec3 uVigColor;
uniform float uBloomThreshold;
uniform float uBloomIntensity;
out vec4 fragColor;

vec3 Bright(vec2 uv) {
  vec3 c = texture(uScene, uv).rgb;
  float m = max(c.r, max(c.g, c.b));
  return c * smoothstep(uBloomThreshold, 1.0, m);
}

void main() {
  vec3 c = texture(uScene, vUv).rgb;
#ifdef BLOOM
  // Eight taps on a ring: a soft glow around bright pixels, cheap enough for one pass.
  vec3 glow = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.7853982;
    glow += Bright(vUv + vec2(cos(a), sin(a)) * uTexel * 5.0);
  }
  c += glow / 8.0 * uBloomIntensity;
#endif
  if (uGrade == 1) {
    c *= exp2(uExposure) * uFilter;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
  }
  c = clamp(c, 0.0, 1.0);
  if (uVignette == 1) {
    float r = length(vUv - 0.5) * 1.4142136;  // 0 centre .. 1 corner
    float v = smoothstep(1.0 - clamp(uVigSmooth, 0.01, 1.0), 1.0, r) * clamp(uVigIntensity, 0.0, 1.0);
    c = mix(c, uVigColor, v);
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

namespace gl {

bool MakeTextureTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth) {
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  DeleteTextureTarget(fbo, color, depth);
  return false;
}

void DeleteTextureTarget(unsigned& fbo, unsigned& color, unsigned& depth) {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
}

}  // namespace gl

void GlRenderer::Impl::DestroyOutput() {
  gl::DeleteTextureTarget(outputFbo, outputColor, outputDepth);
  if (postProgram) glDeleteProgram(postProgram);
  if (postBloomProgram) glDeleteProgram(postBloomProgram);
  if (postVao) glDeleteVertexArrays(1, &postVao);
  postProgram = postBloomProgram = postVao = 0;
  outputW = outputH = 0;
}

bool GlRenderer::Impl::CreateOutput(int w, int h) {
  if (postVao == 0) {
    const std::string plain = std::string("#version 330 core\n") + kPostFragment;
    const std::string bloom = std::string("#version 330 core\n#define BLOOM 1\n") + kPostFragment;
    postProgram = gl::Link(gl::kViewTriangleVertex, plain.c_str(), "post");
    postBloomProgram = gl::Link(gl::kViewTriangleVertex, bloom.c_str(), "post bloom");
    glGenVertexArrays(1, &postVao);
  }
  if (w == outputW && h == outputH && outputFbo != 0) return true;
  gl::DeleteTextureTarget(outputFbo, outputColor, outputDepth);
  outputW = outputH = 0;
  if (!gl::MakeTextureTarget(w, h, outputFbo, outputColor, outputDepth)) {
    Log::Error("GL: output target incomplete");
    return false;
  }
  outputW = w;
  outputH = h;
  return true;
}

int GlRenderer::Impl::PostProcess(const PostProcessProfile* profile) {
  glDisable(GL_SCISSOR_TEST);
  const unsigned p = profile && profile->bloom.enabled ? postBloomProgram : postProgram;
  if (profile == nullptr || p == 0) {
    // No effects: the scaled copy alone.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFbo);
    glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, outputW, outputH, GL_COLOR_BUFFER_BIT,
                      targetW == outputW && targetH == outputH ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    return 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
  glViewport(0, 0, outputW, outputH);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(p);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resolveColor);
  glUniform1i(programs.Loc(p, "uScene"), 0);
  glUniform2f(programs.Loc(p, "uTexel"), 1.0f / static_cast<float>(std::max(1, targetW)),
              1.0f / static_cast<float>(std::max(1, targetH)));
  const ColorGrading& g = profile->colorGrading;
  glUniform1i(programs.Loc(p, "uGrade"), g.enabled ? 1 : 0);
  glUniform1f(programs.Loc(p, "uExposure"), g.exposure);
  glUniform1f(programs.Loc(p, "uContrast"), g.contrast);
  glUniform1f(programs.Loc(p, "uSaturation"), g.saturation);
  glUniform3f(programs.Loc(p, "uFilter"), g.colorFilter.r, g.colorFilter.g, g.colorFilter.b);
  const Vignette& v = profile->vignette;
  glUniform1i(programs.Loc(p, "uVignette"), v.enabled ? 1 : 0);
  glUniform1f(programs.Loc(p, "uVigIntensity"), v.intensity);
  glUniform1f(programs.Loc(p, "uVigSmooth"), v.smoothness);
  glUniform3f(programs.Loc(p, "uVigColor"), v.color.r, v.color.g, v.color.b);
  const Bloom& b = profile->bloom;
  glUniform1f(programs.Loc(p, "uBloomThreshold"), b.threshold);
  glUniform1f(programs.Loc(p, "uBloomIntensity"), b.intensity);
  glBindVertexArray(postVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_BLEND);
  return (g.enabled ? 1 : 0) + (v.enabled ? 1 : 0) + (b.enabled ? 1 : 0);
}

}  // namespace eng
