// The frame-rate benchmark: from the highest level down to the first level that reaches the
// minimum, the result lines, skipping, and a frame time of zero.
#include <algorithm>
#include <cmath>
#include <map>

#include "KvalitaScena.h"
#include "flow/NactiScenuInit.h"
#include "platform/ui/Text.h"
#include "quality/KvalitaSystemBenchmark.h"

namespace tabletop::test {
namespace {

struct BenchmarkScena : KvalitaScena {
  KvalitaSystem* ks = nullptr;
  KvalitaSystemBenchmark* benchmark = nullptr;
  eng::Text* log = nullptr;
  eng::Text* uroven = nullptr;
  std::vector<std::string> nactene;
  std::string textLogu;        // FPSLog as it read before the next scene replaced the benchmark's
  std::string textUrovne;      // the level label, likewise
  size_t vzorkuFrameRate = 0;  // the benchmark's frame-rate samples, likewise

  explicit BenchmarkScena(int tieru, bool init = true) {
    w.Scenes().Register("Menu", [](eng::World&) {});
    w.Scenes().sceneLoaded.AddListener([this](eng::Scene& sc, eng::LoadSceneMode) { nactene.push_back(sc.Name()); });
    if (init) {
      ks = &System([tieru](KvalitaSystem& k) { k.defaultniGrafika = CpuTiery(tieru); });
      tw.Create("Nacti").AddComponent<NactiScenuInit>();
    }
    Manager(tieru);
    eng::World::Batch batch(w);
    eng::SceneObject& o = tw.Create("Benchmark");
    log = &tw.Create("FPSLog", &o).AddComponent<eng::Text>();
    uroven = &tw.Create("Uroven", &o).AddComponent<eng::Text>();
    benchmark = &o.AddComponent<KvalitaSystemBenchmark>();
    benchmark->komponenty.FPSLog = log;
    benchmark->komponenty.testovanaUroven = uroven;
  }

  // Steps with the frame time of the frame rate the level under test gives, until the next
  // scene loads (or `sekund` of real time pass).
  void Mer(const std::map<int, float>& fpsPodleStupne, float sekund = 40) {
    double konec = w.GetTime().unscaledTime + sekund;
    while (nactene.empty() && w.GetTime().unscaledTime < konec) {
      // The next scene destroys these objects: read them while they live.
      textLogu = log->text;
      textUrovne = uroven->text;
      vzorkuFrameRate = benchmark->frameRateSeznam.size();
      auto it = fpsPodleStupne.find(Ulozeno());
      // Half a frame per second more, so the truncated samples read the whole number.
      tw.Step(1, 1.0f / ((it == fpsPodleStupne.end() ? 60.0f : it->second) + 0.5f));
    }
  }
};

TEST(KvalitaSystemBenchmark, MeasuresDownToTheFirstLevelThatReachesTheMinimum) {
  BenchmarkScena s(5);  // highest level 4
  s.Mer({{4, 15}, {3, 18}, {2, 25}, {1, 60}});
  EXPECT_EQ(s.nactene, (std::vector<std::string>{"Menu"}));
  EXPECT_EQ(s.Ulozeno(), 2);
  EXPECT_EQ(s.tw.log.Count("Benchmark testuji ["), 3);
  EXPECT_TRUE(s.tw.log.Contains("Benchmark nastavuji [2]"));
  EXPECT_EQ(s.tw.log.Count("FPS Benchmark: "), 6) << "read twice per level";
  // One line per level measured; the averages include the smoothing's settling, so only the
  // last (steady) one is pinned exactly.
  EXPECT_EQ(s.textLogu.rfind("L4 <color=white>/</color> <color=red>", 0), 0u) << ::testing::PrintToString(s.textLogu);
  EXPECT_NE(s.textLogu.find("\nL3 <color=white>/</color> <color=red>"), std::string::npos);
  EXPECT_NE(s.textLogu.find("\nL2 <color=white>/</color> <color=red>2"), std::string::npos);
  EXPECT_EQ(std::count(s.textLogu.begin(), s.textLogu.end(), '\n'), 3);
  EXPECT_EQ(s.textUrovne, "L2");
  EXPECT_EQ(s.vzorkuFrameRate, 10u);
}

TEST(KvalitaSystemBenchmark, EqualPassesAndAllFailingEndsAtLevelZeroUnmeasured) {
  BenchmarkScena rovno(5);
  rovno.Mer({{4, 20}});
  EXPECT_EQ(rovno.Ulozeno(), 4) << "an average equal to the minimum passes";
  EXPECT_EQ(rovno.tw.log.Count("Benchmark testuji ["), 1);

  BenchmarkScena zadny(5);
  zadny.Mer({{4, 10}, {3, 10}, {2, 10}, {1, 10}, {0, 10}});
  EXPECT_EQ(zadny.Ulozeno(), 0);
  EXPECT_EQ(zadny.tw.log.Count("Benchmark testuji ["), 4) << "level 0 is not measured";
  EXPECT_EQ(std::count(zadny.textLogu.begin(), zadny.textLogu.end(), '\n'), 4);
  EXPECT_EQ(zadny.nactene, (std::vector<std::string>{"Menu"}));

  BenchmarkScena jeden(1);  // highest level 0
  jeden.Mer({});
  EXPECT_EQ(jeden.nactene, (std::vector<std::string>{"Menu"}));
  EXPECT_FALSE(jeden.tw.log.Contains("Benchmark testuji"));
}

TEST(KvalitaSystemBenchmark, SkipKeepsTheLevelUnderTest) {
  BenchmarkScena s(5);
  s.Mer({{4, 10}, {3, 10}}, 5.0f);  // level 4 fails after ~4 s; level 3 is being measured
  ASSERT_TRUE(s.nactene.empty());
  ASSERT_EQ(s.Ulozeno(), 3);
  s.benchmark->ProvedSkip();
  s.Mer({}, 1);
  EXPECT_EQ(s.nactene, (std::vector<std::string>{"Menu"}));
  EXPECT_EQ(s.Ulozeno(), 3);
  EXPECT_FALSE(s.tw.log.Contains("Benchmark testuji [2]")) << "the routine never resumes";
}

TEST(KvalitaSystemBenchmark, AZeroFrameTimeReadsAsAFiniteFrameRate) {
  BenchmarkScena s(3);
  s.tw.Step(5, 0.0f);
  EXPECT_TRUE(std::isfinite(s.benchmark->fps));
  EXPECT_FLOAT_EQ(s.benchmark->fps, 1.0f / KvalitaSystemBenchmark::kNejkratsiSnimek);
  s.tw.Step(600, 0.01f);  // and the measurement goes on once real time runs again
  EXPECT_FALSE(s.nactene.empty());
}

TEST(KvalitaSystemBenchmark, OpenedWithoutTheFirstScenesSystemsSkips) {
  BenchmarkScena s(3, /*init=*/false);
  s.tw.Step(3);
  EXPECT_TRUE(s.tw.log.Contains("<color=red>Chybi mi komponenty z Initu</color>"));
  EXPECT_FALSE(s.tw.log.Contains("Benchmark testuji"));
}

}  // namespace
}  // namespace tabletop::test
