// Per-world game state: Instance<T> handles, WorldValue<T> flags and the world's own random
// source. Two worlds alive together never see each other's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestWorld.h"

using namespace eng;

namespace {

// Checks that statics declared once for the whole program resolve to separate state in each world.
// Awake stores the component in the static handle and counts itself under "awake", Update compares
// the handle with its own address, and the tests read the results from outside. Which world a bare
// read uses depends on what is current: constructing a TestWorld makes it current, and a
// World::Scope switches to another one for a block. The order of construction therefore matters in
// every test that has two worlds.
class Manager : public Component {
 public:
  static Instance<Manager> instance;
  static WorldValue<bool> shown;
  static WorldValue<std::map<std::string, int>> seen;
  void Awake() override {
    instance = this;
    ++seen["awake"];
  }
  // Reads its own world's handle from inside its callbacks, whichever world was made last.
  void Update() override { sawItself = instance.Get() == this; }
  bool sawItself = false;
};
Instance<Manager> Manager::instance;
WorldValue<bool> Manager::shown{true};
WorldValue<std::map<std::string, int>> Manager::seen;

}  // namespace

TEST(WorldState, InstanceIsSetOnCreationAndAbsentOnceDestroyed) {
  test::TestWorld t;
  EXPECT_FALSE(Manager::instance) << "a new world starts without one";
  EXPECT_EQ(Manager::instance.Get(), nullptr);
  auto& o = t.Create("Manager");
  Manager& m = o.AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.Get(), &m);
  EXPECT_TRUE(Manager::instance == &m);
  Ref<Manager> copy = Manager::instance;
  EXPECT_EQ(copy.Get(), &m);
  // Destroy only marks the object; the Step after it carries the removal out, so both handles are
  // checked after that Step.
  t.world.Destroy(&o);
  t.Step();
  EXPECT_FALSE(Manager::instance);
  EXPECT_FALSE(copy);
}

TEST(WorldState, ValuesStartAtTheirInitialValueInEveryWorld) {
  {
    test::TestWorld t;
    EXPECT_TRUE(Manager::shown);
    Manager::shown = false;
    Manager::seen["x"] = 3;
    EXPECT_FALSE(Manager::shown);
    EXPECT_EQ(Manager::seen->size(), 1u);
  }
  test::TestWorld next;
  EXPECT_TRUE(Manager::shown) << "a value set in an earlier world does not leak";
  EXPECT_TRUE(Manager::seen->empty());
}

TEST(WorldState, TwoWorldsAliveTogetherKeepTheirOwnManagers) {
  test::TestWorld a;
  Manager& ma = a.Create("Manager").AddComponent<Manager>();
  test::TestWorld b;
  EXPECT_FALSE(Manager::instance) << "the newest world is current and has none yet";
  Manager& mb = b.Create("Manager").AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.Get(), &mb);
  {
    // b was made last and is current, so a's values are reached by switching to a; when the scope
    // closes, b is current again.
    World::Scope scope(a.world);
    EXPECT_EQ(Manager::instance.Get(), &ma);
    Manager::shown = false;
  }
  EXPECT_TRUE(Manager::shown) << "b's flag is untouched";
  a.Step();
  b.Step();
  EXPECT_TRUE(ma.sawItself);
  EXPECT_TRUE(mb.sawItself);
  // Two Awakes ran in all, one in each world, so a map shared between them would hold 2 here.
  EXPECT_EQ(Manager::seen["awake"], 1) << "b saw only its own Awake";
}

TEST(WorldState, HandleWithNoWorldReadsNullAndDereferenceAsserts) {
  EXPECT_EQ(World::Current(), nullptr);
  EXPECT_FALSE(Manager::instance);
  // EXPECT_DEATH runs the statement in a child process, so the test itself goes on afterwards.
  EXPECT_DEATH((void)Manager::shown.Get(), "no world alive");
  test::TestWorld t;
  EXPECT_DEATH((void)Manager::instance->sawItself, "dereferenced while this world has none");
}

TEST(WorldState, EachWorldHasItsOwnRandomSource) {
  test::TestWorld a(7);
  const uint32_t first = a.world.GetRandom().NextU32();
  test::TestWorld b(7);
  EXPECT_EQ(b.world.GetRandom().NextU32(), first) << "a new world with the same seed starts the same sequence";
  const uint32_t second = a.world.GetRandom().NextU32();
  test::TestWorld c(7);
  // Drops c's first draw so that its second lines up with a's second.
  c.world.GetRandom().NextU32();
  EXPECT_EQ(c.world.GetRandom().NextU32(), second) << "b's draws did not move a's sequence";
}
