#pragma once
// A camera component: perspective or orthographic projection from its object's position and
// rotation (scale ignored). Screen points are pixels from the bottom-left of the camera's
// viewport rect on the Screen; the z of a screen point is the distance in front of the camera
// along its forward axis (negative behind it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Mat4.h"

namespace eng {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the vertical extent
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  LayerMask cullingMask = layers::kEverything;
  // Cameras draw in increasing depth order.
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  // Normalised viewport rect on the screen.
  Rect rect{0, 0, 1, 1};
  // Set by the AR platform on its camera: the room is drawn as the feed behind this camera.
  bool showsCameraFeed = false;
  // With showsCameraFeed: the room keeps its depth, so it hides what lies behind it like any
  // scene geometry (the room as a plain 3-D scene rather than a picture behind the game).
  bool feedKeepsDepth = false;

  // The first enabled camera, active in the hierarchy, tagged "MainCamera".
  static Camera* Main(World& world);
  // Enabled cameras active in the hierarchy, sorted by depth (then creation order).
  static std::vector<Camera*> AllCameras(World& world);

  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;
  Mat4 ProjectionMatrix() const;
  Mat4 WorldToCameraMatrix() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // Screen point (pixels) with z = distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // Ray from the near plane through the point.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Vec2 ScreenToViewport(Vec2 screen) const;
};

}  // namespace eng
