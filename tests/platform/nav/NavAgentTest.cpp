// Navigation components on the world: surfaces following their sources, agents walking,
// path states, warp, avoidance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"

using namespace eng;

namespace {

// Builds small floors in a test world, puts agents on them and steps frames while checking where
// the agents go and what they report. A surface gathers its sources into a mesh during steps, so
// tests step at least once before they use the mesh. Destinations are likewise turned into paths
// by a later step. Step counts are written as multiples of 60, one second of world time each.
constexpr float kTop = 0.01f;  // floor top: a 2 cm thick box centred on its object

// Points at objects that live in the test's world, so it must not be used after that world or
// after the floor is destroyed.
struct Table {
  SceneObject* floor = nullptr;
  NavSurface* surface = nullptr;
};

// A 1 m floor object carrying the surface and its own walkable box.
Table MakeFloor(test::TestWorld& t, Vec3 position = Vec3::Zero()) {
  Table tab;
  tab.floor = &t.Create("Floor");
  tab.floor->GetTransform().SetPosition(position);
  tab.surface = &tab.floor->AddComponent<NavSurface>();
  // The box is 0.02 high and centred on the object, which puts its top at the 0.01 of kTop; the
  // two values must change together.
  tab.floor->AddComponent<NavSource>().SetBox(Vec3::Zero(), {1, 0.02f, 1});
  return tab;
}

SceneObject& AddBox(test::TestWorld& t, SceneObject& parent, const char* name, NavSourceKind kind, Vec3 localPos,
                    Vec3 size) {
  SceneObject& o = t.Create(name, &parent);
  o.GetTransform().SetLocalPosition(localPos);
  NavSource& s = o.AddComponent<NavSource>();
  s.SetKind(kind);
  s.SetBox(Vec3::Zero(), size);
  return o;
}

NavAgent& MakeAgent(test::TestWorld& t, const char* name, Vec3 position) {
  SceneObject& o = t.Create(name);
  // The object is placed before the agent is added, so the component never exists at the origin
  // first.
  o.GetTransform().SetPosition(position);
  return o.AddComponent<NavAgent>();
}

// Steps until the surface has taken in every change; returns the frames it took (101: never).
int StepUntilBuilt(test::TestWorld& t, const NavSurface& surface) {
  int frames = 0;
  // Steps before asking, so a change made just before the call gets a frame in which it can be
  // noticed. The loop gives up after the 101st frame, which lets callers compare the result with a
  // limit instead of hanging.
  do {
    t.Step();
    ++frames;
  } while (!surface.UpToDate() && frames <= 100);
  return frames;
}

// Distance on the ground plane. Height is left out because an agent's Y matches the floor's top
// only to within a few millimetres.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NavAgent, WalksAroundAnObstacleAndStopsWithinTheStoppingDistance) {
  test::TestWorld t;
  Table tab = MakeFloor(t);
  // The wall spans x from -0.3 to 0.3 across the straight line from start to goal, so the agent
  // has to go around. The floor ends at 0.5, which leaves a gap of 0.2 m on either side, wide
  // enough for the agent's radius.
  AddBox(t, *tab.floor, "Wall", NavSourceKind::Obstacle, {0, 0.06f, 0}, {0.6f, 0.1f, 0.04f});
  NavAgent& agent = MakeAgent(t, "Agent", {0, kTop, -0.3f});
  agent.stoppingDistance = 0.05f;
  Transform& tr = agent.GetTransform();
  t.Step();
  ASSERT_TRUE(agent.IsOnNavMesh());

  Vec3 goal{0, kTop, 0.3f};
  ASSERT_TRUE(agent.SetDestination(goal));
  bool crossedWall = false;
  float maxSpeed = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    t.Step();
    Vec3 p = tr.Position();
    // The wall with the agent's radius around it is never entered.
    if (std::fabs(p.x) < 0.3f + 0.04f && std::fabs(p.z) < 0.02f + 0.04f) crossedWall = true;
    maxSpeed = std::max(maxSpeed, agent.Velocity().Magnitude());
  }
  EXPECT_FALSE(crossedWall);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
  // With a stopping distance of 0.05, the agent must come to rest between 0.03 and 0.051 from the
  // goal, measured along the path.
  EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance + 1e-3f);
  EXPECT_GT(agent.RemainingDistance(), agent.stoppingDistance - 0.02f)
      << "stops near the stopping distance, not on the goal";
  EXPECT_LE(Flat(tr.Position(), goal), agent.stoppingDistance + 1e-3f);
  EXPECT_LT(agent.Velocity().Magnitude(), 1e-3f);
  EXPECT_LE(maxSpeed, agent.speed * 1.01f);
  EXPECT_GT(maxSpeed, agent.speed * 0.9f) << "it got up to speed on the way";
  EXPECT_TRUE(agent.HasPath()) << "the path stays after arriving";
}

TEST(NavAgent, PathIsPendingFromTheWriteUntilComputedThenComplete) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& agent = MakeAgent(t, "Agent", {-0.3f, kTop, 0});
  t.Step();
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid) << "nothing computed yet";
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);

  Vec3 goal{0.3f, kTop, 0.2f};
  agent.SetDestination(goal);
  // Checked before any step: the request is pending as soon as it is written, and the step below
  // computes it.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), Vec3::Distance(agent.GetTransform().Position(), goal), 1e-5f)
      << "straight-line distance while pending";
  t.Step();
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(agent.Destination().x, goal.x, 1e-6f);

  // Stopped: the agent stays put, but a new path is still computed and measured.
  agent.isStopped = true;
  t.Step(30);
  Vec3 held = agent.GetTransform().Position();
  agent.SetDestination({-0.3f, kTop, -0.3f});
  t.Step(30);
  EXPECT_LT(Flat(agent.GetTransform().Position(), held), 0.02f) << "only braking distance after the stop";
  EXPECT_FALSE(agent.PathPending());
  // The floor has no obstacles here, so the path is a straight line and its length can be compared
  // with the flat distance.
  EXPECT_NEAR(agent.RemainingDistance(), Flat(agent.GetTransform().Position(), {-0.3f, kTop, -0.3f}), 0.01f);
  agent.isStopped = false;
  t.Step(60 * 4);
  EXPECT_LT(agent.RemainingDistance(), 0.01f);
}

TEST(NavAgent, TargetOnAnIslandGivesAPartialPathEndingAtTheNearestReachablePoint) {
  test::TestWorld t;
  Table tab = MakeFloor(t);
  // The island covers x from 0.65 to 0.95 while the floor ends at 0.5, so a gap of 0.15 m keeps
  // the two meshes apart.
  AddBox(t, *tab.floor, "Island", NavSourceKind::Walkable, {0.8f, 0, 0}, {0.3f, 0.02f, 0.3f});
  NavAgent& agent = MakeAgent(t, "Agent", {0, kTop, 0});
  t.Step();
  Vec3 island{0.8f, kTop, 0};
  // Makes sure that the island itself has mesh; otherwise the partial path could merely mean that
  // there was nothing to stand on.
  ASSERT_TRUE(t.world.Service<NavSystem>().SamplePosition(island, 0.01f));
  EXPECT_EQ(t.world.Service<NavSystem>().CalculatePath({0, kTop, 0}, island).status, NavPathStatus::Partial);

  agent.SetDestination(island);
  t.Step();
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
  t.Step(60 * 4);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "never complete";
  Vec3 p = agent.GetTransform().Position();
  EXPECT_NEAR(p.x, 0.45f, 0.02f) << "waits at the edge facing the island";
  // The distance goes to about zero although the island is still some 0.35 m away, so arrival at
  // the real target can be told only together with the path status.
  EXPECT_LT(agent.RemainingDistance(), 0.01f) << "measured to the partial path's end";
}

TEST(NavAgent, WarpsOntoTheMeshAndRefusesAPointOffIt) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& agent = MakeAgent(t, "Agent", {0, kTop, 0});
  t.Step();
  agent.SetDestination({-0.3f, kTop, 0});
  t.Step();
  ASSERT_TRUE(agent.HasPath());

  // The given point floats 0.04 above the floor and is brought down onto the mesh.
  EXPECT_TRUE(agent.Warp({0.2f, 0.05f, 0.2f}));
  Vec3 p = agent.GetTransform().Position();
  EXPECT_NEAR(p.x, 0.2f, 1e-4f);
  EXPECT_NEAR(p.y, kTop, 0.006f) << "put on the floor's surface";
  EXPECT_FALSE(agent.HasPath()) << "a warp drops the path";
  EXPECT_TRUE(agent.IsOnNavMesh());

  EXPECT_FALSE(agent.Warp({3, 0, 3}));
  EXPECT_EQ(agent.GetTransform().Position(), p) << "a failed warp moves nothing";
  t.Step(10);
  EXPECT_EQ(agent.GetTransform().Position(), p) << "without a path it stays where it was warped";
}

TEST(NavAgent, OffTheMeshItStandsStillAndReportsInfiniteRemainingDistance) {
  test::TestWorld t;
  MakeFloor(t);
  // The floor reaches only 0.5 from the origin, so this agent starts well outside it.
  NavAgent& agent = MakeAgent(t, "Agent", {2, 0, 2});
  t.Step();
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Infinity keeps an agent off the mesh from looking as if it had arrived, which a distance of 0
  // would suggest.
  EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
  agent.SetDestination({0, kTop, 0});
  t.Step();
  EXPECT_FALSE(agent.PathPending()) << "the request ends at once";
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(2, 0, 2));

  // Moved onto the floor from outside, it stands on the mesh again.
  agent.GetTransform().SetPosition({0.1f, 0.02f, 0.1f});
  t.Step();
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(agent.GetTransform().Position().y, kTop, 0.006f);
}

TEST(NavSurface, MeshFollowsAFloorMovedAndRescaledAtRunTime) {
  test::TestWorld t;
  Table tab = MakeFloor(t);
  NavSystem& nav = t.world.Service<NavSystem>();
  t.Step();
  ASSERT_TRUE(nav.SamplePosition({0, kTop, 0}, 0.01f));

  tab.floor->GetTransform().SetPosition({2, 0.5f, 0});
  // Old and new places together are more tiles than one frame's budget.
  EXPECT_LE(StepUntilBuilt(t, *tab.surface), 3);
  EXPECT_FALSE(nav.SamplePosition({0, kTop, 0}, 0.1f)) << "nothing left at the old place";
  EXPECT_TRUE(nav.SamplePosition({2, 0.5f + kTop, 0}, 0.01f));

  // Twice as wide: the new edge is 1 m from the centre, less the agent radius.
  tab.floor->GetTransform().SetLocalScale({2, 1, 2});
  EXPECT_LE(StepUntilBuilt(t, *tab.surface), 4);
  EXPECT_TRUE(nav.SamplePosition({2.9f, 0.5f + kTop, 0.9f}, 0.01f));
  EXPECT_FALSE(nav.SamplePosition({2.9f, 0.5f + kTop, 1.2f}, 0.01f));
  EXPECT_EQ(nav.CalculatePath({1.1f, 0.5f + kTop, -0.9f}, {2.9f, 0.5f + kTop, 0.9f}).status, NavPathStatus::Complete);

  // Turned by 45 degrees: a corner of the old square now lies outside.
  tab.floor->GetTransform().SetLocalScale({1, 1, 1});
  tab.floor->GetTransform().SetRotation(Quat::Euler(0, 45, 0));
  EXPECT_LE(StepUntilBuilt(t, *tab.surface), 4);
  // Offset (0.4, 0.4) from the centre lies 0.57 along the diagonal, which is now the direction of
  // a side only 0.5 away. Offset 0.6 along X, below, points at a corner 0.71 away and stays inside
  // even after the agent radius is taken off.
  EXPECT_FALSE(nav.SamplePosition({2.4f, 0.5f + kTop, 0.4f}, 0.01f));
  EXPECT_TRUE(nav.SamplePosition({2.6f, 0.5f + kTop, 0}, 0.01f));
}

TEST(NavSurface, SourcesAddedAndRemovedAreTakenInWithinTheTileBudget) {
  test::TestWorld t;
  Table tab = MakeFloor(t);
  tab.surface->tilesPerFrame = 1;
  NavSystem& nav = t.world.Service<NavSystem>();
  int frames = StepUntilBuilt(t, *tab.surface);
  EXPECT_GT(frames, 4) << "one tile per frame";
  EXPECT_LT(frames, 100);

  // With 0 the frame is not held to a small number of tiles, so the single step below is enough to
  // take in the new block.
  tab.surface->tilesPerFrame = 0;
  SceneObject& block = AddBox(t, *tab.floor, "Block", NavSourceKind::Obstacle, {0.2f, 0.06f, 0.2f}, {0.1f, 0.1f, 0.1f});
  t.Step();
  // The block reaches 0.05 from its centre to each side, so a search radius of 0.04 cannot find
  // the floor beside it.
  EXPECT_FALSE(nav.SamplePosition({0.2f, kTop, 0.2f}, 0.04f)) << "an added obstacle cuts the floor";
  t.world.Destroy(&block);
  t.Step(2);
  EXPECT_TRUE(nav.SamplePosition({0.2f, kTop, 0.2f}, 0.01f)) << "and it comes back once the obstacle is gone";

  // A source outside the surface's hierarchy is not part of it, until the surface collects all.
  SceneObject& loose = t.Create("Loose");
  loose.GetTransform().SetPosition({3, 0, 0});
  loose.AddComponent<NavSource>().SetBox(Vec3::Zero(), {0.5f, 0.02f, 0.5f});
  t.Step();
  EXPECT_FALSE(nav.SamplePosition({3, kTop, 0}, 0.01f));
  // Changing the collection mode at run time is picked up by the next step; no rebuild is
  // requested by hand.
  tab.surface->collect = NavSurface::Collect::All;
  t.Step();
  EXPECT_TRUE(nav.SamplePosition({3, kTop, 0}, 0.01f));
}

TEST(NavAgent, AgentsOnACollisionCourseKeepApartAndBothArrive) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& a = MakeAgent(t, "A", {-0.35f, kTop, 0});
  NavAgent& b = MakeAgent(t, "B", {0.35f, kTop, 0});
  t.Step();
  // Each agent heads for the other's start along the same line, so they meet head-on in the middle
  // and have to pass each other.
  a.SetDestination({0.35f, kTop, 0});
  b.SetDestination({-0.35f, kTop, 0});
  // Any start value larger than the floor will do; the first frame replaces it.
  float closest = 10;
  for (int i = 0; i < 60 * 8; ++i) {
    t.Step();
    closest = std::min(closest, Flat(a.GetTransform().Position(), b.GetTransform().Position()));
  }
  // Allows the two radii to overlap by up to a tenth while they pass.
  EXPECT_GE(closest, (a.radius + b.radius) * 0.9f);
  EXPECT_LT(Flat(a.GetTransform().Position(), {0.35f, kTop, 0}), 0.02f);
  EXPECT_LT(Flat(b.GetTransform().Position(), {-0.35f, kTop, 0}), 0.02f);
}

// The corners found after one step are kept for the next only while nothing changed: a new
// destination behind a walking agent brakes it on the very next step.
TEST(NavAgent, ANewDestinationBehindBrakesTheAgentOnTheNextStep) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& agent = MakeAgent(t, "Agent", {-0.4f, kTop, 0});
  // Without automatic braking, nearing the goal does not slow the agent, so the drop in speed
  // measured below comes from the new destination.
  agent.autoBraking = false;
  t.Step();
  agent.SetDestination({0.4f, kTop, 0});
  t.Step(60);
  const float before = agent.Velocity().x;
  ASSERT_GT(before, 0.3f) << "walking toward +X at full speed";
  agent.SetDestination({-0.4f, kTop, 0});
  t.Step();
  EXPECT_LT(agent.Velocity().x, before - 0.01f);
}

TEST(NavAgent, TurnsItsObjectTowardItsTravelOnlyWithOwnRotation) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& turning = MakeAgent(t, "Turning", {0, kTop, -0.3f});
  NavAgent& fixed = MakeAgent(t, "Fixed", {0.3f, kTop, -0.3f});
  fixed.updateRotation = false;
  t.Step();
  turning.SetDestination({-0.3f, kTop, -0.3f});  // along -X
  fixed.SetDestination({0.3f, kTop, 0.3f});
  t.Step(30);
  // After half a second at 120 degrees/s, the 90 degree turn to -X is not yet finished.
  Vec3 fwd = turning.GetTransform().Forward();
  EXPECT_LT(fwd.x, -0.3f);
  EXPECT_GT(fwd.z, 0.3f);
  t.Step(60);
  EXPECT_NEAR(turning.GetTransform().Forward().x, -1, 0.01f);
  EXPECT_EQ(fixed.GetTransform().Rotation(), Quat::Identity());
  EXPECT_GT(fixed.GetTransform().Position().z, -0.2f) << "it moves all the same";
}

TEST(NavAgent, DisabledAgentNeitherMovesNorAcceptsADestination) {
  test::TestWorld t;
  MakeFloor(t);
  NavAgent& agent = MakeAgent(t, "Agent", {0, kTop, 0});
  t.Step();
  // Set while enabled and not yet acted on. It outlives the disabled time, and the agent walks
  // there once it is enabled again.
  agent.SetDestination({0.3f, kTop, 0});
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0.3f, kTop, 0.3f}));
  EXPECT_FALSE(agent.Warp({0.2f, kTop, 0}));
  t.Step(30);
  // Compared exactly, since a disabled agent must not be moved at all, not even by rounding.
  EXPECT_EQ(agent.GetTransform().Position().x, 0);
  agent.SetEnabled(true);
  t.Step(60 * 3);
  EXPECT_NEAR(agent.GetTransform().Position().x, 0.3f, 0.01f) << "re-enabled, it takes up its destination";
}

// A crowd dropped on one spot is pushed apart even where one push carries an agent several
// radii (further than the neighbour grid's cells allow for without being built again), and a
// wide agent keeps clear of small ones as far as its own radius reaches.
TEST(NavAgent, CrowdOnOneSpotPartsUntilNoTwoOverlap) {
  test::TestWorld t;
  MakeFloor(t);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 16; ++i) {
    // All 16 share exactly the same position, so the distance between any two is 0 and gives no
    // direction in which to part them.
    NavAgent& a = MakeAgent(t, "A", {0.1f, kTop, -0.1f});
    a.radius = 0.02f;
    agents.push_back(&a);
  }
  // Starts 0.15 from the crowd, just over the 0.14 of both radii, so the spreading crowd soon
  // presses against it.
  NavAgent& wide = MakeAgent(t, "Wide", {0.1f, kTop, 0.05f});
  wide.radius = 0.12f;
  agents.push_back(&wide);
  for (int i = 0; i < 120; ++i) t.Step();
  float worst = 0;
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j) {
      // Positive when two agents overlap, and then divided by the sum of their radii: 1 means the
      // same spot, 0 means just touching. The limit of 0.1 allows 4 mm between two small agents
      // and 14 mm between a small and the wide one.
      const float overlap = agents[i]->radius + agents[j]->radius -
                            Flat(agents[i]->GetTransform().Position(), agents[j]->GetTransform().Position());
      worst = std::max(worst, overlap / (agents[i]->radius + agents[j]->radius));
    }
  EXPECT_LT(worst, 0.1f);
}
