/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * Screen pixels become viewport fractions through the rect and the Screen service, and viewport
 * fractions become world points or rays through the object's position and rotation. Nothing is
 * cached, so each call reflects the current fields, transform and screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace eng {

Camera* Camera::Main(World& world) {
  for (SceneObject* o : world.FindObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->Enabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  std::vector<Camera*> cams;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->Enabled()) cams.push_back(c);
  // The stable sort leaves cameras of equal depth in the order the world returned them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

float Camera::PixelWidth() const { return GetWorld().Service<Screen>().width * rect.width; }
float Camera::PixelHeight() const { return GetWorld().Service<Screen>().height * rect.height; }

float Camera::Aspect() const {
  float h = PixelHeight();
  // The fallback of 1 avoids dividing by zero when the screen or rect has no height.
  return h > 0 ? PixelWidth() / h : 1.0f;
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    float a = Aspect();
    // The size is half the height: 5 at aspect 1.6 spans -8 to 8 across and -5 to 5 up.
    return Mat4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                       farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale keeps the object's own scale out, so view-space z stays a distance in world units.
  return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
  const Screen& s = GetWorld().Service<Screen>();
  float x0 = rect.x * s.width, y0 = rect.y * s.height;
  float w = PixelWidth(), h = PixelHeight();
  // With a 1920-pixel screen and a rect of x 0.5 and width 0.5, pixel 1440 gives (1440 - 960) /
  // 960 = 0.5.
  return {w > 0 ? (screen.x - x0) / w : 0, h > 0 ? (screen.y - y0) / h : 0};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vec4 clip = ProjectionMatrix() * Vec4(v, 1.0f);
  float w = clip.w;
  // In perspective w reaches zero for points level with the camera, and the tiny substitute keeps
  // the division finite.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  // Clip x and y go from -1..1 to 0..1, but z is the view-space distance, which
  // ViewportToWorldPoint expects back.
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = GetWorld().Service<Screen>();
  Vec3 vp = WorldToViewportPoint(world);
  return {rect.x * s.width + vp.x * PixelWidth(), rect.y * s.height + vp.y * PixelHeight(), vp.z};
}

Ray Camera::ViewportPointToRay(Vec2 vp) const {
  const Transform& t = GetTransform();
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Quat rot = t.Rotation();
  if (orthographic) {
    Vec3 local{nx * orthographicSize * Aspect(), ny * orthographicSize, nearClipPlane};
    return Ray(t.Position() + rot * local, rot * Vec3::Forward());
  }
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // With z at 1, scaling by nearClipPlane puts the origin exactly on the near plane. At 90 degrees
  // and aspect 1, viewport (1, 0.5) gives (1, 0, 1).
  Vec3 dir{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
  return Ray(t.Position() + rot * (dir * nearClipPlane), rot * dir);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(ScreenToViewport(screen)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  const Transform& t = GetTransform();
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Quat rot = t.Rotation();
  // Orthographic offsets do not depend on distance, unlike the perspective case below, where x and
  // y grow with vp.z.
  if (orthographic) return t.Position() + rot * Vec3{nx * orthographicSize * Aspect(), ny * orthographicSize, vp.z};
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  return t.Position() + rot * Vec3{nx * tanHalf * Aspect() * vp.z, ny * tanHalf * vp.z, vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 vp = ScreenToViewport({screen.x, screen.y});
  return ViewportToWorldPoint({vp.x, vp.y, screen.z});
}

}  // namespace eng
