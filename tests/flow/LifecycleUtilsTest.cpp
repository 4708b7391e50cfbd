// Action units, screen sleep, timed destroy and the system object's start-up.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ar/AR_System.h"
#include "flow/AutoDestroy.h"
#include "flow/MetodyManager.h"
#include "flow/NactiScenuInit.h"
#include "flow/ProvedJednouManager.h"
#include "flow/SleepManager.h"
#include "flow/SystemManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"

using namespace eng;
using namespace tabletop;

TEST(MetodyManager, LimitAndDelayDropRequests) {
  test::TestWorld t;
  auto& limited = t.Create("limited").AddComponent<MetodyManager>();
  int runs = 0;
  limited.metoda.AddListener([&] { ++runs; });
  // With a limit of 2, calls three and four are refused, and refused calls do not raise the
  // counter either.
  limited.pocetProvedeni = {true, 2};
  for (int i = 0; i < 4; ++i) limited.Proved();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(limited.pocetProvedeni.KolikratProvedeno(), 2);

  auto& delayed = t.Create("delayed").AddComponent<MetodyManager>();
  int delayedRuns = 0;
  delayed.metoda.AddListener([&] { ++delayedRuns; });
  delayed.cekani.aktivni = true;
  delayed.cekani.cas = 1.0f;
  t.SetTimeScale(0);  // the delay is real time
  // The wait starts here at 0 s and ends at 1.0 s. The requests at 0.4 s and 0.8 s fall inside it
  // and are dropped. Had they restarted the wait, nothing would have run by the check at 1.2 s.
  delayed.Proved();
  t.StepSeconds(0.4f);
  delayed.Proved();
  t.StepSeconds(0.4f);
  delayed.Proved();
  EXPECT_TRUE(delayed.cekani.CekamNaProvedeni());
  EXPECT_EQ(delayedRuns, 0);
  t.StepSeconds(0.4f);
  EXPECT_EQ(delayedRuns, 1);
  EXPECT_FALSE(delayed.cekani.CekamNaProvedeni());
}

TEST(MetodyManager, AutomaticMoments) {
  test::TestWorld t;
  auto& o = t.Create("o");
  // Switched off before the component is added, so its mode is already set when the first
  // activation comes. On, off, on then gives two runs, and switching off adds none.
  o.SetActive(false);
  auto& m = o.AddComponent<MetodyManager>();
  int runs = 0;
  m.metoda.AddListener([&] { ++runs; });
  m.autoProvadeni = MetodyManager::AutoProvadeni::PriZapnuti;
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(runs, 2);
}

TEST(SleepManager, AppliesEitherState) {
  test::TestWorld t;
  auto& s = t.Create("sleep").AddComponent<SleepManager>();
  s.sleepNastaveni = SleepManager::SleepStav::NeverSleep;
  s.Proved();
  EXPECT_EQ(t.world.Service<Screen>().sleepTimeout, Screen::kNeverSleep);
  s.Proved(SleepManager::SleepStav::SystemSetting);
  EXPECT_EQ(t.world.Service<Screen>().sleepTimeout, Screen::kSystemSetting);
  EXPECT_EQ(s.sleepNastaveni, SleepManager::SleepStav::NeverSleep) << "the explicit state is not stored";
}

TEST(AutoDestroy, ZeroSecondsDestroysAtTheEndOfTheCreationFrame) {
  test::TestWorld t;
  auto& o = t.Create("short-lived");
  // The reference tests false once its object is destroyed, so it can be asked after the step,
  // when a plain C++ reference would dangle.
  Ref<SceneObject> ref(o);
  o.AddComponent<AutoDestroy>();
  EXPECT_TRUE(ref);
  t.Step();
  EXPECT_FALSE(ref);

  auto& later = t.Create("later");
  Ref<SceneObject> laterRef(later);
  {
    // The batch holds back the creation callbacks until the block ends, so the component starts
    // with 1 s. Without it the time would be set after creation, too late for a component that
    // reads it there.
    World::Batch scene(t.world);
    later.AddComponent<AutoDestroy>().cas = 1.0f;
  }
  t.StepSeconds(0.5f);
  EXPECT_TRUE(laterRef);
  t.StepSeconds(0.6f);
  EXPECT_FALSE(laterRef);
}

TEST(SystemManager, StartsTheSystemsAndLeavesTheFirstSceneWithoutDoubling) {
  test::TestWorld t;
  // Registered as the builder of "Init", so every load of that scene creates another "SYSTEM"
  // object. The second half of the test depends on this.
  auto build = [](World& w) {
    auto& sys = w.CreateObject("SYSTEM");
    sys.AddComponent<SystemManager>();
    sys.AddComponent<AR_System>();
    sys.AddComponent<NactiScenuInit>();
  };
  t.world.Scenes().Register("Init", build);
  t.world.Scenes().Register("Menu", nullptr);
  t.world.Scenes().LoadScene("Init");
  t.Step(4);
  EXPECT_EQ(t.world.Scenes().ActiveScene()->Name(), "Menu");
  auto* sys = t.world.Find("SYSTEM");
  ASSERT_NE(sys, nullptr);
  // Living in the survivor scene is what lets the object outlast the change from "Init" to "Menu".
  EXPECT_EQ(sys->GetScene(), &t.world.Scenes().SurvivorScene());

  t.world.Scenes().LoadScene("Init");  // the first scene again: its new system object must go
  t.Step(4);
  EXPECT_EQ(t.world.FindObjectsOfType<SystemManager>().size(), 1u);
  // A second run of the scene loader would have moved on to "Menu" within these four steps.
  EXPECT_EQ(t.world.Scenes().ActiveScene()->Name(), "Init") << "NactiScenuInit runs once per run";
}

TEST(ProvedJednouManager, RunsOnTheFirstLaunchOnlyUntilItsMarkIsDeleted) {
  test::TestWorld t;
  int runs = 0;
  auto& hint = t.Create("Hint");
  // Hidden at first, so finding it active later proves that the component showed it.
  hint.SetActive(false);
  // Each call stands for one launch. The new object has the same name as before, and the stored
  // mark is keyed by that name, so it meets the mark left by its predecessor.
  auto build = [&] {
    World::Batch scene(t.world);
    auto& once = t.Create("FirstRun").AddComponent<ProvedJednouManager>();
    once.zobraz = {Ref<SceneObject>(hint)};
    auto& target = t.Create("Target").AddComponent<MetodyManager>();
    // All targets raise the same counter, so it gives the total over the launches.
    target.metoda.AddListener([&] { ++runs; });
    once.metody.BindMethod(&target, &MetodyManager::Proved);
  };
  build();
  t.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(hint.ActiveSelf());
  EXPECT_EQ(Prefs(t.world).GetInt("ProvedJednouManager_FirstRun"), 1);

  build();  // the next launch: the mark is stored
  t.Step();
  EXPECT_EQ(runs, 1);

  Prefs(t.world).DeleteKey("ProvedJednouManager_FirstRun");
  build();
  t.Step();
  // Only the newly built object acts once the mark is gone: the total goes from 1 to 2, and the
  // two earlier objects add nothing.
  EXPECT_EQ(runs, 2);
}
