#pragma once
// Post-processing: a profile of image effects and the volume component that puts one on a
// camera. The GL renderer applies the main camera's enabled volume to the drawn scene before
// the UI is drawn over it (the UI is never graded or vignetted).
//
// Effects, in the order they apply to a pixel (colours 0..1, linear blend in display space):
//   bloom      pixels brighter than `threshold` (max channel) spill a blurred glow, times
//              `intensity`, added on top
//   grading    colour x 2^exposure x colorFilter; saturation about the luminance (0 grey, 1 as
//              is); contrast about mid-grey 0.5 (1 as is); then clamped to 0..1
//   vignette   the corners darken towards `color` by up to `intensity`, starting `smoothness`
//              (0..1) of the half-diagonal from the edge
// A disabled effect costs nothing; a profile with every effect disabled draws the scene as is.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace eng {

struct ColorGrading {
  bool enabled = false;
  float exposure = 0;    // stops
  float contrast = 1;    // 1 = unchanged
  float saturation = 1;  // 1 = unchanged, 0 = grey
  Color colorFilter = Color::White();
};

struct Vignette {
  bool enabled = false;
  float intensity = 0.35f;   // 0..1
  float smoothness = 0.45f;  // 0..1
  Color color{0, 0, 0, 1};
};

struct Bloom {
  bool enabled = false;
  float threshold = 0.8f;  // 0..1
  float intensity = 0.6f;
};

struct PostProcessProfile {
  std::string name;
  ColorGrading colorGrading;
  Vignette vignette;
  Bloom bloom;

  // True when at least one effect is enabled.
  bool AnyEnabled() const { return colorGrading.enabled || vignette.enabled || bloom.enabled; }
};

// On a camera: the profile its picture is drawn through while the component is enabled. No
// profile (or a disabled component) = no post-processing.
class PostProcessVolume : public Component {
 public:
  std::shared_ptr<PostProcessProfile> profile;

  // The profile the renderer applies for this camera now: nullptr when the volume is disabled,
  // inactive, has no profile or the profile enables nothing.
  static const PostProcessProfile* Active(const Component* camera);
};

}  // namespace eng
