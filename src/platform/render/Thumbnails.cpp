/*
 * Prepares square pictures of objects and queues them until a renderer takes the queue. A request
 * by key snapshots the object's meshes, materials and matrices and returns a blank texture at
 * once, to be filled later. Frame places the camera for such a request by fitting the box that
 * ItemBounds computes.
 */
#include "platform/render/Thumbnails.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace eng {

// Transforms the eight corners of each mesh's local box rather than its vertices, so a rotated
// mesh can get a looser box than it needs. Bits 0, 1 and 2 of i pick the sign on x, y and z.
Bounds ThumbnailRequest::ItemBounds() const {
  bool first = true;
  Bounds out(Vec3::Zero(), Vec3::Zero());
  for (const ThumbnailItem& it : items) {
    if (!it.mesh || it.mesh->VertexCount() == 0) continue;
    const Bounds& b = it.mesh->GetBounds();
    for (int i = 0; i < 8; ++i) {
      Vec3 corner = b.center + Vec3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                    (i & 4) ? b.extents.z : -b.extents.z);
      Vec3 p = it.model.MultiplyPoint3x4(corner);
      if (first) out = Bounds(p, Vec3::Zero());
      else out.Encapsulate(p);
      first = false;
    }
  }
  return out;
}

ThumbnailRequest::Framing ThumbnailRequest::Frame() const {
  const Bounds b = ItemBounds();
  Vec3 forward = viewDirection.SqrMagnitude() > 1e-8f ? viewDirection.Normalized() : Vec3::Forward();
  const Quat rotation = Quat::LookRotation(forward);
  const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
  // At 30 degrees and a margin of 0.08, t is about 0.268 * 0.92 = 0.247. The clamp stops a margin
  // of 1 or more from making the divisor below zero or negative.
  const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad) * std::clamp(1 - margin, 0.1f, 1.0f);
  // Every corner, seen from a camera `d` back from the centre along forward, lies at depth
  // d + z and must have |x|, |y| <= t (d + z): the nearest d that fits all of them.
  float d = 0;
  // Without this floor, bounds of zero size would put the camera at their centre, with both clip
  // planes at distance zero.
  const float radius = std::max(b.extents.Magnitude(), 1e-3f);
  for (int i = 0; i < 8; ++i) {
    Vec3 c = Vec3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                  (i & 4) ? b.extents.z : -b.extents.z);
    const float x = Vec3::Dot(c, right), y = Vec3::Dot(c, up), z = Vec3::Dot(c, forward);
    d = std::max({d, std::abs(x) / t - z, std::abs(y) / t - z});
  }
  d = std::max(d, radius * 1.05f);  // the camera stays outside the bounds
  Framing f;
  f.position = b.center - forward * d;
  f.view = Mat4::TRS(f.position, rotation, Vec3::One()).Inverse();
  // At the minimum distance the subtraction gives zero, so a hundredth of d keeps the near plane
  // in front of the camera.
  const float nearZ = std::max(d - radius * 1.05f, d * 0.01f);
  f.projection = Mat4::Perspective(fieldOfView, 1, nearZ, d + radius * 1.05f);
  return f;
}

std::shared_ptr<Texture> Thumbnails::Request(const std::string& key, const SceneObject& object, int size) {
  ENG_ASSERT(size > 0, "a picture needs a size");
  if (auto it = made_.find(key); it != made_.end()) return it->second;
  auto texture = std::make_shared<Texture>(size, size, Color::Clear());
  texture->name = "Thumbnail " + key;
  texture->wrapMode = WrapMode::Clamp;
  ThumbnailRequest r;
  r.target = texture;
  // Only the position is taken out; the object's rotation and scale still show in the picture.
  const Mat4 toPicture = Mat4::Translate(-object.GetTransform().Position());
  for (MeshRenderer* mr : DrawnMeshRenderers(object))
    r.items.push_back({mr->DrawnMesh(), mr->SharedMaterial(), toPicture * mr->GetTransform().LocalToWorldMatrix()});
  // Stored before anything is drawn, so a second call finds the texture while the first request is
  // still waiting.
  made_[key] = texture;
  Request(std::move(r));
  return texture;
}

void Thumbnails::Request(ThumbnailRequest request) {
  ENG_ASSERT(request.target != nullptr, "a picture needs a texture to go into");
  pending_.push_back(std::move(request));
}

std::vector<ThumbnailRequest> Thumbnails::TakePending() {
  std::vector<ThumbnailRequest> out;
  out.swap(pending_);
  return out;
}

}  // namespace eng
