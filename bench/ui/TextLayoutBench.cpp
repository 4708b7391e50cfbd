// Text layout as the renderer runs it for every UI text every frame: a label that fits at its
// size (one pass) and one that best fit has to shrink (a search of passes), Latin and Japanese.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/ui/TextLayout.h"

namespace {

using namespace eng;

void Layout(benchmark::State& state, const std::string& text, float width) {
  const FontFace& face = *FontFace::For(nullptr);
  TextLayoutSettings s;
  s.box = Rect(0, 0, width, 44);
  s.h = HAlign::Center;
  s.v = VAlign::Middle;
  s.scale = 0.5f;
  s.bestFit = true;
  s.minSize = 33;
  const std::vector<TextRun> runs{TextRun{text, Color(1, 1, 1, 1), 56, false, false}};
  float shrink = 1;
  for (auto _ : state) {
    TextLayout t = LayOutText(face, runs, s);
    shrink = t.sizeFactor;
    benchmark::DoNotOptimize(t.glyphs.data());
  }
  state.counters["sizeFactor"] = shrink;
}

void BM_TextLayout_Fits(benchmark::State& state) { Layout(state, "Driver", 108); }
void BM_TextLayout_BestFit(benchmark::State& state) { Layout(state, "Configurações", 108); }
void BM_TextLayout_JapaneseFits(benchmark::State& state) { Layout(state, "運転席", 108); }
void BM_TextLayout_JapaneseBestFit(benchmark::State& state) { Layout(state, "クルーズ\u200Bコントロール", 108); }

BENCHMARK(BM_TextLayout_Fits);
BENCHMARK(BM_TextLayout_BestFit);
BENCHMARK(BM_TextLayout_JapaneseFits);
BENCHMARK(BM_TextLayout_JapaneseBestFit);

}  // namespace
