// Cost of mixing one frame of sound on the main thread.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Core.h"

namespace {

// One 60 Hz frame (800 output frames at 48 kHz) with N looping sources, each with a one-shot.
void BM_MixFrame(benchmark::State& state) {
  eng::World world;
  const eng::AudioClipPtr hum = eng::SynthEngineHum();
  const eng::AudioClipPtr beep = eng::SynthBeep(880.0f, 10.0f);
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    eng::SceneObject& o = world.CreateObject("Source");
    eng::AudioSource& s = o.AddComponent<eng::AudioSource>();
    s.clip = hum;
    s.SetLoop(true);
    s.SetPitch(0.8f + 0.01f * static_cast<float>(i));
    s.SetVolume(0.02f);
    s.Play();
    s.PlayOneShot(beep, 0.5f);
    sources.push_back(&s);
  }
  eng::AudioMixer& mixer = world.Service<eng::AudioMixer>();
  for (auto _ : state) {
    mixer.Render(800);
    benchmark::DoNotOptimize(mixer.LastPeak());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2 * 800);
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(16)->Arg(64);

// One frame with N sources that exist but play nothing (stopped, or their clip has ended):
// the headless game's usual case between sounds.
void BM_MixFrameSilent(benchmark::State& state) {
  eng::World world;
  const eng::AudioClipPtr hum = eng::SynthEngineHum();
  for (int i = 0; i < state.range(0); ++i) {
    eng::AudioSource& s = world.CreateObject("Source").AddComponent<eng::AudioSource>();
    s.clip = hum;
  }
  eng::AudioMixer& mixer = world.Service<eng::AudioMixer>();
  for (auto _ : state) {
    mixer.Render(800);
    benchmark::DoNotOptimize(mixer.LastPeak());
  }
}
BENCHMARK(BM_MixFrameSilent)->Arg(0)->Arg(16)->Arg(64);

void BM_SynthApplause(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(eng::SynthApplause(2.5f, 7));
}
BENCHMARK(BM_SynthApplause);

}  // namespace
