// The game's scene through one camera: mesh renderers, blob shadows, particles, 3-D text.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/ar/ArPlane.h"
#include "platform/core/World.h"
#include "platform/gl/GlImpl.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowFootprint.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RichText.h"

namespace eng {

using gl::BatchMode;

namespace {

bool Visible(const Component& c, LayerMask mask) {
  return c.IsActiveAndEnabled() && layers::Contains(mask, c.Owner().Layer());
}

struct DrawItem {
  MeshRenderer* renderer;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  float distance;
};

struct SceneLights {
  const Light* sun = nullptr;
  std::vector<const Light*> points;
};

SceneLights CollectLights(World& world) {
  SceneLights out;
  RenderSettings& rs = RenderSettings::Of(world);
  const Light* sun = rs.sun.Get();
  if (sun && !sun->IsActiveAndEnabled()) sun = nullptr;
  for (Light* l : world.FindObjectsOfType<Light>()) {
    if (!l->Enabled()) continue;
    if (l->type == LightType::Directional) {
      if (rs.sun.Get() == nullptr && (sun == nullptr || l->intensity > sun->intensity)) sun = l;
    } else if (out.points.size() < 4) {
      out.points.push_back(l);
    }
  }
  out.sun = sun;
  return out;
}

// Two renderers that are parts of one object (children of the same parent): a blob of one on
// the other would be a dark patch on the object itself.
bool Siblings(const MeshRenderer& a, const MeshRenderer& b) {
  const Transform* pa = a.GetTransform().Parent();
  return pa != nullptr && pa == b.GetTransform().Parent();
}

// The normal matrix (inverse transpose of the upper 3x3), column-major.
void NormalMatrix(const Mat4& model, float out[9]) {
  Mat4 inv = model.Inverse();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

}  // namespace

float GlRenderer::Impl::WorldPerPixel(float distance) const {
  float h = static_cast<float>(std::max(1, viewportH));
  return orthographic ? 2.0f * orthoSize / h : 2.0f * std::max(distance, 0.01f) * tanHalfFov / h;
}

void GlRenderer::Impl::SetupCamera(const Camera& camera, int, int vpH) {
  orthographic = camera.orthographic;
  tanHalfFov = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  orthoSize = camera.orthographicSize;
  viewportH = vpH;
  view = camera.WorldToCameraMatrix();
  proj = camera.ProjectionMatrix();
  viewProj = proj * view;
  const Transform& t = camera.GetTransform();
  camPos = t.Position();
  camRight = t.Right();
  camUp = t.Up();
  camForward = t.Forward();
  cullingMask = camera.cullingMask;
}

namespace {

// One camera's mesh renderers: sorted into opaque and transparent when made, drawn with the lit
// programs by the opaque and transparent passes; the opaque ones cast and receive the blob
// shadows.
class SceneMeshes {
 public:
  explicit SceneMeshes(GlRenderer::Impl& gl);
  // Depth test and back-face culling on, depth writes on; the opaque renderers in the world's
  // order.
  void DrawOpaque();
  // Blob shadows: a soft dark ellipse on the highest receiving surface under each caster.
  void DrawBlobShadows();
  // Transparent renderers, back to front, without depth writes; leaves culling off.
  void DrawTransparent();
  // The depth, and no colour, of every transparent renderer with this material (once a frame),
  // so that only its nearest surface passes the depth test when its colour is drawn.
  void DrawNearestSurfaceDepth(const Material& material, std::vector<const Material*>& done);

 private:
  void CollectRenderers();
  void PrepareLitUniforms();
  unsigned UseLit(bool lit, bool fog, bool twoSided);
  void Draw(const DrawItem& it, bool twoSided);
  // The bounds of the shadow receivers (opaque renderers that receive shadows, then horizontal
  // AR planes) and their renderers (nullptr for a plane), so a caster skips its own box.
  void CollectShadowReceivers(std::vector<Bounds>& receivers, std::vector<MeshRenderer*>& receiverOwners) const;

  GlRenderer::Impl& gl_;
  World& world_;
  RenderSettings& rs_;
  QualitySettings& quality_;
  SceneLights lights_;
  std::vector<DrawItem> opaque_, transparent_;
  // The camera's uniforms of the lit programs, set on each variant the first time this camera
  // draws with it.
  int ambientMode_ = 0;
  float ai_ = 0;
  Color sky_;
  float sh_[27] = {};
  float pointPos_[16] = {}, pointCol_[12] = {};
  int pointCount_ = 0;
  std::vector<unsigned> prepared_;
  unsigned current_ = 0;
};

SceneMeshes::SceneMeshes(GlRenderer::Impl& gl)
    : gl_(gl),
      world_(*gl.world),
      rs_(RenderSettings::Of(world_)),
      quality_(QualitySettings::Of(world_)),
      lights_(CollectLights(world_)) {
  CollectRenderers();
  PrepareLitUniforms();
}

void SceneMeshes::CollectRenderers() {
  for (MeshRenderer* r : world_.FindObjectsOfType<MeshRenderer>()) {
    if (!Visible(*r, gl_.cullingMask) || r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    std::shared_ptr<Mesh> mesh = r->DrawnMesh();
    if (!mesh || mesh->TriangleCount() == 0) continue;
    std::shared_ptr<Material> mat = r->SharedMaterial();
    if (!mat) mat = std::make_shared<Material>("Default");
    float d = Vec3::Distance(r->WorldBounds().center, gl_.camPos);
    (mat->IsTransparent() ? transparent_ : opaque_).push_back({r, mesh, mat, d});
  }
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });
}

void SceneMeshes::PrepareLitUniforms() {
  const RenderSettings& rs = rs_;
  ambientMode_ = rs.ambientMode == AmbientMode::Flat ? 0 : rs.ambientMode == AmbientMode::Trilight ? 1 : 2;
  ai_ = rs.ambientIntensity;
  sky_ = ambientMode_ == 0 ? rs.ambientLight : rs.ambientSkyColor;
  for (int k = 0; k < 9; ++k)
    for (int ch = 0; ch < 3; ++ch) sh_[k * 3 + ch] = rs.ambientProbe.At(ch, k) * ai_;
  for (const Light* l : lights_.points) {
    Vec3 pos = l->GetTransform().Position();
    Color c = l->FinalColor();
    pointPos_[pointCount_ * 4 + 0] = pos.x;
    pointPos_[pointCount_ * 4 + 1] = pos.y;
    pointPos_[pointCount_ * 4 + 2] = pos.z;
    pointPos_[pointCount_ * 4 + 3] = l->range;
    pointCol_[pointCount_ * 3 + 0] = c.r;
    pointCol_[pointCount_ * 3 + 1] = c.g;
    pointCol_[pointCount_ * 3 + 2] = c.b;
    ++pointCount_;
  }
}

unsigned SceneMeshes::UseLit(bool lit, bool fog, bool twoSided) {
  const RenderSettings& rs = rs_;
  gl::Programs& programs = gl_.programs;
  const float ai = ai_;
  const unsigned p =
      programs.Lit({ambientMode_, fog ? static_cast<int>(rs.fogMode) : 0, lit, pointCount_ > 0, twoSided});
  if (p == 0) return p;
  if (p != current_) glUseProgram(p);
  current_ = p;
  if (std::find(prepared_.begin(), prepared_.end(), p) != prepared_.end()) return p;
  prepared_.push_back(p);
  glUniformMatrix4fv(programs.Loc(p, "uViewProj"), 1, GL_FALSE, gl_.viewProj.Data());
  glUniform3f(programs.Loc(p, "uCamPos"), gl_.camPos.x, gl_.camPos.y, gl_.camPos.z);
  glUniform3f(programs.Loc(p, "uAmbSky"), sky_.r * ai, sky_.g * ai, sky_.b * ai);
  glUniform3f(programs.Loc(p, "uAmbEquator"), rs.ambientEquatorColor.r * ai, rs.ambientEquatorColor.g * ai,
              rs.ambientEquatorColor.b * ai);
  glUniform3f(programs.Loc(p, "uAmbGround"), rs.ambientGroundColor.r * ai, rs.ambientGroundColor.g * ai,
              rs.ambientGroundColor.b * ai);
  glUniform3fv(programs.Loc(p, "uSH"), 9, sh_);
  glUniform3f(programs.Loc(p, "uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
  glUniform3f(programs.Loc(p, "uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
  glUniform1i(programs.Loc(p, "uTex"), 0);
  glUniform4fv(programs.Loc(p, "uPointPos"), 4, pointPos_);
  glUniform3fv(programs.Loc(p, "uPointColor"), 4, pointCol_);
  glUniform1i(programs.Loc(p, "uPointCount"), pointCount_);
  return p;
}

void SceneMeshes::Draw(const DrawItem& it, bool twoSided) {
  gl::Programs& programs = gl_.programs;
  const Material& mat = *it.material;
  const unsigned p = UseLit(mat.lit, rs_.fog && mat.fog, twoSided);
  if (p == 0) return;
  Mat4 model = it.renderer->GetTransform().LocalToWorldMatrix();
  float nm[9];
  NormalMatrix(model, nm);
  glUniformMatrix4fv(programs.Loc(p, "uModel"), 1, GL_FALSE, model.Data());
  glUniformMatrix3fv(programs.Loc(p, "uNormalMat"), 1, GL_FALSE, nm);
  glUniform4f(programs.Loc(p, "uUvST"), mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
              mat.mainTextureOffset.y);
  Color c = mat.color;
  glUniform4f(programs.Loc(p, "uColor"), c.r, c.g, c.b, mat.IsTransparent() ? c.a : 1.0f);
  glUniform3f(programs.Loc(p, "uEmission"), mat.emissionColor.r, mat.emissionColor.g, mat.emissionColor.b);
  Color sunColor = Color::Clear();
  Vec3 sunDir{0, -1, 0};
  if (lights_.sun && layers::Contains(lights_.sun->cullingMask, it.renderer->Owner().Layer())) {
    sunColor = lights_.sun->FinalColor();
    sunDir = lights_.sun->Direction();
  }
  glUniform3f(programs.Loc(p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  glUniform3f(programs.Loc(p, "uSunDir"), sunDir.x, sunDir.y, sunDir.z);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl_.TextureId(mat.mainTexture));
  int count = 0;
  unsigned vao = gl_.MeshVao(it.mesh, count);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++gl_.stats->drawnRenderers;
}

void SceneMeshes::DrawOpaque() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Our triangles are clockwise seen from the front (left-handed), and the projection keeps
  // that on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  glDepthMask(GL_TRUE);
  for (const DrawItem& it : opaque_) Draw(it, false);
}

void SceneMeshes::CollectShadowReceivers(std::vector<Bounds>& receivers,
                                         std::vector<MeshRenderer*>& receiverOwners) const {
  for (const DrawItem& it : opaque_) {
    if (!it.renderer->receiveShadows) continue;
    receivers.push_back(it.renderer->WorldBounds());
    receiverOwners.push_back(it.renderer);
  }
  // Detected floors and table tops receive shadows too, so objects placed on them in AR
  // stand on a shadow.
  for (ArPlane* plane : world_.FindObjectsOfType<ArPlane>()) {
    if (!plane->IsActiveAndEnabled() || plane->Alignment() != PlaneAlignment::HorizontalUp) continue;
    std::vector<Vec3> ring = plane->WorldBoundary();
    if (ring.empty()) continue;
    Bounds b(ring[0], Vec3::Zero());
    for (const Vec3& v : ring) b.Encapsulate(v);
    receivers.push_back(b);
    receiverOwners.push_back(nullptr);
  }
}

void SceneMeshes::DrawBlobShadows() {
  const bool sunShadows = lights_.sun && lights_.sun->shadows != LightShadows::None && quality_.shadows;
  if (!sunShadows) return;
  std::vector<Bounds> receivers;
  std::vector<MeshRenderer*> receiverOwners;
  CollectShadowReceivers(receivers, receiverOwners);
  float strength = std::clamp(lights_.sun->shadowStrength, 0.0f, 1.0f);
  for (const DrawItem& it : opaque_) {
    if (it.renderer->shadowCastingMode == ShadowCastingMode::Off) continue;
    const Bounds b = it.renderer->WorldBounds();
    // The blob lies under where the object meets the ground, not under its whole box (a
    // loop touches the floor at its foot); never smaller than a quarter of the box, so a
    // coarse mesh's lowest vertices still give a shadow of its size.
    Bounds foot = ShadowFootprint(*it.mesh, it.renderer->GetTransform().LocalToWorldMatrix());
    foot.extents.x = std::max(foot.extents.x, b.extents.x * 0.25f);
    foot.extents.z = std::max(foot.extents.z, b.extents.z * 0.25f);
    const Vec3 c = foot.center;
    float bottom = b.Min().y;
    float best = -INFINITY;
    const Bounds* under = nullptr;
    for (size_t k = 0; k < receivers.size(); ++k) {
      if (receiverOwners[k] == it.renderer) continue;
      const Bounds& r = receivers[k];
      float top = r.Max().y;
      if (top > bottom + 0.02f) continue;
      if (c.x < r.Min().x || c.x > r.Max().x || c.z < r.Min().z || c.z > r.Max().z) continue;
      if (top > best) {
        best = top;
        under = &receivers[k];
      }
    }
    if (under == nullptr) continue;
    const MeshRenderer* underOwner = receiverOwners[static_cast<size_t>(under - receivers.data())];
    if (underOwner != nullptr && Siblings(*it.renderer, *underOwner)) continue;
    float height = bottom - best;
    float size = std::max(b.Size().x, b.Size().z);
    float fade = std::clamp(1.0f - height / std::max(0.05f, size * 2.0f), 0.0f, 1.0f);
    if (fade <= 0) continue;
    float ex = foot.extents.x * 1.35f + 0.02f, ez = foot.extents.z * 1.35f + 0.02f;
    float y = best + 0.003f;
    // Clipped to the surface it falls on (its bounds from above): a shadow never hangs past
    // the edge of a table or of the placed floor. The falloff keeps its shape; the cut part
    // of the quad is left out, not squeezed in.
    float x0 = std::max(c.x - ex, under->Min().x), x1 = std::min(c.x + ex, under->Max().x);
    float z0 = std::max(c.z - ez, under->Min().z), z1 = std::min(c.z + ez, under->Max().z);
    if (x1 <= x0 || z1 <= z0) continue;
    auto u = [&](float x) { return (x - (c.x - ex)) / (2 * ex); };
    auto v = [&](float z) { return (z - (c.z - ez)) / (2 * ez); };
    gl_.Quad(Vec3{x0, y, z0}, Vec3{x0, y, z1}, Vec3{x1, y, z1}, Vec3{x1, y, z0}, Color(0, 0, 0, 0.6f * strength * fade),
             Rect::MinMax(u(x0), v(z0), u(x1), v(z1)));
    ++gl_.stats->shadows;
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  gl_.Flush(gl_.whiteTexture, BatchMode::Blob, gl_.viewProj);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void SceneMeshes::DrawNearestSurfaceDepth(const Material& material, std::vector<const Material*>& done) {
  if (std::find(done.begin(), done.end(), &material) != done.end()) return;
  done.push_back(&material);
  // The same programs as the colour pass, so the depths match exactly.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  for (const DrawItem& it : transparent_)
    if (it.material.get() == &material) Draw(it, true);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
}

void SceneMeshes::DrawTransparent() {
  glDepthMask(GL_FALSE);
  current_ = 0;  // the passes between used other programs
  std::vector<const Material*> nearestDone;
  // The passes before may have left culling off: back faces show through, lit from behind.
  for (const DrawItem& it : transparent_) {
    if (it.material->nearestSurfaceOnly) DrawNearestSurfaceDepth(*it.material, nearestDone);
    Draw(it, true);
  }
  glDisable(GL_CULL_FACE);
}

}  // namespace

void GlRenderer::Impl::DrawScene(Camera& camera) {
  BeginPass(RenderPass::Opaque);
  SceneMeshes meshes(*this);
  meshes.DrawOpaque();

  BeginPass(RenderPass::Shadows);
  meshes.DrawBlobShadows();

  BeginPass(RenderPass::Trackables);
  DrawTrackables(camera);

  BeginPass(RenderPass::Transparent);
  meshes.DrawTransparent();
  DrawParticles();
  DrawTextMeshes();
  DrawOutlines();

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void GlRenderer::Impl::DrawParticles() {
  World& w = *world;
  // Camera-facing quads, one batch per system.
  for (ParticleSystem* ps : w.FindObjectsOfType<ParticleSystem>()) {
    if (!Visible(*ps, cullingMask) || ps->ParticleCount() == 0) continue;
    const Transform& t = ps->GetTransform();
    bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
    Mat4 toWorld = t.LocalToWorldMatrix();
    Color tint = ps->material ? ps->material->color : Color::White();
    for (const Particle& pt : ps->Particles()) {
      Vec3 pos = local ? toWorld.MultiplyPoint3x4(pt.position) : pt.position;
      float s = pt.size * 0.5f;
      Color c = pt.color * tint;
      if (ps->fadeOut) c.a *= std::clamp(pt.remaining / pt.lifetime, 0.0f, 1.0f);
      Vec3 r = camRight * s, u = camUp * s;
      Quad(pos - r - u, pos - r + u, pos + r + u, pos + r - u, c);
      ++stats->particles;
    }
    bool textured = ps->material && ps->material->mainTexture;
    Flush(textured ? TextureId(ps->material->mainTexture) : whiteTexture,
          textured ? BatchMode::Texture : BatchMode::Dot, viewProj);
  }
}

void GlRenderer::Impl::DrawTextMeshes() {
  World& w = *world;
  // Each text in its object's X-Y plane.
  for (TextMesh* tm : w.FindObjectsOfType<TextMesh>()) {
    if (!Visible(*tm, cullingMask) || tm->text.empty()) continue;
    gl::FontAtlas& atlas = FontFor(tm->font);
    // Lay out at four times the font size for crisp glyphs, then scale down.
    const float oversample = 4;
    TextStyle style;
    style.color = tm->color;
    style.size = std::clamp(tm->fontSize, 1, 64);
    std::vector<TextRun> runs = tm->richText
                                    ? ParseRichText(tm->text, style)
                                    : std::vector<TextRun>{TextRun{tm->text, tm->color, style.size, false, false}};
    gl::HAlign h = tm->alignment == TextMesh::Alignment::Left     ? gl::HAlign::Left
                   : tm->alignment == TextMesh::Alignment::Center ? gl::HAlign::Center
                                                                  : gl::HAlign::Right;
    auto glyphs =
        gl::LayoutText(atlas, runs, Rect(0, -1, 0, 1), h, gl::VAlign::Top, tm->lineSpacing, oversample, false);
    if (glyphs.empty()) continue;
    Vec2 mn = glyphs[0].min, mx = glyphs[0].max;
    for (const auto& g : glyphs) {
      mn = Vec2::Min(mn, g.min);
      mx = Vec2::Max(mx, g.max);
    }
    int a = static_cast<int>(tm->anchor);
    float ox = (a % 3 == 0) ? -mn.x : (a % 3 == 1) ? -(mn.x + mx.x) * 0.5f : -mx.x;
    float oy = (a / 3 == 0) ? -mx.y : (a / 3 == 1) ? -(mn.y + mx.y) * 0.5f : -mn.y;
    float unit = tm->characterSize * 0.1f / oversample;
    Mat4 model = tm->GetTransform().LocalToWorldMatrix();
    for (const auto& g : glyphs) {
      float x0 = (g.min.x + ox) * unit, x1 = (g.max.x + ox) * unit;
      float y0 = (g.min.y + oy) * unit, y1 = (g.max.y + oy) * unit;
      Quad(model.MultiplyPoint3x4({x0, y0, 0}), model.MultiplyPoint3x4({x0, y1, 0}),
           model.MultiplyPoint3x4({x1, y1, 0}), model.MultiplyPoint3x4({x1, y0, 0}), g.color,
           Rect(g.glyph.u0, g.glyph.v1, g.glyph.u1 - g.glyph.u0, g.glyph.v0 - g.glyph.v1));
      ++stats->glyphs;
    }
    Flush(atlas.Texture(), BatchMode::Alpha, viewProj);
  }
}

}  // namespace eng
