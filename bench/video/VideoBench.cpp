// What --video costs per frame: converting and encoding one phone-sized RGBA frame (the
// rendering is the same as for any screenshot and is not counted here).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/VideoEncoder.h"

namespace {

void EncodeFrame(benchmark::State& state, const char* ending) {
  const int w = 540, h = 960;
  const std::string path = (std::filesystem::temp_directory_path() / (std::string("tt-bench-video") + ending)).string();
  std::string error;
  std::unique_ptr<eng::VideoEncoder> v = eng::VideoEncoder::Open(path, w, h, 60, &error);
  if (!v) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
  int i = 0;
  for (auto _ : state) {
    // A moving gradient, so every frame differs as a game's frames do.
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = static_cast<uint8_t>((p / 4 % w + static_cast<size_t>(i)) & 0xFF);
      rgba[p + 1] = static_cast<uint8_t>((p / 4 / w) & 0xFF);
      rgba[p + 2] = 90;
      rgba[p + 3] = 255;
    }
    ++i;
    if (!v->AddFrame(rgba.data(), w, h)) state.SkipWithError(v->Error().c_str());
  }
  v->Close();
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations());
}

void BM_EncodeFrameMp4(benchmark::State& state) { EncodeFrame(state, ".mp4"); }
void BM_EncodeFrameWebm(benchmark::State& state) { EncodeFrame(state, ".webm"); }
BENCHMARK(BM_EncodeFrameMp4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EncodeFrameWebm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
