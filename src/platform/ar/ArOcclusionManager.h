#pragma once
// Occlusion of the AR camera: the component's enabled flag switches it; the device profile
// says whether each capability (human stencil, human depth, environment depth) is supported,
// unsupported or unknown. When environment depth is supported and the manager enabled, the
// platform delivers a depth image of the room as the camera sees it. Lives on the AR camera's
// object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/DeviceProfile.h"

namespace eng {

enum class EnvironmentDepthMode { Disabled, Fastest, Medium, Best };

// Depth along the camera's forward axis, in session metres (0 where nothing was hit); row 0
// is the bottom of the picture.
struct ArDepthImage {
  int width = 0;
  int height = 0;
  std::vector<float> depth;
  float At(int x, int y) const {
    return depth[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

class ArOcclusionManager : public Component {
 public:
  EnvironmentDepthMode requestedEnvironmentDepthMode = EnvironmentDepthMode::Medium;

  CapabilitySupport HumanSegmentationStencilImageSupported() const;
  CapabilitySupport HumanSegmentationDepthImageSupported() const;
  CapabilitySupport EnvironmentDepthImageSupported() const;
  // The mode in effect: the requested one while enabled and supported, else Disabled.
  EnvironmentDepthMode CurrentEnvironmentDepthMode() const;
  // Width of the depth image per mode (Fastest 96, Medium 160, Best 256 pixels); the height
  // follows the camera's aspect.
  static int DepthWidth(EnvironmentDepthMode mode);
  // True while the room's depth hides the virtual content behind it: environment depth is in
  // effect (enabled and supported) and the session is tracking. The renderer asks this every
  // frame; the room's depth it uses is the room's own geometry, sharper than the depth image.
  bool OccludesVirtualContent() const;

  // Fills the depth image of this moment; false (image untouched) while the mode in effect is
  // Disabled or the session is not tracking.
  bool TryAcquireEnvironmentDepth(ArDepthImage& image) const;
};

}  // namespace eng
