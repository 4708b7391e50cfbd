// Cost of rendering the game's music tracks from their scores (done once per process, the
// first time the music is needed), per track.
#include <benchmark/benchmark.h>

#include "content/HudbaSkladby.h"
#include "platform/audio/Sequencer.h"

namespace {

void BM_RenderTrack(benchmark::State& state) {
  const eng::Score score = tabletop::content::HerniSkore()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderScore(score));
  state.SetLabel(score.name + ", " + std::to_string(static_cast<int>(score.Seconds())) + " s of music");
}
BENCHMARK(BM_RenderTrack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
