#pragma once
// The offscreen renderer the render benchmarks share, made once. The software rasteriser
// draws with a fixed number of threads (LP_NUM_THREADS, 2 unless the environment sets it:
// a two-core machine), so figures from a shared machine of many cores stay comparable.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/Offscreen.h"

namespace bench {

inline int RenderThreads() {
  const char* n = std::getenv("LP_NUM_THREADS");
  return n != nullptr ? std::atoi(n) : 0;
}

// nullptr (the benchmark skipped with the reason) without OpenGL.
inline eng::OffscreenRenderer* SharedRenderer(benchmark::State& state) {
  static std::string error;
  static std::unique_ptr<eng::OffscreenRenderer> renderer = [] {
    ::setenv("LP_NUM_THREADS", "2", 0);  // read when the GL context is made
    return eng::OffscreenRenderer::Create(&error);
  }();
  if (!renderer) state.SkipWithError(("no OpenGL: " + error).c_str());
  state.counters["threads"] = RenderThreads();
  return renderer.get();
}

}  // namespace bench
