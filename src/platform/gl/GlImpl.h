#pragma once
// The renderer's state, shared by GlRenderer.cpp (frame, targets, caches, batches),
// GlScene.cpp (meshes, shadows, particles, 3-D text), GlFeed.cpp (the AR camera feed,
// planes and feature points) and GlUi.cpp (canvases and the overlay).
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/gl/GlCounted.h"
#include "platform/gl/GlInternal.h"
#include "platform/gl/GlShaders.h"

namespace eng {

class ArRoom;
class Camera;
class Light;
struct ArFeedMesh;
struct PostProcessProfile;
class Material;
class Renderer;
class RenderSettings;

namespace gl {
// A framebuffer with an RGBA8 texture (linear filtering) and, withDepth, a depth-stencil
// renderbuffer (else depth is left 0), for the scene target and the output target. False
// (nothing left bound or allocated: all three names 0) when the framebuffer is incomplete.
bool MakeTextureTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth, bool withDepth = true);
void DeleteTextureTarget(unsigned& fbo, unsigned& color, unsigned& depth);
}  // namespace gl

namespace gl {
// The camera feed's programs and the current room's mesh on the GPU (GlFeed.cpp).
struct FeedGpu {
  struct Group {  // the triangles drawn with one texture
    std::shared_ptr<Texture> picture;
    uint32_t first = 0, count = 0;
  };
  // depthProgram: the room's depth alone (positions only, no colour written).
  unsigned program = 0, depthProgram = 0, vao = 0, vbo = 0, ibo = 0, sampler = 0, lightMap = 0;
  std::shared_ptr<const ArFeedMesh> mesh;  // what the buffers hold
  std::vector<Group> groups;
  ~FeedGpu();
};
struct FeedGpuDeleter {
  void operator()(FeedGpu* f) const;
};
// Everything the feed's picture of one view depends on: a view drawn with the same values as
// the last time shows the same picture (the grain is added later, by the post pass). The light
// may differ a little (LooksAsDrawn).
struct FeedInputs {
  float mvp[16] = {};
  float ambient[3] = {};
  float lightDirs[9] = {};
  float lightColours[9] = {};
  float exposure[3] = {};
  float vignette = 0;
  int viewport[4] = {};  // in the feed target
  const void* mesh = nullptr;
  // The picture drawn with `drawn` still shows this view: the same view of the same room, and
  // a light that changed by less than a thousandth (under a step of the picture's colours;
  // a daylight that changes over minutes draws the room again every few dozen frames).
  bool LooksAsDrawn(const FeedInputs& drawn) const;
};
// The UI's picture kept between frames, drawn again only where an item changed (GlUi.cpp).
struct UiCache;
struct UiCacheDeleter {
  void operator()(UiCache* c) const;
};
}  // namespace gl

struct GlRenderer::Impl {
  gl::Programs programs;
  // Offscreen targets: msaa (renderbuffers, when samples > 1) resolved into resolve.
  unsigned msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
  unsigned resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
  int targetW = 0, targetH = 0, targetSamples = 0;
  // The picture at the window's size: the scene through the post-processing pass, then the UI
  // (GlPost.cpp). outputFbo is where the frame's picture goes: the output target's framebuffer
  // (ownOutputFbo), or 0 while the frame is drawn straight into the window (outputInWindow).
  unsigned outputFbo = 0, ownOutputFbo = 0, outputColor = 0, outputDepth = 0;
  int outputW = 0, outputH = 0;
  bool outputInWindow = false;
  bool presented = false;  // Present came after the frame drawn into the window (its swap too)
  bool hasPicture = false;
  int ownW = 0, ownH = 0;  // the output target's size
  // The post pass's programs by variant (PostVariant: samples read, feed under the scene,
  // grading, vignette, bloom), built on first use; 0 for one that did not build.
  std::map<int, unsigned> postPrograms;
  unsigned postVao = 0;
  unsigned PostProgram(int variant);
  // Batch buffers.
  unsigned batchVao = 0, batchVbo = 0;
  std::vector<gl::BatchVertex> batch;
  std::unordered_map<const Mesh*, gl::GpuMesh> meshes;
  std::unordered_map<const Texture*, gl::GpuTexture> textures;
  unsigned whiteTexture = 0;
  std::map<std::string, std::unique_ptr<gl::FontAtlas>> fonts;
  RenderStats* stats = nullptr;
  // Pass timing (timePasses): the pass running and when it began.
  bool timing = false;
  RenderPass pass = RenderPass::Count;
  std::chrono::steady_clock::time_point passStart;
  // Ends the running pass (its time added to the stats, after the GL finished it) and starts
  // p; RenderPass::Count ends the last one. Does nothing unless timing.
  void BeginPass(RenderPass p);

  // The frame being drawn.
  World* world = nullptr;
  float screenW = 1, screenH = 1;  // Screen service size (UI units are these pixels)

  // Per camera.
  Mat4 view, proj, viewProj;
  Vec3 camPos, camRight, camUp, camForward;
  LayerMask cullingMask = layers::kEverything;
  bool orthographic = false;
  float tanHalfFov = 0.577f, orthoSize = 5;
  int viewportH = 1;
  // World units covered by one pixel at a distance in front of the camera.
  float WorldPerPixel(float distance) const;

  bool CreateTargets(int w, int h, int samples);
  // The output for a frame at w x h: the output target, or the window's framebuffer.
  bool CreateOutput(int w, int h, bool intoWindow);
  void DestroyOutput();
  // Draws the scene picture into the output target (bound afterwards), scaled to its size:
  // resolved (from the multisampled target directly when the sizes match), over the camera
  // feed where the frame drew one (feedViews), through the profile's effects (none and no
  // feed: a plain copy). Returns the effects applied.
  int PostProcess(const PostProcessProfile* profile);
  void DestroyTargets();
  unsigned MeshVao(const std::shared_ptr<Mesh>& mesh, int& indexCount);
  unsigned TextureId(const std::shared_ptr<Texture>& tex);
  void Purge();
  gl::FontAtlas& FontFor(const std::shared_ptr<Font>& font);

  // Immediate batches: append vertices, then Flush with the texture, mode and matrix.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Rect uv = {0, 0, 1, 1});
  void Flush(unsigned texture, gl::BatchMode mode, const Mat4& mvp, unsigned primitive = 0x0004 /* triangles */);

  // Draws the world's waiting picture requests into their textures (GlThumbnails.cpp); leaves
  // no target bound.
  void RenderThumbnails();
  void SetupCamera(const Camera& camera, int vpW, int vpH);
  void DrawScene(Camera& camera);
  // DrawScene's passes after the transparent meshes (depth test on, no depth writes): the
  // particle systems and the 3-D texts in the camera's culling mask.
  void DrawParticles();
  void DrawTextMeshes();
  // DrawScene's last pass: the rims of outlined mesh renderers (GlOutline.cpp); leaves the
  // depth test on and depth writes on.
  void DrawOutlines();
  // The model matrix of an outline's shell: the mesh grown about its bounds' centre by
  // `thickness` world units on each local axis; on the thin axis of a flat mesh, whose shell is
  // its slab (one local unit either side, OutlineSlab), the slab's faces `thickness` away.
  static Mat4 OutlineShell(const Mat4& model, const Bounds& local, float thickness);
  // A flat mesh (no extent on one local axis) made a slab for its outline: its triangles one
  // local unit to either side of its plane and a wall along each boundary edge, so that it has
  // a rim seen edge-on too; the mesh itself for any other (GlOutline.cpp). Kept per mesh.
  std::shared_ptr<Mesh> OutlineSlab(const std::shared_ptr<Mesh>& mesh);
  struct Slab {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    std::shared_ptr<Mesh> slab;
  };
  std::unordered_map<const Mesh*, Slab> outlineSlabs;
  // SetupCamera for one eye of a stereo pair: the projection fits the eye's half viewport and
  // the view is moved by eyeOffset along the camera's right axis (GlStereo.cpp).
  void SetupEye(const Camera& camera, int vpW, int vpH, float eyeOffset);
  // The dark bar between the two eyes' halves, centred on x (pixels).
  void DrawStereoDivider(int x, int y, int height);
  // The feed's values for the camera set up (SetupCamera) in the bound viewport, GlFeed.cpp;
  // false without an AR platform or a feed program.
  bool PrepareFeed(gl::FeedGpu*& gpu, gl::FeedInputs& in);
  // The room as the camera films it, colour and depth, into the bound target.
  void DrawCameraFeed(gl::FeedGpu& gpu, const gl::FeedInputs& in);
  // The room's depth alone into the bound target (where virtual content is hidden by it).
  void DrawRoomDepth(gl::FeedGpu& gpu, const gl::FeedInputs& in);
  // The feed in the camera's viewport (x, y, w, h of the scene target), GlFeedTarget.cpp: the
  // room is drawn into the feed target at the render settings' feedResolutionScale (only when
  // its inputs changed since that view was last drawn), the viewport of the scene target is
  // cleared to transparent black for the virtual content, and the post pass puts the content
  // over the feed. The room's depth is drawn at full size only where something is tested
  // against it: the AR planes and feature points (drawn here) and, while
  // RoomDepthHidesContent, the scene.
  void DrawFeedView(Camera& camera, int x, int y, int w, int h);
  unsigned feedFbo = 0, feedColor = 0, feedDepth = 0;
  int feedW = 0, feedH = 0;
  // What each feed view of the frame (in drawing order) last drew into the feed target.
  std::vector<gl::FeedInputs> feedDrawn;
  int feedViews = 0;  // feed views drawn into the feed target this frame
  float feedGrain = 0;
  int feedShiftX = 0, feedShiftY = 0;  // the grain's offset this frame, in pixels
  // The main camera's post-processing darkens the corners: the feed leaves its own vignette
  // out (one vignette, as one camera would show).
  bool postVignette = false;
  void DeleteFeedTextures();  // the target alone (a new size)
  void DestroyFeedTarget();
  bool RoomDepthHidesContent(const Camera& camera);
  // The camera draws AR planes or feature points (the AR view's camera, with some active).
  bool HasArTrackables(Camera& camera);
  // The feed's GPU state for the room's mesh (built on first use, uploaded again for a new
  // mesh); nullptr when the program does not build.
  gl::FeedGpu* FeedFor(const ArRoom& room, const std::shared_ptr<const ArFeedMesh>& mesh);
  std::unique_ptr<gl::FeedGpu, gl::FeedGpuDeleter> feed;
  void DrawArTrackables(Camera& camera);
  // DrawScene's pass of planes and points (for a camera without the feed), lines and dots.
  void DrawTrackables(Camera& camera);
  // The UI canvases over the output target (bound), through uiCache.
  void DrawUi();
  std::unique_ptr<gl::UiCache, gl::UiCacheDeleter> uiCache;
  void DrawOverlay(const std::string& text, int w, int h);
  // A full-screen advert of the simulated advert network, over everything else.
  void DrawAdvert(const std::string& placement, float secondsLeft, int w, int h);
  // The SDK's banner: a strip at one of the seven anchors, over the UI.
  void DrawBanner(int position, int w, int h);  // position: BannerPosition numbering
};

}  // namespace eng
