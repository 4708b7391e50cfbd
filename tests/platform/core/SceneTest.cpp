// Scene loading: queued chains, survivors, the loaded event, unknown names.
#include <gtest/gtest.h>

#include "TestWorld.h"

using namespace eng;

namespace {

// Loads registered scenes and compares the order of object callbacks and load events with an
// expected list. Register ties a name to a builder function, LoadScene queues a request, and Step
// carries it out. Markers report through g_events, and the sceneLoaded listener writes to the same
// vector, so both kinds of entry fall into one sequence. The pointer is set before the world is
// made and cleared while it is still alive, so teardown adds no entries.
std::vector<std::string>* g_events = nullptr;

class Marker : public Component {
 public:
  std::string label;
  void Awake() override {
    if (g_events) g_events->push_back("awake " + label);
  }
  void OnDestroy() override {
    if (g_events) g_events->push_back("destroy " + label);
  }
};

// Stands for a system object: survives, and asks for a chain of loads on its first Awake.
class Bootstrap : public Component {
 public:
  void Awake() override {
    GetWorld().Scenes().DontDestroyOnLoad(Owner());
    // These calls only queue, so Start finishes loading and reports it before InitMenu replaces
    // it.
    GetWorld().Scenes().LoadScene("InitMenu");
    GetWorld().Scenes().LoadScene("InitLevel");
    GetWorld().Scenes().LoadScene("Game");
  }
};

// Call this from a scene builder: there Awake waits until the label is set. Elsewhere AddComponent
// would run Awake first, with an empty label.
void AddMarker(World& w, const std::string& label) { w.CreateObject(label).AddComponent<Marker>().label = label; }

}  // namespace

TEST(Scenes, QueuedChainWithASurvivor) {
  std::vector<std::string> events;
  g_events = &events;
  test::TestWorld t;
  auto& sm = t.world.Scenes();
  sm.Register("Start", [](World& w) {
    AddMarker(w, "start");
    w.CreateObject("SYSTEM").AddComponent<Bootstrap>();
  });
  sm.Register("InitMenu", [](World& w) { AddMarker(w, "menu"); });
  sm.Register("InitLevel", [](World& w) { AddMarker(w, "level"); });
  sm.Register("Game", [](World& w) { AddMarker(w, "game"); });
  sm.sceneLoaded.AddListener([&](Scene& s, LoadSceneMode) {
    events.push_back("loaded " + s.Name() + " active " + t.world.Scenes().ActiveScene()->Name());
  });

  sm.LoadScene("Start");
  t.Step();
  // The first Step loads Start, whose Bootstrap has queued three more; the second Step works
  // through them.
  EXPECT_TRUE(sm.HasPendingLoads());
  t.Step();
  g_events = nullptr;
  std::vector<std::string> expected = {
      "awake start", "loaded Start active Start",         "destroy start",
      "awake menu",  "loaded InitMenu active InitMenu",   "destroy menu",
      "awake level", "loaded InitLevel active InitLevel", "destroy level",
      "awake game",  "loaded Game active Game",
  };
  EXPECT_EQ(events, expected);
  EXPECT_NE(t.world.Find("SYSTEM"), nullptr);
  EXPECT_EQ(sm.SceneCount(), 1);
  // Build indices follow the order of registration from 0, so Game, the fourth, has 3.
  EXPECT_EQ(sm.ActiveScene()->BuildIndex(), 3);
}

TEST(Scenes, AdditiveLoadAddsAndKeepsTheActiveScene) {
  test::TestWorld t;
  auto& sm = t.world.Scenes();
  sm.Register("A", [](World& w) { w.CreateObject("a"); });
  sm.Register("B", [](World& w) { w.CreateObject("b"); });
  sm.LoadScene("A");
  sm.LoadScene("B", LoadSceneMode::Additive);
  t.Step();
  EXPECT_EQ(sm.SceneCount(), 2);
  EXPECT_EQ(sm.ActiveScene()->Name(), "A");
  EXPECT_EQ(t.world.Find("b")->GetScene()->Name(), "B");
  // Index 0 is "A". A load without Additive replaces both open scenes, so b goes too.
  sm.LoadScene(0);
  t.Step();
  EXPECT_EQ(sm.SceneCount(), 1);
  EXPECT_EQ(t.world.Find("b"), nullptr);
}

TEST(Scenes, UnknownNameLogsAndIsSkipped) {
  test::TestWorld t;
  t.world.Scenes().Register("A", nullptr);
  EXPECT_FALSE(t.world.Scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(t.world.Scenes().LoadScene(7));
  EXPECT_FALSE(t.world.Scenes().HasPendingLoads());
  // Each refused load logs one error, by name and by index alike; only index 0 exists here.
  EXPECT_EQ(t.log.ErrorCount(), 2);
  EXPECT_TRUE(t.log.Contains("Nowhere"));
}
