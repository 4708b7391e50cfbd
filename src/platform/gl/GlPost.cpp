// The post-processing pass and the output target. The scene is drawn at the render scale (with
// MSAA); this pass puts it on the output target at the window's size - resolved on the way
// (sample by sample when the sizes match, else after a resolving blit), over the camera feed
// where the frame drew one, with colour grading, vignette and bloom of the main camera's
// volume - in one full-screen draw. The UI is drawn on the output after it, at full size and
// untouched by the effects. Nothing on the output is depth-tested, so its depth is never
// cleared.
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/PostProcessing.h"

namespace eng {

namespace {

// One program per variant (PostVariant): what a software rasteriser would otherwise run behind
// a uniform switch for every pixel, on or off, is compiled in or left out.
//   SAMPLES  0: the scene is a plain texture, filtered to the output's size; 1: a plain texture
//            at the output's size; N: a multisampled texture of N samples at the output's size,
//            averaged per pixel
//   FEED     the scene's colour is premultiplied by its coverage and goes over the camera feed
//            (scaled up, filtered) with the camera's moving grain
//   GRADE, VIGNETTE, BLOOM: the profile's effects
const char* kPostFragment = R"(
in vec2 vUv;
#if SAMPLES > 1
uniform sampler2DMS uScene;
#else
uniform sampler2D uScene;
#endif
uniform vec2 uSceneSize;      // scene pixels
#if FEED
uniform sampler2D uFeed;
uniform ivec2 uGrainShift;    // this frame's offset of the grain, in pixels
uniform float uGrain;
#endif
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uFilter;
uniform float uVigIntensity;
uniform float uVigSmooth;
uniform vec3 uVigColor;
uniform float uBloomThreshold;
uniform float uBloomIntensity;
out vec4 fragColor;

#if FEED
// A pixel's grain, -0.5 .. 0.5: a hash of its position (cheaper than a texture of noise for a
// software rasteriser).
float Grain(ivec2 q) {
  uint h = uint(q.x) * 1597334677u ^ uint(q.y) * 3812015801u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h >> 24) / 255.0 - 0.5;
}
#endif

// The scene over the feed at uv, without the grain (bloom's taps).
vec3 Picture(vec2 uv) {
#if SAMPLES > 0
  vec4 s = texelFetch(uScene, clamp(ivec2(uv * uSceneSize), ivec2(0), ivec2(uSceneSize) - 1), 0);
#else
  vec4 s = texture(uScene, uv);
#endif
#if FEED
  return s.rgb + texture(uFeed, uv).rgb * (1.0 - s.a);
#else
  return s.rgb;
#endif
}

vec3 Bright(vec2 uv) {
  vec3 c = Picture(uv);
  float m = max(c.r, max(c.g, c.b));
  return c * smoothstep(uBloomThreshold, 1.0, m);
}

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
#if SAMPLES > 1
  vec4 s = texelFetch(uScene, p, 0);
  for (int i = 1; i < SAMPLES; ++i) s += texelFetch(uScene, p, i);
  s /= float(SAMPLES);
#elif SAMPLES == 1
  vec4 s = texelFetch(uScene, p, 0);
#else
  vec4 s = texture(uScene, vUv);
#endif
#if FEED
  // Sensor noise on the filmed picture: stronger in the shadows, as a small sensor's is.
  vec3 f = texture(uFeed, vUv).rgb;
  f = clamp(f + Grain(p + uGrainShift) * uGrain * max(1.4 - dot(f, vec3(0.3, 0.5, 0.2)), 0.3), 0.0, 1.0);
  vec3 c = s.rgb + f * (1.0 - s.a);
#else
  vec3 c = s.rgb;
#endif
#if BLOOM
  // Eight taps on a ring: a soft glow around bright pixels, cheap enough for one pass.
  vec3 glow = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.7853982;
    glow += Bright(vUv + vec2(cos(a), sin(a)) / uSceneSize * 5.0);
  }
  c += glow / 8.0 * uBloomIntensity;
#endif
#if GRADE
  c *= exp2(uExposure) * uFilter;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(l), c, uSaturation);
  c = (c - 0.5) * uContrast + 0.5;
#endif
  c = clamp(c, 0.0, 1.0);
#if VIGNETTE
  float r = length(vUv - 0.5) * 1.4142136;  // 0 centre .. 1 corner
  float v = smoothstep(1.0 - clamp(uVigSmooth, 0.01, 1.0), 1.0, r) * clamp(uVigIntensity, 0.0, 1.0);
  c = mix(c, uVigColor, v);
#endif
  fragColor = vec4(c, 1.0);
}
)";

// The variant's number: samples read (0, 2, 4, 8) in the low byte, then one bit per part.
constexpr int kFeedBit = 1 << 8, kGradeBit = 1 << 9, kVignetteBit = 1 << 10, kBloomBit = 1 << 11;

}  // namespace

namespace gl {

bool MakeTextureTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth, bool withDepth) {
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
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
  gl::DeleteTextureTarget(ownOutputFbo, outputColor, outputDepth);
  outputFbo = 0;
  hasPicture = false;
  for (auto& [variant, program] : postPrograms)
    if (program) glDeleteProgram(program);
  postPrograms.clear();
  if (postVao) glDeleteVertexArrays(1, &postVao);
  postVao = 0;
  outputW = outputH = 0;
}

bool GlRenderer::Impl::CreateOutput(int w, int h, bool intoWindow) {
  if (postVao == 0) glGenVertexArrays(1, &postVao);  // no attributes: the triangle comes from the vertex id
  outputInWindow = intoWindow;
  presented = false;
  if (intoWindow) {
    outputFbo = 0;
    outputW = w;
    outputH = h;
    return true;
  }
  if (ownOutputFbo == 0 || w != ownW || h != ownH) {
    gl::DeleteTextureTarget(ownOutputFbo, outputColor, outputDepth);
    ownW = ownH = 0;
    // No depth: nothing on the output is depth-tested.
    if (!gl::MakeTextureTarget(w, h, ownOutputFbo, outputColor, outputDepth, false)) {
      Log::Error("GL: output target incomplete");
      outputFbo = 0;
      hasPicture = false;
      return false;
    }
    ownW = w;
    ownH = h;
  }
  outputFbo = ownOutputFbo;
  outputW = w;
  outputH = h;
  return true;
}

unsigned GlRenderer::Impl::PostProgram(int variant) {
  auto it = postPrograms.find(variant);
  if (it != postPrograms.end()) return it->second;
  auto define = [&](const char* name, int value) {
    return "#define " + std::string(name) + " " + std::to_string(value) + "\n";
  };
  const std::string source = "#version 330 core\n" + define("SAMPLES", variant & 0xFF) +
                             define("FEED", (variant & kFeedBit) != 0) + define("GRADE", (variant & kGradeBit) != 0) +
                             define("VIGNETTE", (variant & kVignetteBit) != 0) +
                             define("BLOOM", (variant & kBloomBit) != 0) + kPostFragment;
  const unsigned p = gl::Link(gl::kViewTriangleVertex, source.c_str(), "post");  // logged when it fails
  postPrograms[variant] = p;
  return p;
}

int GlRenderer::Impl::PostProcess(const PostProcessProfile* profile) {
  glDisable(GL_SCISSOR_TEST);
  const bool overFeed = feedViews > 0 && feedFbo != 0;
  const bool grade = profile && profile->colorGrading.enabled;
  const bool vignette = profile && profile->vignette.enabled;
  const bool bloom = profile && profile->bloom.enabled;
  // The scene target at the output's size is read pixel by pixel (and sample by sample).
  const bool sameSize = targetW == outputW && targetH == outputH;
  const bool direct = msaaFbo != 0 && sameSize;
  if (!overFeed && !grade && !vignette && !bloom) {
    // Nothing to add: a copy (resolving, scaled as needed).
    BeginPass(RenderPass::Resolve);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo ? msaaFbo : resolveFbo);
    // A multisampled picture is resolved at its own size, and into a target of its own format
    // (the window's may differ).
    if (msaaFbo && (!direct || outputInWindow)) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
      glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, targetW, targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    }
    BeginPass(RenderPass::Post);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFbo);
    glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, outputW, outputH, GL_COLOR_BUFFER_BIT,
                      targetW == outputW && targetH == outputH ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    return 0;
  }
  if (msaaFbo && !direct) {
    BeginPass(RenderPass::Resolve);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, targetW, targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  BeginPass(RenderPass::Post);
  const int variant = (sameSize ? (msaaFbo ? targetSamples : 1) : 0) | (overFeed ? kFeedBit : 0) |
                      (grade ? kGradeBit : 0) | (vignette ? kVignetteBit : 0) | (bloom ? kBloomBit : 0);
  const unsigned p = PostProgram(variant);
  glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
  glViewport(0, 0, outputW, outputH);
  if (p == 0) {  // logged when it failed to build: the scene alone, as it is
    if (direct) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
      glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, targetW, targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFbo);
    glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, outputW, outputH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    return 0;
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(p);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(direct ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, direct ? msaaColor : resolveColor);
  glUniform1i(programs.Loc(p, "uScene"), 0);
  glUniform2f(programs.Loc(p, "uSceneSize"), static_cast<float>(std::max(1, targetW)),
              static_cast<float>(std::max(1, targetH)));
  if (overFeed) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, feedColor);
    glUniform1i(programs.Loc(p, "uFeed"), 1);
    glUniform2i(programs.Loc(p, "uGrainShift"), feedShiftX, feedShiftY);
    glUniform1f(programs.Loc(p, "uGrain"), feedGrain);
  }
  if (grade) {
    const ColorGrading& g = profile->colorGrading;
    glUniform1f(programs.Loc(p, "uExposure"), g.exposure);
    glUniform1f(programs.Loc(p, "uContrast"), g.contrast);
    glUniform1f(programs.Loc(p, "uSaturation"), g.saturation);
    glUniform3f(programs.Loc(p, "uFilter"), g.colorFilter.r, g.colorFilter.g, g.colorFilter.b);
  }
  if (vignette) {
    const Vignette& v = profile->vignette;
    glUniform1f(programs.Loc(p, "uVigIntensity"), v.intensity);
    glUniform1f(programs.Loc(p, "uVigSmooth"), v.smoothness);
    glUniform3f(programs.Loc(p, "uVigColor"), v.color.r, v.color.g, v.color.b);
  }
  if (bloom) {
    const Bloom& b = profile->bloom;
    glUniform1f(programs.Loc(p, "uBloomThreshold"), b.threshold);
    glUniform1f(programs.Loc(p, "uBloomIntensity"), b.intensity);
  }
  glBindVertexArray(postVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  if (overFeed) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(direct ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, 0);
  glEnable(GL_BLEND);
  return (grade ? 1 : 0) + (vignette ? 1 : 0) + (bloom ? 1 : 0);
}

}  // namespace eng
