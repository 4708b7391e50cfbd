#pragma once
// Named quality presets and the current one, antialiasing and the render-pipeline assets
// (render scale and MSAA sample count) that the renderer honours. One per world.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

// What one preset sets when it becomes current.
struct QualityPreset {
  std::string name;
  // 0, 2, 4 or 8 samples.
  int antiAliasing = 0;
  bool shadows = true;
  float shadowDistance = 40;
  int pixelLightCount = 2;
  float lodBias = 1;
};

// Render scale (fraction of the window's pixels the scene is drawn at) and MSAA samples.
struct RenderPipelineAsset {
  std::string name;
  float renderScale = 1;
  int msaaSampleCount = 1;
};

class QualitySettings : public WorldService {
 public:
  // Starts with the six usual presets: Very Low, Low, Medium, High, Very High, Ultra;
  // current index 2 (Medium).
  explicit QualitySettings(World& world);

  const std::vector<QualityPreset>& Presets() const { return presets_; }
  std::vector<std::string> Names() const;
  // Replaces the presets; the current index is clamped into the new list and applied.
  void SetPresets(std::vector<QualityPreset> presets);
  int GetQualityLevel() const { return current_; }
  // Makes preset index current (clamped to the list, logged when out of range) and copies its
  // settings (antialiasing included) into the live values. applyExpensiveChanges is accepted
  // for parity with callers; every change here is cheap.
  void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  // Live antialiasing: 0, 2, 4 or 8. Other values are rounded down to the nearest of those
  // (1 -> 0, 3 -> 2, 5..7 -> 4, above 8 -> 8; negative -> 0).
  int AntiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);
  bool shadows = true;
  float shadowDistance = 40;
  int pixelLightCount = 2;
  float lodBias = 1;
  int vSyncCount = 1;

  // When set, the renderer draws at its render scale with its MSAA samples instead of the
  // live antialiasing value.
  std::shared_ptr<RenderPipelineAsset> renderPipeline;

  // Samples the renderer should use now.
  int EffectiveSamples() const;
  float EffectiveRenderScale() const;

  static QualitySettings& Of(World& world) { return world.Service<QualitySettings>(); }

 private:
  std::vector<QualityPreset> presets_;
  int current_ = 0;
  int antiAliasing_ = 0;
};

}  // namespace eng
