// The quality system: tier detection, the tier clamp, safe quality, resolution steps, manual
// antialiasing and the benchmark gate.
#include "DialogScene.h"
#include "KvalitaScena.h"
#include "platform/render/Screen.h"

namespace tabletop::test {
namespace {

// Cores and memory default to values above what CpuTiery asks for (4 cores, 900 MB), so the
// frequency alone decides which tiers a device made here passes.
eng::DeviceProfile Zarizeni(int mhz, int jadra = 8, int ram = 4000) {
  eng::DeviceProfile p;
  p.processorFrequencyMHz = mhz;
  p.processorCount = jadra;
  p.systemMemoryMB = ram;
  return p;
}

// Detection walks the tiers upwards, remembers the last one that passed and stops at the first
// that fails. Each case runs in its own scene, so a stored level cannot carry over into the next.
TEST(KvalitaSystem, FirstLaunchTakesTheLastTierBeforeTheFirstFailingOne) {
  struct Case {
    const char* name;
    int mhz;
    std::vector<bool> nedetekuj;  // per tier of four (1000/1400/2000/2400 MHz)
    int tier;
  };
  // The last case traced: at 1400 MHz tier 0 (1000) passes, tier 1 (1400) would pass but is marked
  // nedetekuj, and tier 2 (2000) fails and ends the scan, which leaves tier 0.
  const Case cases[] = {
      {"tiers 0..2 pass, 3 fails", 2000, {false, false, false, false}, 2},
      {"all pass", 2400, {false, false, false, false}, 3},
      {"tier 0 fails: still tier 0", 900, {false, false, false, false}, 0},
      {"unknown frequency passes every tier", 0, {false, false, false, false}, 3},
      {"a nedetekuj tier is skipped but does not stop the scan", 2000, {false, true, false, false}, 2},
      {"nedetekuj 1, tier 2 fails: tier 0", 1400, {false, true, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvalitaScena s(Zarizeni(c.mhz));
    // Replaces the three tiers that System puts in by default, so that the 2400 MHz tier takes
    // part too.
    KvalitaSystem& ks = s.System([&](KvalitaSystem& k) {
      k.defaultniGrafika = CpuTiery(4);
      for (size_t i = 0; i < 4; ++i) k.defaultniGrafika[i].nedetekuj = c.nedetekuj[i];
    });
    EXPECT_EQ(ks.PocetStupnuGrafiky(), 3) << "tier count - 1";
    ks.Init();
    // The level returned and stored is the tier's own value, 10 + index from CpuTiery, while the
    // log line below names the bare index.
    EXPECT_EQ(ks.StupenGrafiky(), 10 + c.tier);
    EXPECT_EQ(s.Ulozeno(), 10 + c.tier);
    EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicPrvniSpusteni), 1);
    EXPECT_TRUE(s.tw.log.Contains("KvalitaSystem: Nastavuji defaultni grafiku, stupen: " + std::to_string(c.tier)));
    EXPECT_TRUE(KvalitaSystem::_init);
  }
}

TEST(KvalitaSystem, HardwareRequirementsAndTheTierClamp) {
  using K = KvalitaSystem;
  // Arguments go in pairs, the requirement and then what the device has. Equal values pass, and
  // the next line is short by a single MHz.
  EXPECT_TRUE(K::ZjisteniHardwaru(Cpu::MHZ_2400, 2400, Jadra::_8, 8, Ram::MB_2400, 2400));
  EXPECT_FALSE(K::ZjisteniHardwaru(Cpu::MHZ_2400, 2399, Jadra::_8, 8, Ram::MB_2400, 2400));
  EXPECT_FALSE(K::ZjisteniHardwaru(Cpu::MHZ_1000, 2400, Jadra::_8, 4, Ram::MB_900, 2400));
  EXPECT_FALSE(K::ZjisteniHardwaru(Cpu::MHZ_1000, 2400, Jadra::_1, 4, Ram::MB_2400, 2000));
  // With webGL set, 100 MB against a required 2400 does not fail the check, unlike the 2000 MB
  // just above.
  EXPECT_TRUE(K::ZjisteniHardwaru(Cpu::MHZ_1000, 2400, Jadra::_1, 4, Ram::MB_2400, 100, /*webGL=*/true));
  EXPECT_FALSE(K::ZjisteniHardwaru(static_cast<Cpu>(7), 9999, Jadra::_1, 4, Ram::MB_900, 9999)) << "outside 0..3 fails";

  struct Case {
    int value, minimum, maximum, expected;
  };
  // Shield 1..3: tier 0 -> 1, tier 3 stays 3 (the maximum itself), tier 4 -> 2 (maximum - 1).
  for (const Case& c :
       {Case{0, 1, 3, 1}, Case{3, 1, 3, 3}, Case{4, 1, 3, 2}, Case{2, 1, 3, 2}, Case{5, 4, 4, 4}, Case{0, 2, 2, 2}}) {
    // The minimum wins over the maximum - 1 rule: 5 in 4..4 would come down to 3, but 4 is
    // expected.
    EXPECT_EQ(K::ClampDosazenyStupen(c.value, c.minimum, c.maximum), c.expected)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  }
}

TEST(KvalitaSystem, ShieldAndTelevisionTiersAreBounded) {
  // This profile is a Shield by model and a television by mode. Only the shield bounds are set
  // below, so the expected level shows that they apply here.
  eng::DeviceProfile shield = Zarizeni(2400);
  shield.model = "SHIELD Android TV";
  shield.uiModeType = eng::UiModeType::Television;
  KvalitaScena s(shield);
  KvalitaSystem& ks = s.System([](KvalitaSystem& k) {
    k.defaultniGrafika = CpuTiery(4);
    k.minimum.shield = 1;
    k.maximum.shield = 2;
    k.benchmark.aktivni = true;
  });
  ks.Init();
  EXPECT_EQ(ks.StupenGrafiky(), 11) << "tier 3 above maximum 2 -> 1";
  EXPECT_FALSE(ks.TestProvadeniBenchmarku()) << "no benchmark on a Shield";

  // At 1000 MHz only tier 0 passes. The androidTV minimum raises it to tier 2, hence level 12.
  eng::DeviceProfile tv = Zarizeni(1000);
  tv.uiModeType = eng::UiModeType::Television;
  KvalitaScena t(tv);
  KvalitaSystem& kt = t.System([](KvalitaSystem& k) {
    k.defaultniGrafika = CpuTiery(4);
    k.minimum.androidTV = 2;
    k.maximum.androidTV = 3;
    k.benchmark.aktivni = true;
  });
  kt.Init();
  EXPECT_EQ(kt.StupenGrafiky(), 12);
  EXPECT_FALSE(kt.TestProvadeniBenchmarku()) << "no benchmark on a television";

  KvalitaScena p;
  // Has to be announced before ProvedBenchmark, which tries to load the scene and logs this error.
  p.tw.ExpectErrorLog("Scene 'Benchmark' couldn't be loaded");  // this build has no benchmark scene
  KvalitaSystem& kp = p.System([](KvalitaSystem& k) { k.benchmark.aktivni = true; });
  EXPECT_TRUE(kp.TestProvadeniBenchmarku());
  kp.ProvedBenchmark();
  EXPECT_EQ(p.Ulozeno(KvalitaSystem::kKlicBenchmarkProveden), 1) << "stored before the scene loads";
  // The stored mark closes the gate that was open three lines up, so the benchmark is not offered
  // again.
  EXPECT_FALSE(kp.TestProvadeniBenchmarku());
}

TEST(KvalitaSystem, SafeQualityLowersTheLevelAfterALaunchThatNeverFinished) {
  KvalitaScena s(Zarizeni(2400));
  // The dialog manager must exist before the system wakes, because the warning window is created
  // during that wake.
  PostavDialogy(s.w);
  s.prefs.SetInt(KvalitaSystem::kKlicGrafika, 2);
  s.prefs.SetInt(KvalitaSystem::kKlicManualniAA, 3);
  // One launch counted and no passed mark stored: this is how a launch that never reached
  // BezpecnaKvalitaProsla looks to the next one.
  s.prefs.SetInt(KvalitaSystem::kKlicPocetSpusteni, 1);
  KvalitaSystem& ks = s.System([](KvalitaSystem& k) { k.bezpecnaKvalita.aktivni = true; });
  // No Init has run yet, so the lowering happens as the system wakes. It overwrites the stored
  // level 2 and antialiasing choice 3 with 0, and the launch count goes from 1 to 2.
  EXPECT_EQ(ks.StupenGrafiky(), 0);
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicManualniAA), 0);
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicProsla), 1);
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicPocetSpusteni), 2);
  EXPECT_TRUE(s.tw.log.Contains("KvalitaSystem: Nastal nejaky problem, snizuji kvalitu na minimum"));
  ASSERT_EQ(DialogManager::instance->ExistujiciOkna().size(), 1u) << "the message is shown";

  // The first launch died before Init: detection never ran, so it sets the detected level again.
  ks.Init();
  EXPECT_EQ(ks.StupenGrafiky(), 12);
}

TEST(KvalitaSystem, SafeQualityCountsLaunchesAndClosesForGood) {
  KvalitaScena s;
  // Each call wakes another system over the same preferences, which stands for one more launch of
  // the game.
  auto spust = [&s] { return &s.System([](KvalitaSystem& k) { k.bezpecnaKvalita.aktivni = true; }); };
  s.prefs.SetInt(KvalitaSystem::kKlicGrafika, 2);
  KvalitaSystem* prvni = spust();
  EXPECT_EQ(s.Ulozeno(KvalitaSystem::kKlicPocetSpusteni), 1) << "the first launch is recorded";
  EXPECT_EQ(s.Ulozeno(), 2);
  prvni->BezpecnaKvalitaProsla();  // the menu was reached
  // Far above the count of 1 that lowered the level in the test before, so only the passed mark
  // can keep level 2 here.
  s.prefs.SetInt(KvalitaSystem::kKlicPocetSpusteni, 9);
  KvalitaSystem* ks = spust();
  EXPECT_EQ(ks->StupenGrafiky(), 2) << "a passed test never lowers, whatever the count";
  EXPECT_FALSE(s.tw.log.Contains("snizuji kvalitu"));
}

TEST(KvalitaSystem, ResolutionStepsActOnTheRenderScaleAndKeepThePortraitScreen) {
  KvalitaScena s;
  // Stored before the system is created, so that the first frame already applies step -2.
  s.prefs.SetInt(KvalitaSystem::kKlicRozliseni, -2);
  auto asset = std::make_shared<eng::RenderPipelineAsset>();
  KvalitaSystem& ks = s.System([&](KvalitaSystem& k) { k.renderPipeline = {asset}; });
  s.tw.Step();
  eng::Screen& screen = s.w.Service<eng::Screen>();
  // Step -2 means a scale of 0.7. With an asset present the scale does all the work, and the
  // screen keeps its 540 x 960.
  EXPECT_FLOAT_EQ(eng::QualitySettings::Of(s.w).EffectiveRenderScale(), 0.7f);
  EXPECT_EQ(screen.width, 540);
  EXPECT_EQ(screen.height, 960);
  EXPECT_TRUE(s.tw.log.Contains("KS: 70%"));
  EXPECT_TRUE(s.tw.log.Contains("KvalitaSystem: Rozliseni [ 540 x 960"));
  const float scales[] = {1.0f, 0.8f, 0.7f, 0.6f, 0.5f};
  // Steps run from 0 down to -4, so the negated step is the index into scales: -3 reads scales[3],
  // 0.6.
  for (int krok = 0; krok >= -4; --krok) {
    ks.NastavRozliseni(krok);
    EXPECT_FLOAT_EQ(asset->renderScale, scales[-krok]);
  }
  ks.NastavRozliseni(3);
  // The 0.5 is what step -4, the last of the loop, left behind.
  EXPECT_FLOAT_EQ(asset->renderScale, 0.5f) << "outside -4..0 nothing changes";

  // Without assets: fixed sizes; step 0 gives back the size of the first frame.
  KvalitaScena b;
  b.prefs.SetInt(KvalitaSystem::kKlicRozliseni, -2);
  KvalitaSystem& kb = b.System();
  // This frame must pass before step 0 is asked for, since the size to give back is taken from it.
  b.tw.Step();
  EXPECT_EQ(b.w.Service<eng::Screen>().width, 1280);
  kb.NastavRozliseni(0);
  EXPECT_EQ(b.w.Service<eng::Screen>().width, 540);
  EXPECT_EQ(b.w.Service<eng::Screen>().height, 960);
}

TEST(KvalitaSystem, ManualAntialiasingMapsTheStoredChoice) {
  struct Case {
    int stored, samples;
  };
  // Within 0..3 the sample count is 2 to the power of the stored choice, so 3 gives 8. Values
  // outside are clamped first: -3 counts as 0 and 5 as 3.
  for (const Case& c : {Case{-3, 1}, Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{5, 8}}) {
    KvalitaScena s;
    s.prefs.SetInt(KvalitaSystem::kKlicManualniAA, c.stored);
    // Marks the default as already stored. Otherwise the first frame would write the default over
    // the choice under test.
    s.prefs.SetInt(KvalitaSystem::kKlicManualniAADefault, 1);
    auto asset = std::make_shared<eng::RenderPipelineAsset>();
    s.System([&](KvalitaSystem& k) {
      k.antialiasing.aktivni = true;
      k.renderPipeline = {asset};
    });
    s.tw.Step();
    EXPECT_EQ(asset->msaaSampleCount, c.samples) << c.stored;
  }
  // The default choice is stored once, on the first frame.
  KvalitaScena d;
  d.System([](KvalitaSystem& k) {
    k.antialiasing.aktivni = true;
    k.antialiasing.ostatni = KvalitaSystem::AntialiasingNastaveni::Antialiasing::x4;
  });
  d.tw.Step();
  // The preference holds the choice, 2 for x4, while the engine setting below holds the number of
  // samples, 4.
  EXPECT_EQ(d.Ulozeno(KvalitaSystem::kKlicManualniAA), 2);
  EXPECT_EQ(eng::QualitySettings::Of(d.w).AntiAliasing(), 4) << "without assets: the engine setting";
}

TEST(KvalitaSystem, ConsumersClampTheStoredLevelIntoTheTable) {
  KvalitaScena s;
  KvalitaSystem& ks = s.System();  // three tiers: PocetStupnuGrafiky 2
  struct Case {
    int stupen, zaznamu, expected;
  };
  // The result is bounded by both the last tier (2) and the last record: 7 of 6 stops at 2, 2 of 2
  // stops at 1, and no records at all gives 0. The call is static, so the tier bound comes from
  // the system created above.
  for (const Case& c :
       {Case{-5, 6, 0}, Case{1, 6, 1}, Case{7, 6, 2}, Case{2, 2, 1}, Case{3, 0, 0}, Case{INT32_MAX, 3, 2}}) {
    EXPECT_EQ(KvalitaSystem::PlatnyStupen(c.stupen, c.zaznamu), c.expected) << c.stupen << " of " << c.zaznamu;
  }
  // The text replaces the number under the same key, and a new system is needed to read it.
  s.prefs.SetString(KvalitaSystem::kKlicGrafika, "vysoka");
  KvalitaSystem& znovu = s.System();
  EXPECT_EQ(znovu.StupenGrafiky(), 0) << "a non-numeric stored level reads 0";
  (void)ks;
}

}  // namespace
}  // namespace tabletop::test
