#pragma once
// The OpenGL 3.3 core renderer. It draws one world frame into its own offscreen target and
// shows it in the current default framebuffer (when asked), so the window and the headless
// screenshot path render exactly the same picture.
//
// Order of one frame:
//   the waiting picture requests of the world's Thumbnails (each into its own texture, once)
//   the target is cleared to black unless the first camera clears all of it itself
//   for each enabled camera, by depth (Camera::AllCameras):
//     clear by the camera's clear flags (Skybox clears to a plain sky blue); a camera showing
//     the feed clears to transparent black instead: the post pass puts the picture over the feed
//     the camera feed, when the camera shows it: the AR platform's room seen from this camera
//       (surfaces lit by the room's lights at room time, placed by the main rig) in a target of
//       its own at the render settings' feedResolutionScale of the view, drawn again only when
//       the view or the light changed; the room's depth at full size where something is tested
//       against it (the AR planes and feature points, drawn with it, and, while the room is to
//       hide virtual content - occlusion - the scene): otherwise the feed is behind everything
//       and not part of the game's layers
//     opaque mesh renderers on the camera's culling mask: colour x texture, lit by the sun
//       (the render settings' sun, else the brightest directional light), up to four point
//       and spot lights and the ambient light; emission; fog
//     blob shadows under shadow casters, sized from where each meets the ground
//       (ShadowFootprint), on the highest receiving renderer or detected horizontal AR plane
//       below each (when the sun casts shadows and the quality settings allow shadows)
//     AR planes (translucent fill and outline; tracked ones amber, limited ones faint white)
//       and feature points (dots), when their objects are active and on the culling mask;
//       line and point renderers
//     transparent renderers back to front, particles, 3-D text
//   (the cameras draw at width x height times the render scale, with the MSAA samples)
//   the post-processing pass, one full-screen draw: the scene picture resolved, scaled to
//   width x height, over the camera feed (scaled up, with the camera's moving grain) and
//   through the main camera's PostProcessVolume (colour grading, vignette - then the feed's own
//   vignette is left out - and bloom); a plain copy when there is nothing of these
//   the UI canvases, in sorting order, over the whole screen, at width x height
//   the developer overlay text (top left), when set
// Without any camera the picture is cleared to black and only the UI is drawn.
//
// Every frame counts its GL calls (draws, clears, blits, state changes, uniform and data
// uploads) into Stats(); with timePasses set it also measures the wall time of each pass.
//
// Needs a current OpenGL 3.3 core context on the calling thread for every call, including
// destruction.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;

// The passes of a frame, in the order they run (a pass of several cameras adds up).
enum class RenderPass : int {
  Clear,        // the target and each camera's clear
  Feed,         // the camera feed, the room's depth, the AR planes and feature points
  Opaque,       // opaque mesh renderers
  Shadows,      // blob shadows
  Trackables,   // AR planes, feature points, line and point renderers
  Transparent,  // transparent renderers, particles, 3-D text
  Resolve,      // the multisampled picture resolved by a copy (when the post pass cannot)
  Post,         // the post-processing pass to the output size (resolving, over the feed)
  Ui,           // canvases, banner, advert, overlay
  Present,      // the copy to the window (Present)
  Count
};
inline constexpr int kRenderPassCount = static_cast<int>(RenderPass::Count);
const char* RenderPassName(RenderPass pass);

struct RenderStats {
  int cameras = 0;
  int drawnRenderers = 0;
  int shadows = 0;
  int particles = 0;
  int uiGraphics = 0;
  int glyphs = 0;
  int planes = 0;
  int featurePoints = 0;
  int feedFrames = 0;   // views showing the camera feed
  int feedDraws = 0;    // of them, views whose room was drawn again (the rest kept their picture)
  int postEffects = 0;  // effects of the post-processing pass applied (grading, vignette, bloom)
  // GL calls of the frame (Render and the Present after it).
  int drawCalls = 0;     // glDraw*
  int clears = 0;        // glClear
  int blits = 0;         // framebuffer blits (resolve, scaled copies, Present)
  int stateChanges = 0;  // program, texture, vertex array, buffer, framebuffer binds; switches; viewport
  int uniformCalls = 0;  // glUniform*
  int uploads = 0;       // vertex and pixel data sent (streamed batches, textures)
  // Wall milliseconds per pass and of the whole frame, only while timePasses is set (zero
  // otherwise): each pass then ends with a wait until the GL has finished it, which costs the
  // overlap of CPU and GL work a frame has otherwise.
  std::array<double, kRenderPassCount> passMs{};
  double frameMs = 0;
  double PassMs(RenderPass p) const { return passMs[static_cast<size_t>(p)]; }
};

// The figures of a frame in a few lines (the developer overlay, the benchmarks' logs).
std::string FormatRenderStats(const RenderStats& stats);

class GlRenderer {
 public:
  // nullptr (and error set) when the context is missing or older than 3.3.
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Renders the world into the offscreen target at width x height pixels: the scene at the
  // quality settings' render scale with their MSAA samples, scaled up by the post-processing
  // pass; the UI at the full size. When the default framebuffer (the window's) is given and is
  // width x height too, the post pass and the UI draw straight into it instead: a copy fewer
  // (Present then has nothing to copy; ReadPixels reads the window).
  void Render(World& world, int width, int height, int windowWidth = 0, int windowHeight = 0);
  // Shows the last picture in the default framebuffer, scaled to its size (a copy, unless the
  // picture was drawn there). Comes before the window's buffer swap.
  void Present(int framebufferWidth, int framebufferHeight);
  // Returns once the GL has carried out every call made so far (what a frame costs in full).
  void Finish();
  // The last rendered picture (width x height as rendered): RGBA, rows from top to bottom.
  // Empty (0 x 0) once a picture drawn into the window has been presented: the swap took it.
  std::vector<uint8_t> ReadPixels(int& width, int& height);
  // Writes RGBA rows (top to bottom) as a PNG; false (and a logged error) on failure.
  static bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

  // Multi-line text drawn over everything at the top left (the developer overlay).
  std::string overlayText;
  // Measure the wall time of each pass (see RenderStats::passMs).
  bool timePasses = false;
  const RenderStats& Stats() const { return stats_; }
  // The GL_VERSION and GL_RENDERER strings of the context.
  std::string VersionString() const;

  struct Impl;

 private:
  GlRenderer();
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace eng
