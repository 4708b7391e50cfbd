#pragma once
// A device's frame-cost model for headless runs. Headless, real time is the runner's fixed frame
// time, so anything that measures the frame rate would always see the same; a device profile
// instead says what drawing a frame costs on that device, and the headless runner lets a frame
// take the longer of its fixed frame time and the modelled time (a device that finishes early
// waits for the display, one that does not is late):
//
//   ms = baseMs
//      + perMegapixelMs    x scene megapixels (screen pixels x render scale^2) x (1 + extra
//                            MSAA samples x msaaSampleShare)
//      + perShadowMs       x blob shadows (shadow-casting mesh renderers while the quality
//                            settings and a directional light with shadows allow them)
//      + perLightMs        x point and spot lights (at most the four the renderer draws)
//      + per100ParticlesMs x live particles / 100
//      + postEffectMs      x post-processing effects on the main camera x screen megapixels
//
// Every count is what the renderer would draw from the world now. A model with every figure 0
// (the default) costs nothing: frames take the fixed frame time.
namespace eng {

class World;

struct FrameCostModel {
  float baseMs = 0;
  float perMegapixelMs = 0;
  float msaaSampleShare = 0;
  float perShadowMs = 0;
  float perLightMs = 0;
  float per100ParticlesMs = 0;
  float postEffectMs = 0;

  bool Empty() const {
    return baseMs == 0 && perMegapixelMs == 0 && perShadowMs == 0 && perLightMs == 0 && per100ParticlesMs == 0 &&
           postEffectMs == 0;
  }
};

// What the model counts in the world now.
struct FrameWorkload {
  float sceneMegapixels = 0;
  int samples = 1;
  int shadows = 0;
  int lights = 0;
  int particles = 0;
  int postEffects = 0;
  float screenMegapixels = 0;
};

FrameWorkload MeasureWorkload(World& world);
// The modelled milliseconds of a frame with this workload.
float FrameMilliseconds(const FrameCostModel& model, const FrameWorkload& workload);

}  // namespace eng
