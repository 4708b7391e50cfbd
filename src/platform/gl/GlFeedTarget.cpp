// The camera feed at a lower resolution, kept while it does not change: the room is drawn into
// a target of its own at a fraction of the scene target's size, and only when what it shows
// has changed since that view was last drawn (the phone moved, the light changed); the post
// pass scales it up under the virtual content, with the moving grain. The feed's shading then
// runs for a quarter of the pixels (at the default half size), never per MSAA sample and not
// at all while the phone is still. The scene target gets the room's depth, at full size and
// from the room's own triangles, only where something is tested against it.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/RenderSettings.h"

namespace eng {

namespace {

// A colour texture (filtered) and a depth-stencil renderbuffer.
bool MakeFeedTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth) {
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::SampleClamped(true);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The feed's dark background shows only through gaps in the room.
void ClearToFeedBackground() {
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0.08f, 0.08f, 0.09f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Each value within a thousandth of its drawn value (relative; absolute for small ones).
template <size_t N>
bool Close(const float (&now)[N], const float (&drawn)[N]) {
  constexpr float kShare = 1.0f / 1024.0f;
  for (size_t i = 0; i < N; ++i)
    if (std::fabs(now[i] - drawn[i]) > kShare * std::max(std::fabs(drawn[i]), 0.05f)) return false;
  return true;
}

// Two viewports (x, y, width, height) share a pixel.
bool Overlap(const int a[4], const int b[4]) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

}  // namespace

namespace gl {

bool FeedInputs::LooksAsDrawn(const FeedInputs& drawn) const {
  return mesh == drawn.mesh && std::equal(std::begin(mvp), std::end(mvp), std::begin(drawn.mvp)) &&
         std::equal(std::begin(viewport), std::end(viewport), std::begin(drawn.viewport)) &&
         vignette == drawn.vignette && Close(ambient, drawn.ambient) && Close(lightDirs, drawn.lightDirs) &&
         Close(lightColours, drawn.lightColours) && Close(exposure, drawn.exposure);
}

}  // namespace gl

void GlRenderer::Impl::DeleteFeedTextures() {
  if (feedFbo) glDeleteFramebuffers(1, &feedFbo);
  if (feedColor) glDeleteTextures(1, &feedColor);
  if (feedDepth) glDeleteRenderbuffers(1, &feedDepth);
  feedFbo = feedColor = feedDepth = 0;
  feedW = feedH = 0;
  feedDrawn.clear();
}

void GlRenderer::Impl::DestroyFeedTarget() { DeleteFeedTextures(); }

void GlRenderer::Impl::DrawFeedView(Camera& camera, int x, int y, int w, int h) {
  GLint sceneFbo = 0;  // before a new feed target is bound to be made
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &sceneFbo);
  ++stats->feedFrames;
  gl::FeedGpu* gpu = nullptr;
  gl::FeedInputs in;
  if (!PrepareFeed(gpu, in)) {
    ClearToFeedBackground();
    return;
  }
  // The feed target spans the whole scene target at the feed's scale; each view draws into its
  // own part of it.
  const float scale = std::clamp(RenderSettings::Of(*world).feedResolutionScale, 0.1f, 1.0f);
  const int fw = std::max(1, static_cast<int>(std::lround(static_cast<float>(targetW) * scale)));
  const int fh = std::max(1, static_cast<int>(std::lround(static_cast<float>(targetH) * scale)));
  bool own = feedFbo != 0 && fw == feedW && fh == feedH;
  if (!own) {
    DeleteFeedTextures();
    own = MakeFeedTarget(fw, fh, feedFbo, feedColor, feedDepth);
    if (own) {
      feedW = fw;
      feedH = fh;
    } else {
      Log::Warning("GL: no target for the camera feed; drawing it into the scene");
      DeleteFeedTextures();
    }
  }
  if (!own) {
    // Straight into the scene's viewport, opaque: the post pass has no feed to put under it.
    ClearToFeedBackground();
    DrawCameraFeed(*gpu, in);
  } else {
    const int fx = static_cast<int>(std::lround(static_cast<float>(x) * scale));
    const int fy = static_cast<int>(std::lround(static_cast<float>(y) * scale));
    const int vw = std::max(1, std::min(fw - fx, static_cast<int>(std::lround(static_cast<float>(w) * scale))));
    const int vh = std::max(1, std::min(fh - fy, static_cast<int>(std::lround(static_cast<float>(h) * scale))));
    glViewport(fx, fy, vw, vh);
    in.viewport[0] = fx, in.viewport[1] = fy, in.viewport[2] = vw, in.viewport[3] = vh;
    const size_t view = static_cast<size_t>(feedViews++);
    if (feedDrawn.size() <= view) feedDrawn.resize(view + 1);
    // The room's inputs of the view as it was last drawn: the same picture is there already.
    if (!in.LooksAsDrawn(feedDrawn[view])) {
      glBindFramebuffer(GL_FRAMEBUFFER, feedFbo);
      glScissor(fx, fy, vw, vh);
      ClearToFeedBackground();
      DrawCameraFeed(*gpu, in);
      feedDrawn[view] = in;
      // Another view whose part this one drew over is drawn again when its turn comes.
      for (size_t other = 0; other < feedDrawn.size(); ++other)
        if (other != view && Overlap(feedDrawn[other].viewport, in.viewport)) feedDrawn[other] = gl::FeedInputs{};
    }
    // The scene's viewport: transparent for the virtual content, which the post pass puts
    // over the feed.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(sceneFbo));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // What the phone has detected lies on the room's surfaces: drawn against the room's depth,
  // so the table hides the part of the floor's plane behind it, occlusion on or off. The
  // room's depth stays for the virtual content only while it is to hide what lies behind the
  // room's surfaces (occlusion, or the room as a plain 3-D scene).
  const bool hides = RoomDepthHidesContent(camera);
  const bool trackables = HasArTrackables(camera);
  if (own && (hides || trackables)) DrawRoomDepth(*gpu, in);
  if (trackables) DrawArTrackables(camera);
  if (!hides && (trackables || !own)) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace eng
