/*
 * Answers what occlusion the device offers and renders the environment depth image on the CPU.
 * Support comes from the platform's device profile at each call, so nothing is cached here.
 * CurrentEnvironmentDepthMode is the common gate: OccludesVirtualContent and
 * TryAcquireEnvironmentDepth both go through it and then also require a tracking session.
 */
#include "platform/ar/ArOcclusionManager.h"

#include <cmath>

#include "platform/ar/ArPlatform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace eng {

CapabilitySupport ArOcclusionManager::HumanSegmentationStencilImageSupported() const {
  return ArPlatform::Get(GetWorld()).Profile().occlusion.humanStencil;
}
CapabilitySupport ArOcclusionManager::HumanSegmentationDepthImageSupported() const {
  return ArPlatform::Get(GetWorld()).Profile().occlusion.humanDepth;
}
CapabilitySupport ArOcclusionManager::EnvironmentDepthImageSupported() const {
  return ArPlatform::Get(GetWorld()).Profile().occlusion.environmentDepth;
}

EnvironmentDepthMode ArOcclusionManager::CurrentEnvironmentDepthMode() const {
  // Anything but Supported disables depth, so an unknown capability counts as missing.
  if (!IsActiveAndEnabled() || EnvironmentDepthImageSupported() != CapabilitySupport::Supported)
    return EnvironmentDepthMode::Disabled;
  return requestedEnvironmentDepthMode;
}

int ArOcclusionManager::DepthWidth(EnvironmentDepthMode mode) {
  switch (mode) {
    case EnvironmentDepthMode::Disabled: return 0;
    case EnvironmentDepthMode::Fastest: return 96;
    case EnvironmentDepthMode::Medium: return 160;
    case EnvironmentDepthMode::Best: return 256;
  }
  return 0;
}

bool ArOcclusionManager::OccludesVirtualContent() const {
  return CurrentEnvironmentDepthMode() != EnvironmentDepthMode::Disabled &&
         ArPlatform::Get(GetWorld()).SessionState() == ArSessionState::SessionTracking;
}

bool ArOcclusionManager::TryAcquireEnvironmentDepth(ArDepthImage& image) const {
  EnvironmentDepthMode mode = CurrentEnvironmentDepthMode();
  ArPlatform& platform = ArPlatform::Get(GetWorld());
  if (mode == EnvironmentDepthMode::Disabled || platform.SessionState() != ArSessionState::SessionTracking)
    return false;
  // Used when the object carries no Camera.
  float fov = 60, aspect = 16.0f / 9.0f;
  if (const Camera* cam = GetComponent<Camera>()) {
    fov = cam->fieldOfView;
    aspect = cam->Aspect();
  }
  int w = DepthWidth(mode);
  // Medium at 16:9 gives 160 / (16/9) = 90 rows. The minimum of 1 keeps very wide aspects from
  // producing an empty image.
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / aspect)));
  image.width = w;
  image.height = h;
  // Clears whatever a reused image held, so pixels whose ray hits nothing read 0.
  image.depth.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  const ArRoom& room = platform.Room();
  ArPose pose = platform.DevicePose();
  // Hits are projected onto this axis instead of using the ray's length, so a flat wall facing the
  // camera has one depth across the picture.
  Vec3 forward = pose.Forward();
  float tanHalf = std::tan(fov * kDeg2Rad * 0.5f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
      // y = 0 gives v near -1, the lower edge of the view, which makes row 0 the bottom.
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
      Ray ray(pose.position, pose.rotation * Vec3(u * tanHalf * aspect, v * tanHalf, 1));
      if (auto hit = room.Raycast(ray, 1000.0f))
        image.depth[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            Vec3::Dot(hit->point - pose.position, forward);
    }
  return true;
}

}  // namespace eng
