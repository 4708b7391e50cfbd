/*
 * Draws a whole frame of a World with OpenGL and puts it on the window. Render draws each camera
 * into an offscreen target at the render scale, has PostProcess put that on the output at full
 * size, then draws the UI and the overlays over it. Present copies the output to the window's
 * framebuffer unless it was drawn there directly, and ReadPixels reads it back for pictures.
 * Meshes, textures and fonts are uploaded on first use and kept in caches keyed by address or font
 * file, and Purge drops the entries whose asset is gone. Create, the destructor and the drawing
 * calls need the GL context current.
 */
#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/image/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/services/AdvertSdk.h"

namespace eng {

using gl::BatchMode;
using gl::BatchVertex;

// Impl writes its figures through this pointer, straight into the renderer's own stats_. Render
// therefore resets stats_ in place, by assignment, which leaves the pointer valid.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }

// Returns null on failure, with the reason logged and, when error is given, stored there too. A
// renderer that fails after construction is destroyed on return; its destructor copes because
// names not yet generated are still 0 and are skipped.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<GlRenderer> {
    if (error) *error = why;
    Log::Error("GL: " + why);
    return nullptr;
  };
  if (epoxy_gl_version() == 0) return fail("no current OpenGL context");
  // epoxy gives the version as major times ten plus minor, so 33 is 3.3 and a 3.2 context (32) is
  // turned down.
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 needed, the context has " + std::to_string(epoxy_gl_version()));
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& m = *r->impl_;
  if (!m.programs.Build()) return fail("shaders do not build");
  glGenVertexArrays(1, &m.batchVao);
  glGenBuffers(1, &m.batchVbo);
  // The vertex array records which buffer each attribute reads at the moment glVertexAttribPointer
  // is called, so the buffer has to be bound first. Flush later refills the same buffer name, and
  // this layout stays good without being set again.
  glBindVertexArray(m.batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.batchVbo);
  glEnableVertexAttribArray(0);
  // Batch attributes are 0 position, 1 texture coordinates, 2 colour. Meshes use another numbering
  // (1 is the normal there, see MeshVao), so a shader written for one does not fit the other.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, r)));
  glBindVertexArray(0);
  // One white texel stands in wherever no texture is given: colour times white is the colour
  // itself, so plain and textured quads can share a shader.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, m.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter wants mipmaps. With a single level and that default the texture
  // would be incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return r;
}

// Runs the GL deletes by hand, since the names are plain integers that free nothing on their own.
// The context must still be current here, for the font atlases as well, which is why they are
// cleared in the body.
GlRenderer::~GlRenderer() {
  Impl& m = *impl_;
  m.fonts.clear();
  for (auto& [k, g] : m.meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [k, t] : m.textures) glDeleteTextures(1, &t.id);
  if (m.whiteTexture) glDeleteTextures(1, &m.whiteTexture);
  if (m.batchVbo) glDeleteBuffers(1, &m.batchVbo);
  if (m.batchVao) glDeleteVertexArrays(1, &m.batchVao);
  m.DestroyTargets();
  m.DestroyOutput();
  m.DestroyFeedTarget();
  m.programs.Destroy();
}

std::string GlRenderer::VersionString() const {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null when it fails, for instance without a context, and a std::string must
  // not be built from null; a question mark takes its place.
  return std::string(v ? v : "?") + " | " + (r ? r : "?");
}

// ---- targets --------------------------------------------------------------------------

void GlRenderer::Impl::DestroyTargets() {
  if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
  if (msaaColor) glDeleteTextures(1, &msaaColor);
  if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
  if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
  if (resolveColor) glDeleteTextures(1, &resolveColor);
  if (resolveDepth) glDeleteRenderbuffers(1, &resolveDepth);
  // Zeroed names make a second call harmless, and the zeroed size keeps CreateTargets from taking
  // its early return for targets that no longer exist.
  msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = resolveDepth = 0;
  targetW = targetH = targetSamples = 0;
}

// Makes the single-sampled target and, for more than one sample, a multisampled one beside it.
// Render draws into the multisampled one if msaaFbo is set, else straight into the single-sampled
// one, so the latter is required and the former is optional. False means there is nothing to draw
// into, and everything has been released.
bool GlRenderer::Impl::CreateTargets(int w, int h, int samples) {
  if (w == targetW && h == targetH && samples == targetSamples && resolveFbo != 0) return true;
  DestroyTargets();
  int maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The driver's limit caps the request: 8 samples asked for where 4 are allowed gives 4. The
  // inner max keeps the result usable if the query reports 0.
  samples = std::min(samples, std::max(1, maxSamples));
  bool ok = gl::MakeTextureTarget(w, h, resolveFbo, resolveColor, resolveDepth);
  if (ok && samples > 1) {
    // The colour is a texture the post pass reads sample by sample (resolving as it goes).
    glGenTextures(1, &msaaColor);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColor);
    // The last argument asks for fixed sample locations. The depth attachment is a renderbuffer,
    // and GL calls a framebuffer mixing renderbuffers with multisampled textures incomplete unless
    // the textures have them.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, w, h, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    // Must have the same sample count and size as the colour texture; differing sample counts also
    // make the framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, msaaColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("GL: multisampled target refused; drawing without MSAA");
      glDeleteFramebuffers(1, &msaaFbo);
      glDeleteTextures(1, &msaaColor);
      glDeleteRenderbuffers(1, &msaaDepth);
      msaaFbo = msaaColor = msaaDepth = 0;
    }
  }
  // From here samples is the count really in use, not the one asked for. PostProcess builds its
  // shader variant from targetSamples, so the two have to agree.
  if (msaaFbo == 0) samples = 1;
  if (!ok) {
    Log::Error("GL: offscreen target incomplete");
    DestroyTargets();
    return false;
  }
  targetW = w;
  targetH = h;
  targetSamples = samples;
  return true;
}

// ---- caches ---------------------------------------------------------------------------

unsigned GlRenderer::Impl::MeshVao(const std::shared_ptr<Mesh>& mesh, int& indexCount) {
  // Indexing creates an empty entry for a mesh not seen before; its zero names send it through the
  // generation below. A stale entry keeps its names and only has its contents replaced.
  gl::GpuMesh& g = meshes[mesh.get()];
  if (g.vao != 0 && g.version == mesh->Version() && !g.source.expired()) {
    indexCount = g.indexCount;
    return g.vao;
  }
  if (g.vao == 0) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.version = mesh->Version();
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& uv = mesh->Uv();
  const auto& c = mesh->Colors();
  std::vector<float> data;
  data.reserve(v.size() * 12);
  for (size_t i = 0; i < v.size(); ++i) {
    // An attribute array whose length differs from the vertex count is ignored as a whole, which
    // also keeps the indexing in range. With 4 vertices and 3 normals, all four get the upward
    // normal; missing texture coordinates become 0,0 and missing colours white.
    Vec3 nn = n.size() == v.size() ? n[i] : Vec3{0, 1, 0};
    Vec2 tt = uv.size() == v.size() ? uv[i] : Vec2{0, 0};
    Color cc = c.size() == v.size() ? c[i] : Color::White();
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y, cc.r, cc.g, cc.b, cc.a});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // Twelve floats per vertex: position at 0, normal at 3, texture coordinates at 6, colour at 8.
  // The offsets below, the reserve above and the order of the insert have to change together.
  const GLsizei stride = 12 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  // The index buffer binding is part of the vertex array's state, so it is made while the array is
  // bound. Unbinding the buffer before glBindVertexArray(0) would leave the array without indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const auto& t = mesh->Triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(uint32_t)), t.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Counts indices, not triangles, as glDrawElements expects: 12 triangles give 36.
  g.indexCount = static_cast<int>(t.size());
  indexCount = g.indexCount;
  return g.vao;
}

// Returns the GL name for a texture, or the white texel for null. The name is bound as a side
// effect only when something had to be updated, so callers must bind it themselves.
unsigned GlRenderer::Impl::TextureId(const std::shared_ptr<Texture>& tex) {
  if (!tex) return whiteTexture;
  gl::GpuTexture& g = textures[tex.get()];
  const int filter = tex->filterMode == FilterMode::Point      ? GL_NEAREST
                     : tex->filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                               : GL_LINEAR_MIPMAP_LINEAR;
  int wrap = tex->wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // A changed filter or wrap mode alone passes this test and sets the parameters again, but skips
  // the pixel upload below, which depends on version and owner only.
  if (g.id != 0 && g.version == tex->Version() && !g.source.expired() && g.filter == filter && g.wrap == wrap)
    return g.id;
  if (g.id == 0) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (g.version != tex->Version() || g.source.expired()) {
    // Pixels are stored top row first; GL's t = 0 is the bottom row, so upload flipped and
    // texture coordinates keep v growing upward.
    const int w = tex->Width(), h = tex->Height();
    // Row y of the upload comes from row h - 1 - y: with 4 rows, row 0 is taken from row 3. The
    // pixels are read as four bytes each, without padding between rows.
    std::vector<uint8_t> flipped(tex->Pixels().size());
    for (int y = 0; y < h; ++y)
      std::memcpy(&flipped[static_cast<size_t>(y) * static_cast<size_t>(w) * 4],
                  &tex->Pixels()[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4],
                  static_cast<size_t>(w) * 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  // Magnification has no mipmap modes, so both mipmapped filters become plain linear here; passing
  // them on would be a GL error.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.source = tex;
  g.version = tex->Version();
  g.filter = filter;
  g.wrap = wrap;
  return g.id;
}

void GlRenderer::Impl::Purge() {
  // GPU copies of meshes and textures nobody holds any more. (An address can be reused by a
  // new asset; the expired weak pointer tells the two apart.)
  for (auto it = meshes.begin(); it != meshes.end();) {
    // erase returns the next iterator, so the loop steps forward by hand only when it keeps the
    // entry. Advancing an erased iterator would be undefined.
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Finds or makes the glyph atlas for a font, taking the default font for null. The key is the path
// and the face index, such as "a.ttf#0", so separate Font objects for the same face share one
// atlas. The atlas is held by pointer, so the reference returned stays good when other fonts are
// added.
gl::FontAtlas& GlRenderer::Impl::FontFor(const std::shared_ptr<Font>& font) {
  const Font& f = font ? *font : *Font::Default();
  std::string key = f.path + "#" + std::to_string(f.faceIndex);
  auto it = fonts.find(key);
  if (it == fonts.end()) it = fonts.emplace(key, std::make_unique<gl::FontAtlas>(f)).first;
  return *it->second;
}

// ---- batches --------------------------------------------------------------------------

void GlRenderer::Impl::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, Rect uv) {
  // a lower-left, b upper-left, c upper-right, d lower-right
  BatchVertex va{a.x, a.y, a.z, uv.x, uv.y, col.r, col.g, col.b, col.a};
  BatchVertex vb{b.x, b.y, b.z, uv.x, uv.YMax(), col.r, col.g, col.b, col.a};
  BatchVertex vc{c.x, c.y, c.z, uv.XMax(), uv.YMax(), col.r, col.g, col.b, col.a};
  BatchVertex vd{d.x, d.y, d.z, uv.XMax(), uv.y, col.r, col.g, col.b, col.a};
  // Two triangles, a b c and a c d, written out as six vertices because Flush draws without
  // indices. Quads therefore have to be flushed as GL_TRIANGLES.
  batch.insert(batch.end(), {va, vb, vc, va, vc, vd});
}

// Draws everything gathered in batch with one texture, mode and matrix, then empties it. Callers
// must flush before any of the three changes, or vertices already gathered would be drawn with the
// new settings. An empty batch costs no GL call.
void GlRenderer::Impl::Flush(unsigned texture, BatchMode mode, const Mat4& mvp, unsigned primitive) {
  if (batch.empty()) return;
  const unsigned p = programs.batch[static_cast<int>(mode)];
  glUseProgram(p);
  glUniformMatrix4fv(programs.Loc(p, "uMvp"), 1, GL_FALSE, mvp.Data());
  glUniform1i(programs.Loc(p, "uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
  glBindVertexArray(batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
  // Replaces the whole store each time, so the driver can hand out fresh memory instead of waiting
  // for an earlier draw that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(BatchVertex)), batch.data(),
               GL_STREAM_DRAW);
  glDrawArrays(primitive, 0, static_cast<GLsizei>(batch.size()));
  glBindVertexArray(0);
  batch.clear();
}

// ---- statistics -----------------------------------------------------------------------

const char* RenderPassName(RenderPass pass) {
  // Without a default label, compilers can warn when a new pass has no name here. Count is an end
  // marker, not a pass, and falls through to the question mark.
  switch (pass) {
    case RenderPass::Clear: return "clear";
    case RenderPass::Feed: return "feed";
    case RenderPass::Opaque: return "opaque";
    case RenderPass::Shadows: return "shadows";
    case RenderPass::Trackables: return "planes";
    case RenderPass::Transparent: return "transparent";
    case RenderPass::Resolve: return "resolve";
    case RenderPass::Post: return "post";
    case RenderPass::Ui: return "ui";
    case RenderPass::Present: return "present";
    case RenderPass::Count: break;
  }
  return "?";
}

std::string FormatRenderStats(const RenderStats& s) {
  char line[256];
  std::snprintf(line, sizeof line, "draws %d  clears %d  blits %d  states %d  uniforms %d  uploads %d", s.drawCalls,
                s.clears, s.blits, s.stateChanges, s.uniformCalls, s.uploads);
  std::string out = line;
  // Times exist only for frames rendered with timePasses on; otherwise the text ends after the
  // call counts.
  if (s.frameMs > 0) {
    std::snprintf(line, sizeof line, "\nGL frame %.2f ms:", s.frameMs);
    out += line;
    for (int i = 0; i < kRenderPassCount; ++i) {
      const double ms = s.passMs[static_cast<size_t>(i)];
      if (ms <= 0) continue;
      // Passes numbered 0, 4 and 8 begin a new line. A pass that took no time has already been
      // skipped, along with its line break.
      std::snprintf(line, sizeof line, "%s %s %.2f", i % 4 == 0 ? "\n" : " ",
                    RenderPassName(static_cast<RenderPass>(i)), ms);
      out += line;
    }
  }
  return out;
}

namespace {

// The camera clears (or the feed covers) every pixel of the target before anything is drawn.
bool ClearsWholeTarget(const Camera& camera) {
  // The rectangle is in fractions of the target, 0 to 1. A full-size camera that clears only
  // depth, or nothing, still gives false, because the colour left from the last frame would show
  // through.
  const Rect& r = camera.rect;
  const bool whole = r.x <= 0 && r.y <= 0 && r.XMax() >= 1 && r.YMax() >= 1;
  return whole && (camera.showsCameraFeed || camera.clearFlags == CameraClearFlags::Skybox ||
                   camera.clearFlags == CameraClearFlags::SolidColor);
}

using Tally = std::array<int64_t, static_cast<size_t>(gl::CallKind::Count)>;

// The tallies are running totals that are not reset here, so a frame's share is the difference
// from a copy taken at its start: 130 now and 100 before is 30 calls.
int64_t Calls(const Tally& before, gl::CallKind kind) {
  const size_t k = static_cast<size_t>(kind);
  return gl::tCallTally[k] - before[k];
}

// The GL calls made since before, added to the frame's figures.
void AddCalls(RenderStats& s, const Tally& before) {
  // Adds rather than assigns, so that Present can put its own calls on top of the figures Render
  // left.
  s.drawCalls += static_cast<int>(Calls(before, gl::CallKind::Draw));
  s.clears += static_cast<int>(Calls(before, gl::CallKind::Clear));
  s.blits += static_cast<int>(Calls(before, gl::CallKind::Blit));
  s.stateChanges += static_cast<int>(Calls(before, gl::CallKind::State));
  s.uniformCalls += static_cast<int>(Calls(before, gl::CallKind::Uniform));
  s.uploads += static_cast<int>(Calls(before, gl::CallKind::Upload));
}

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// Closes the pass being timed and opens p; passing Count closes without opening another. Does
// nothing when timing is off, because the glFinish it needs stalls the CPU until the GPU is done.
void GlRenderer::Impl::BeginPass(RenderPass p) {
  if (!timing) return;
  // The GL works behind the calls: a pass is over once the GL has finished it.
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  // Count here means that no pass was open, as at the start of a frame. The time is added, since a
  // pass can be opened several times in a frame: Clear is opened for every camera and eye.
  if (pass != RenderPass::Count)
    stats->passMs[static_cast<size_t>(pass)] += std::chrono::duration<double, std::milli>(now - passStart).count();
  pass = p;
  passStart = now;
}

// ---- frame ----------------------------------------------------------------------------

void GlRenderer::Render(World& world, int width, int height, int windowWidth, int windowHeight) {
  Impl& m = *impl_;
  stats_ = RenderStats{};
  const Tally callsBefore = gl::tCallTally;
  m.timing = timePasses;
  // Timed, the frame starts once the GL has nothing left of the one before.
  if (m.timing) glFinish();
  const auto frameStart = std::chrono::steady_clock::now();
  // Marks no pass as open, so the BeginPass that follows does not charge the time since the last
  // frame to some old pass.
  m.pass = RenderPass::Count;
  m.BeginPass(RenderPass::Clear);
  m.world = &world;
  QualitySettings& quality = QualitySettings::Of(world);
  Screen& screen = world.Service<Screen>();
  m.screenW = static_cast<float>(std::max(1, screen.width));
  m.screenH = static_cast<float>(std::max(1, screen.height));
  float scale = quality.EffectiveRenderScale();
  // Adding 0.5 before the cut to int rounds to the nearest pixel: 1001 at scale 0.5 is 500.5 and
  // becomes 501. The floor of 1 avoids an empty target at very small sizes.
  int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
  int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
  m.RenderThumbnails();
  if (!m.CreateTargets(w, h, quality.EffectiveSamples())) return;
  const PostProcessProfile* post = PostProcessVolume::Active(Camera::Main(world));
  m.postVignette = post != nullptr && post->vignette.enabled;
  // PostProcess lays the scene over the camera feed when this count is above zero, so last frame's
  // count must not carry over.
  m.feedViews = 0;
  // Comes after CreateTargets, which binds framebuffers of its own when it builds them. The
  // scissor and the write masks are reset as well because glClear obeys them: a mask left off
  // would leave old depth or stencil in place.
  glBindFramebuffer(GL_FRAMEBUFFER, m.msaaFbo ? m.msaaFbo : m.resolveFbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const std::vector<Camera*> cameras = Camera::AllCameras(world);
  // Every pixel is cleared once: by the first camera when it fills the whole target with a
  // clear of its own, else here, to black.
  if (cameras.empty() || !ClearsWholeTarget(*cameras.front())) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: alpha 0.5 drawn over 0 gives
  // 0.5, and over 1 stays 1. Over an empty target the colour comes out already multiplied by that
  // coverage, the form the post pass needs to put it over the feed.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const float eyes = RenderSettings::Of(world).stereoEyeSeparation;
  for (Camera* cam : cameras) {
    ++stats_.cameras;
    Rect r = cam->rect;
    int vx = static_cast<int>(r.x * static_cast<float>(w)), vy = static_cast<int>(r.y * static_cast<float>(h));
    int vw = std::max(1, static_cast<int>(r.width * static_cast<float>(w)));
    int vh = std::max(1, static_cast<int>(r.height * static_cast<float>(h)));
    // One pass, or a left and a right eye side by side.
    const int passes = eyes > 0 ? 2 : 1;
    for (int eye = 0; eye < passes; ++eye) {
      // Each eye gets half the width: for a viewport 800 wide, the left eye starts at vx and the
      // right one at vx + 400, both 400 wide.
      const int ew = passes == 2 ? std::max(1, vw / 2) : vw;
      const int ex = vx + eye * ew;
      m.BeginPass(RenderPass::Clear);
      glViewport(ex, vy, ew, vh);
      // The viewport does not limit glClear, only the scissor does. Without it, clearing the
      // second eye or a small camera would wipe what is already drawn around it.
      glEnable(GL_SCISSOR_TEST);
      glScissor(ex, vy, ew, vh);
      glDepthMask(GL_TRUE);
      // Depth and stencil are cleared together: one fill, where depth alone would keep the
      // stencil bits of every pixel.
      constexpr unsigned kDepthStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
      // A camera showing the feed is cleared by the feed (DrawFeedView).
      if (!cam->showsCameraFeed) {
        switch (cam->clearFlags) {
          case CameraClearFlags::Skybox:
          case CameraClearFlags::SolidColor: {
            Color c = cam->backgroundColor;
            if (cam->clearFlags == CameraClearFlags::Skybox) c = Color(0.32f, 0.42f, 0.55f, 1);
            // Alpha is 1 whatever the background colour holds. The post pass reads alpha as
            // coverage, and anything lower would let the camera feed show through this camera's
            // background.
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | kDepthStencil);
            break;
          }
          case CameraClearFlags::Depth: glClear(kDepthStencil); break;
          case CameraClearFlags::Nothing: break;
        }
      }
      // The eyes are moved by half the separation to either side: 0.06 gives -0.03 for the left
      // and 0.03 for the right.
      if (passes == 2) m.SetupEye(*cam, ew, vh, (eye == 0 ? -0.5f : 0.5f) * eyes);
      else m.SetupCamera(*cam, vw, vh);
      if (cam->showsCameraFeed) {
        m.BeginPass(RenderPass::Feed);
        m.DrawFeedView(*cam, ex, vy, ew, vh);
      }
      m.DrawScene(*cam);
      glDisable(GL_SCISSOR_TEST);
    }
    if (passes == 2) m.DrawStereoDivider(vx + vw / 2, vy, vh);
  }

  // The scene to the window's size (resolved, over the feed) through the main camera's
  // volume; the UI over it.
  const int outW = std::max(1, width), outH = std::max(1, height);
  // Cleared first, so if the output cannot be made Present and ReadPixels know there is no picture
  // to use.
  m.hasPicture = false;
  if (!m.CreateOutput(outW, outH, outW == windowWidth && outH == windowHeight)) return;
  m.hasPicture = true;
  stats_.postEffects = m.PostProcess(post);
  m.BeginPass(RenderPass::Ui);
  // PostProcess sets the viewport only when it draws its full-screen triangle. After its plain
  // copy the viewport is still that of the last camera, so it has to be set here.
  glViewport(0, 0, outW, outH);
  m.DrawUi();
  if (const AdvertSdk* ads = world.FindService<AdvertSdk>(); ads != nullptr && ads->IsBannerShowing())
    m.DrawBanner(static_cast<int>(ads->GetBannerPosition()), outW, outH);
  if (const AdvertSdk* ads = world.FindService<AdvertSdk>(); ads != nullptr && ads->Showing()) {
    const auto& a = *ads->Showing();
    // Seconds left to show: 15 long, started at 100 and now at 104 leaves 11.
    float left = a.lengthSeconds - static_cast<float>(world.GetTime().unscaledTime - a.startedAt);
    m.DrawAdvert(a.placement, left, outW, outH);
  }
  if (!overlayText.empty()) m.DrawOverlay(overlayText, outW, outH);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Done once the drawing is over, while the context is current. The deletes free the copies of
  // assets released since the last frame.
  m.Purge();
  m.world = nullptr;
  // Closes the UI pass, waiting for the GL when timed, so the total taken next includes all the
  // work of the frame.
  m.BeginPass(RenderPass::Count);
  if (m.timing) stats_.frameMs = MsSince(frameStart);
  AddCalls(stats_, callsBefore);
}

// Shows the last rendered picture in the window's framebuffer, whose size is fbW by fbH. A picture
// drawn there already needs no copy; one held in the output texture is stretched to fit. Swapping
// the buffers is left to the caller.
void GlRenderer::Present(int fbW, int fbH) {
  Impl& m = *impl_;
  if (!m.hasPicture) return;
  if (m.outputInWindow && fbW == m.outputW && fbH == m.outputH) {
    m.presented = true;  // the picture is in the window's framebuffer already
    return;
  }
  if (m.outputInWindow) return;  // drawn for a window of another size: shown by the next frame
  const Tally callsBefore = gl::tCallTally;
  const auto start = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.outputFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, fbW, fbH);
  // The copy covers the whole framebuffer: nothing to clear first.
  glBlitFramebuffer(0, 0, m.outputW, m.outputH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (m.timing) {
    glFinish();
    const double ms = MsSince(start);
    // Render had already closed its figures, so the time of the copy is added to both the pass and
    // the frame total.
    stats_.passMs[static_cast<size_t>(RenderPass::Present)] += ms;
    stats_.frameMs += ms;
  }
  AddCalls(stats_, callsBefore);
}

void GlRenderer::Finish() { glFinish(); }

// Returns the last picture as RGBA bytes, top row first, and its size. It is empty with size 0
// when the picture was drawn in the window and has been presented, so such a picture must be read
// between Render and Present. With no picture at all the bytes are zeros.
std::vector<uint8_t> GlRenderer::ReadPixels(int& width, int& height) {
  Impl& m = *impl_;
  width = m.outputW;
  height = m.outputH;
  // A frame drawn into the window is in its back buffer until the swap, and gone after it.
  if (m.outputInWindow && m.presented) {
    width = height = 0;
    return {};
  }
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!m.hasPicture) return rows;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.outputFbo);
  // GL_BACK names a buffer of the window's framebuffer only; on a framebuffer object it would be
  // an error, hence the condition.
  if (m.outputInWindow) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom to top; pictures top to bottom.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
  // The picture is opaque: alpha written by blending is not part of it.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

bool GlRenderer::SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Rejects an empty size and a buffer shorter than four bytes per pixel, which the encoder would
  // read past. This also catches the empty result ReadPixels gives for a presented window picture.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot: nothing to save to '" + path + "'");
    return false;
  }
  if (!image::SavePng(rgba.data(), width, height, path)) {
    Log::Error("Screenshot: cannot write '" + path + "'");
    return false;
  }
  return true;
}

// Acts on whatever 2-D texture is bound to the active unit, so bind first. Neither filter uses
// mipmaps, so a texture with just its base level is complete.
void gl::SampleClamped(bool linear) {
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace eng
