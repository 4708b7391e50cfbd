// Scene loaders: which loads a loader requests under each combination of its checks, the
// first-scene loader, and a loader whose scene goes away before it loads.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "flow/NactiScenu.h"
#include "flow/NactiScenuInit.h"
#include "flow/NactiScenu_V2.h"
#include "platform/prefs/Prefs.h"

using namespace eng;
using namespace tabletop;

namespace {

using Loads = std::vector<std::pair<std::string, LoadSceneMode>>;
constexpr auto S = LoadSceneMode::Single;

// The order of names is the build order used by the next-in-build cases: "Arena" follows "Garage",
// and "Arena" is last, where the loader is expected to fall back to "Menu". The scenes have no
// builder, so they add no objects of their own.
void RegisterBuild(World& w) {
  for (const char* name : {"Init", "Tutorial", "InitMenu", "InitLevel", "Menu", "Garage", "Arena"})
    w.Scenes().Register(name, nullptr);
}

// Loads `scene` and steps once so it is the active scene, with nothing pending.
void Enter(test::TestWorld& t, const std::string& scene) {
  t.world.Scenes().LoadScene(scene);
  // The load request is only queued until a step carries it out. Stepping here leaves the queue
  // empty, so whatever is pending later came from the loader under test.
  t.Step();
}

}  // namespace

// Every case makes one call and reads the queue without stepping, which shows the requests in
// order before any of them changes the active scene.
TEST(NactiScenu_V2, LoadsRequestedUnderEachCheck) {
  struct Case {
    const char* name;
    bool systemPresent;
    bool keySeen;
    bool oneTimeMarkSet;
    bool nextInBuild;
    const char* activeScene;
    Loads expected;
  };
  // The loader keeps its default list here: "InitMenu", "InitLevel", then the current scene, so
  // the last entry changes with the active scene. The one-time mark is preset in all rows but the
  // "first run" one, where its absence leaves only "Tutorial".
  const Case cases[] = {
      {"bootstrap", false, false, true, false, "Garage", {{"InitMenu", S}, {"InitLevel", S}, {"Garage", S}}},
      {"system exists", true, false, true, false, "Garage", {}},
      {"already this run", false, true, true, false, "Garage", {}},
      {"first run: one-time scene only", false, false, false, false, "Garage", {{"Tutorial", S}}},
      {"next in build, then the list",
       false,
       false,
       true,
       true,
       "Garage",
       {{"Arena", S}, {"InitMenu", S}, {"InitLevel", S}, {"Garage", S}}},
      {"next in build from the last scene",
       false,
       false,
       true,
       true,
       "Arena",
       {{"Menu", S}, {"InitMenu", S}, {"InitLevel", S}, {"Arena", S}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    RegisterBuild(t.world);
    Enter(t, c.activeScene);
    if (c.systemPresent) t.Create("SYSTEM");
    // The mark's key joins the scene and the loader's object name, for example "Garage_Loader".
    if (c.oneTimeMarkSet) Prefs(t.world).SetInt(std::string(c.activeScene) + "_Loader", 1);
    auto& loader = t.Create("Loader").AddComponent<NactiScenu_V2>();
    loader.nastaveni.kdyzChybi.aktivni = true;
    loader.nastaveni.jednouZaSpusteni.aktivni = true;
    loader.sceny.jedinkrat.aktivni = true;
    loader.sceny.postupne.aktivni = c.nextInBuild;
    if (c.keySeen) {
      // Has to equal the key the loader builds for itself, letter for letter, for the run to count
      // as used. For "Garage" it is "InitMenu_InitLevel_Garage_SYSTEMLoader_Garage", with no
      // separator between the sought object and the loader's name.
      NactiScenu_V2::provedPouzeJednouProvedeno[std::string("InitMenu_InitLevel_") + c.activeScene + "_SYSTEMLoader_" +
                                                c.activeScene] = true;
    }
    loader.Proved();
    EXPECT_EQ(t.world.Scenes().PendingLoads(), c.expected);
    // The "first run" row is the one that proves the mark gets written; the others start with it
    // set.
    EXPECT_EQ(Prefs(t.world).GetInt(std::string(c.activeScene) + "_Loader"), 1);
    // In the "already this run" row the preset key and the loader's own must coincide, as two
    // different keys would give a size of 2.
    EXPECT_EQ(NactiScenu_V2::provedPouzeJednouProvedeno->size(), 1u)
        << "the key is consumed even when a check stops the load";
  }
}

TEST(NactiScenu_V2, OnceKeyMatchesTheDocumentedShapeAndProvedNameReplacesTheList) {
  test::TestWorld t;
  RegisterBuild(t.world);
  Enter(t, "Garage");
  auto& loader = t.Create("Loader").AddComponent<NactiScenu_V2>();
  loader.sceny.nactena = {"InitMenu", "InitLevel", "Garage"};
  EXPECT_EQ(loader.KlicJednou(), "InitMenu_InitLevel_Garage_SYSTEMLoader_Garage");
  // The given name stays in the loader as its new list, so the plain call after it asks for "Menu"
  // again and not for the three scenes set above.
  loader.Proved("Menu");
  loader.Proved();
  EXPECT_EQ(t.world.Scenes().PendingLoads(), (Loads{{"Menu", S}, {"Menu", S}}));
  EXPECT_TRUE(t.log.Contains("Nacitam scenu: Menu"));
}

TEST(NactiScenu_V2, PlaceCheckFollowsTheEditorSwitch) {
  test::TestWorld t;
  RegisterBuild(t.world);
  Enter(t, "Menu");
  auto& loader = t.Create("Loader").AddComponent<NactiScenu_V2>();
  loader.sceny.nactena = {"Garage"};
  // The place is checked on each call: the first is refused outside the editor, and the same
  // loader goes through once the switch is on.
  loader.spousteni.misto = NactiScenu_V2::Misto::Editor;
  loader.Proved();
  EXPECT_TRUE(t.world.Scenes().PendingLoads().empty());
  t.world.App().isEditor = true;
  loader.Proved();
  EXPECT_EQ(t.world.Scenes().PendingLoads().size(), 1u);
}

TEST(NactiScenu_V2, LoaderWhoseSceneIsReplacedBeforeItsLoadStepLoadsNothing) {
  test::TestWorld t;
  RegisterBuild(t.world);
  t.world.Scenes().Register("Slow", [](World& w) {
    auto& loader = w.CreateObject("Loader").AddComponent<NactiScenu_V2>();
    loader.sceny.nactena = {"Arena"};
    // The half-second delay leaves a gap between the loader's start and its load, and the test
    // replaces the scene inside that gap.
    loader.nastaveni.spozdeni = {true, 0.5f};
    loader.spousteni.automaticky = NactiScenu_V2::Automaticky::PrvniSnimek;
  });
  Enter(t, "Slow");
  t.Step(3);
  t.world.Scenes().LoadScene("Menu");
  // One second is twice the loader's delay, so a wait that outlived its scene would have ended by
  // now.
  t.StepSeconds(1.0f);
  EXPECT_EQ(t.world.Scenes().ActiveScene()->Name(), "Menu");
  EXPECT_FALSE(t.world.Scenes().HasPendingLoads());
  // The log would also betray a load that was requested and had already left the queue.
  EXPECT_FALSE(t.log.Contains("Nacitam scenu"));
}

TEST(NactiScenu, FirstGenerationKeyIsTakenBeforeCurrentIsReplaced) {
  test::TestWorld t;
  RegisterBuild(t.world);
  Enter(t, "Garage");
  auto& loader = t.Create("Old Loader").AddComponent<NactiScenu>();
  loader.provedPouzeJednou = true;
  // The space becomes an underscore in the key, while the one in the loader's own name, "Old
  // Loader", is kept.
  loader.hledanyObjekt = "SYSTEM ROOT";
  loader.Proved();
  // The key still holds the literal placeholder, whereas the queue checked next has "Garage" in
  // its place. Filling in the list before building the key would change the key.
  EXPECT_EQ(loader.klicProvedeniJednou, "InitMenu_InitLevel_<current>_SYSTEM_ROOTOld Loader_Garage");
  EXPECT_EQ(t.world.Scenes().PendingLoads(), (Loads{{"InitMenu", S}, {"InitLevel", S}, {"Garage", S}}));
  loader.Proved();
  // Still three and not six.
  EXPECT_EQ(t.world.Scenes().PendingLoads().size(), 3u) << "the second call finds its key used";
}

TEST(NactiScenuInit, FirstRunSceneOnTheVeryFirstRunThenMenu) {
  for (int run = 0; run < 2; ++run) {
    test::TestWorld t;  // each run a new world, with the run's flag unset
    RegisterBuild(t.world);
    // Presetting the mark turns the second pass into a later launch, which goes to "Menu".
    if (run == 1) Prefs(t.world).SetInt(NactiScenuInit::kKlicJednou, 1);
    Enter(t, "Init");
    auto& init = t.Create("SYSTEM").AddComponent<NactiScenuInit>();
    init.scena.nactenaJednou = "Tutorial";
    init.Init();
    init.Init();  // a second call in a run does nothing
    EXPECT_FALSE(t.world.Scenes().HasPendingLoads()) << "waits for two ends of frame";
    t.Step();
    t.Step();
    // A single entry also shows that the repeated call queued nothing of its own.
    EXPECT_EQ(t.world.Scenes().PendingLoads(), (Loads{{run == 0 ? "Tutorial" : "Menu", S}}));
    EXPECT_EQ(Prefs(t.world).GetInt(NactiScenuInit::kKlicJednou), 1);
  }
}
