/*
 * Turns the current world into a modelled frame time in two steps: MeasureWorkload counts what
 * there is to draw, and FrameMilliseconds prices those counts with a device's figures. The second
 * step reads nothing but its arguments, so one workload can be priced for several devices.
 */
#include "platform/render/FrameCost.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace eng {

FrameWorkload MeasureWorkload(World& world) {
  FrameWorkload w;
  const Screen& screen = world.Service<Screen>();
  const QualitySettings& quality = QualitySettings::Of(world);
  w.screenMegapixels = static_cast<float>(screen.width) * static_cast<float>(screen.height) / 1e6f;
  const float scale = quality.EffectiveRenderScale();
  // The scale applies to width and height alike, so it counts twice: 2 megapixels at scale 0.5
  // leave 0.5.
  w.sceneMegapixels = w.screenMegapixels * scale * scale;
  w.samples = quality.EffectiveSamples();
  bool sunShadows = false;
  for (Light* l : world.FindObjectsOfType<Light>()) {
    if (!l->Enabled()) continue;
    // Directional lights add nothing to w.lights; they only decide whether shadows are counted
    // below.
    if (l->type == LightType::Directional) sunShadows = sunShadows || l->shadows != LightShadows::None;
    else w.lights = std::min(4, w.lights + 1);
  }
  if (sunShadows && quality.shadows) {
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
      if (r->Enabled() && r->shadowCastingMode != ShadowCastingMode::Off) ++w.shadows;
  }
  for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) w.particles += p->ParticleCount();
  if (const PostProcessProfile* profile = PostProcessVolume::Active(Camera::Main(world))) {
    w.postEffects = (profile->colorGrading.enabled ? 1 : 0) + (profile->vignette.enabled ? 1 : 0) +
                    (profile->bloom.enabled ? 1 : 0);
  }
  return w;
}

float FrameMilliseconds(const FrameCostModel& m, const FrameWorkload& w) {
  // The first sample is already in the base cost: 4 samples at a share of 0.1 give 1.3.
  const float msaa = 1.0f + static_cast<float>(std::max(0, w.samples - 1)) * m.msaaSampleShare;
  // Post effects are priced by screen pixels, so a lower render scale does not make them cheaper.
  return m.baseMs + m.perMegapixelMs * w.sceneMegapixels * msaa + m.perShadowMs * static_cast<float>(w.shadows) +
         m.perLightMs * static_cast<float>(w.lights) + m.per100ParticlesMs * static_cast<float>(w.particles) / 100.0f +
         m.postEffectMs * static_cast<float>(w.postEffects) * w.screenMegapixels;
}

}  // namespace eng
