/*
 * Copies a preset's values into live fields that can afterwards be changed on their own, and
 * derives the sample count and render scale to draw with. The constructor and SetPresets both
 * apply their list through SetQualityLevel. A pipeline asset takes precedence over the live
 * antialiasing value without altering it.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

namespace {
int ValidSamples(int s) {
  if (s >= 8) return 8;
  if (s >= 4) return 4;
  if (s >= 2) return 2;
  return 0;
}
}  // namespace

QualitySettings::QualitySettings(World&) {
  presets_ = {
      {"Very Low", 0, false, 15, 0, 0.3f}, {"Low", 0, false, 20, 0, 0.4f},      {"Medium", 0, true, 20, 1, 0.7f},
      {"High", 2, true, 40, 2, 1.0f},      {"Very High", 4, true, 70, 3, 1.5f}, {"Ultra", 4, true, 150, 4, 2.0f},
  };
  // Must come after the list is filled, because SetQualityLevel returns at once when there are no
  // presets.
  SetQualityLevel(2);
}

std::vector<std::string> QualitySettings::Names() const {
  std::vector<std::string> out;
  for (const auto& p : presets_) out.push_back(p.name);
  return out;
}

void QualitySettings::SetPresets(std::vector<QualityPreset> presets) {
  presets_ = std::move(presets);
  // With nothing to apply, the live values stay as they were.
  if (presets_.empty()) {
    current_ = 0;
    return;
  }
  SetQualityLevel(std::clamp(current_, 0, static_cast<int>(presets_.size()) - 1));
}

void QualitySettings::SetQualityLevel(int index, bool) {
  if (presets_.empty()) return;
  int last = static_cast<int>(presets_.size()) - 1;
  if (index < 0 || index > last) {
    Log::Warning("QualitySettings: level " + std::to_string(index) + " out of range 0.." + std::to_string(last));
    index = std::clamp(index, 0, last);
  }
  current_ = index;
  const QualityPreset& p = presets_[static_cast<size_t>(index)];
  antiAliasing_ = ValidSamples(p.antiAliasing);
  shadows = p.shadows;
  shadowDistance = p.shadowDistance;
  pixelLightCount = p.pixelLightCount;
  lodBias = p.lodBias;
}

void QualitySettings::SetAntiAliasing(int samples) { antiAliasing_ = ValidSamples(samples); }

int QualitySettings::EffectiveSamples() const {
  // The asset's count is rounded down like the live one: 3 gives 2, while 1 rounds to 0 and is
  // raised back to 1.
  if (renderPipeline) return std::max(1, ValidSamples(renderPipeline->msaaSampleCount));
  return std::max(1, antiAliasing_);
}

float QualitySettings::EffectiveRenderScale() const {
  return renderPipeline ? std::clamp(renderPipeline->renderScale, 0.1f, 2.0f) : 1.0f;
}

}  // namespace eng
