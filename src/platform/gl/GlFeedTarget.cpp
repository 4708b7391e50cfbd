// The camera feed at a lower resolution: the room is drawn into a target of its own at a
// fraction of the view and scaled up into the scene target by one full-view triangle that
// writes the filtered colour and the nearest depth. The feed's shading then runs for a
// quarter of the pixels (at the default half size) and never per MSAA sample; the scene keeps
// the room's depth for the planes and for occlusion.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/RenderSettings.h"

namespace eng {

namespace {

const char* kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uColor, vUv).rgb, 1.0);
  gl_FragDepth = texture(uDepth, vUv).r;
}
)";

// A colour texture (filtered) and a depth-stencil texture (read to the nearest texel).
bool MakeFeedTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth) {
  auto texture = [&](unsigned& name, GLint format, GLenum layout, GLenum type, GLint filter) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  texture(color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  texture(depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_NEAREST);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

void GlRenderer::Impl::DeleteFeedTextures() {
  if (feedFbo) glDeleteFramebuffers(1, &feedFbo);
  if (feedColor) glDeleteTextures(1, &feedColor);
  if (feedDepth) glDeleteTextures(1, &feedDepth);
  feedFbo = feedColor = feedDepth = 0;
  feedW = feedH = 0;
}

void GlRenderer::Impl::DestroyFeedTarget() {
  DeleteFeedTextures();
  if (feedUpscaleProgram) glDeleteProgram(feedUpscaleProgram);
  if (feedVao) glDeleteVertexArrays(1, &feedVao);
  feedUpscaleProgram = feedVao = 0;
}

void GlRenderer::Impl::DrawFeedView(Camera& camera, int x, int y, int w, int h) {
  GLint sceneFbo = 0;  // before a new feed target is bound to be made
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &sceneFbo);
  const float scale = std::clamp(RenderSettings::Of(*world).feedResolutionScale, 0.1f, 1.0f);
  const int fw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int fh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  bool scaled = scale < 1.0f && !feedUpscaleFailed;
  if (scaled && feedUpscaleProgram == 0) {
    feedUpscaleProgram = gl::Link(gl::kViewTriangleVertex, kUpscaleFragment, "feed upscale");  // logged when it fails
    feedUpscaleFailed = feedUpscaleProgram == 0;
    scaled = !feedUpscaleFailed;
    glGenVertexArrays(1, &feedVao);  // no attributes: the triangle comes from the vertex id
  }
  if (scaled && (fw != feedW || fh != feedH || feedFbo == 0)) {
    DeleteFeedTextures();
    if (MakeFeedTarget(fw, fh, feedFbo, feedColor, feedDepth)) {
      feedW = fw;
      feedH = fh;
    } else {
      Log::Warning("GL: no target for the camera feed; drawing it at full size");
      DeleteFeedTextures();
      scaled = false;
    }
  }
  // The feed's dark background shows only through gaps in the room.
  auto clear = [] {
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.08f, 0.08f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  };
  if (!scaled) {
    clear();
    DrawCameraFeed(camera);
  } else {
    // The scene's viewport is not cleared: the scaled-up feed writes every pixel of it.
    glBindFramebuffer(GL_FRAMEBUFFER, feedFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fw, fh);
    clear();
    DrawCameraFeed(camera);
    // Up into the camera's viewport of the scene target: colour and depth, every pixel.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(sceneFbo));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);  // depth is written only with the test on
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    const unsigned p = feedUpscaleProgram;
    glUseProgram(p);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, feedDepth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, feedColor);
    glUniform1i(programs.Loc(p, "uColor"), 0);
    glUniform1i(programs.Loc(p, "uDepth"), 1);
    glBindVertexArray(feedVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
  }
  // What the phone has detected lies on the room's surfaces: drawn against the room's depth,
  // so the table hides the part of the floor's plane behind it, occlusion on or off.
  DrawArTrackables(camera);
  // The room's depth stays for the virtual content only while it is to hide what lies behind
  // the room's surfaces (occlusion, or the room as a plain 3-D scene).
  if (!RoomDepthHidesContent(camera)) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace eng
