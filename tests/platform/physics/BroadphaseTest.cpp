// The broadphase finds the same pairs in the same order however its trees were built: objects
// taken in together play exactly as objects taken in one by one, and objects that came and
// went elsewhere change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace eng::test {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
};

bool SameBits(const Pose& a, const Pose& b) {
  return std::memcmp(&a.position, &b.position, sizeof(Vec3)) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof(Quat)) == 0;
}

struct PileOptions {
  bool oneByOne = false;  // each new object enters the broadphase before the next is made
  int passersBy = 0;      // static boxes made and destroyed far away first
  int lateStatics = 0;    // static boxes made in a row on the floor, apart, while the pile tumbles
};

struct Played {
  std::vector<Pose> poses;  // the final pose of every box
  float travelled = 0;      // the boxes' summed distance from where they were made
};

// A pile of boxes dropped into each other's reach (every new box overlaps several), next to
// static blocks, stepped for three seconds.
Played PlayPile(PileOptions o) {
  TestWorld t;
  MakeFloor(t);
  if (o.passersBy > 0) {
    std::vector<SceneObject*> far;
    for (int i = 0; i < o.passersBy; ++i) {
      SceneObject& s = t.Create("Passer-by");
      s.GetTransform().SetPosition({50.0f + 0.3f * static_cast<float>(i % 7), 1, 0.3f * static_cast<float>(i / 7)});
      s.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      far.push_back(&s);
    }
    t.Step(3, kStep);
    for (SceneObject* s : far) t.world.Destroy(s);
    t.Step(3, kStep);
  }
  auto enter = [&] {
    if (o.oneByOne) physics::Raycast(t.world, {0, 5, 0}, {0, -1, 0});
  };
  for (int i = 0; i < 6; ++i) {
    SceneObject& block = t.Create("Block");
    block.GetTransform().SetPosition({-0.4f + 0.16f * static_cast<float>(i), 0.05f, 0.3f});
    block.AddComponent<BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
    enter();
  }
  std::vector<Rigidbody*> boxes;
  std::vector<Vec3> starts;
  for (int i = 0; i < 48; ++i) {
    Vec3 p{-0.3f + 0.09f * static_cast<float>(i % 8), 0.06f + 0.09f * static_cast<float>(i / 16),
           0.09f * static_cast<float>((i / 8) % 2)};
    boxes.push_back(&MakeBox(t, "Box", p, {0.1f, 0.1f, 0.1f}, 0.2f));
    starts.push_back(p);
    boxes.back()->GetTransform().SetRotation(Quat::Euler(0, 11.0f * static_cast<float>(i), 0));
    enter();
  }
  t.Step(o.lateStatics > 0 ? 40 : 150, kStep);
  if (o.lateStatics > 0) {
    for (int i = 0; i < o.lateStatics; ++i) {
      SceneObject& s = t.Create("Late");
      s.GetTransform().SetPosition({1.0f + 0.15f * static_cast<float>(i), 0.05f, 0.3f});
      s.AddComponent<BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
      enter();
    }
    t.Step(110, kStep);
  }
  Played out;
  for (size_t i = 0; i < boxes.size(); ++i) {
    Transform& tr = boxes[i]->GetTransform();
    out.poses.push_back({tr.Position(), tr.Rotation()});
    out.travelled += Vec3::Distance(tr.Position(), starts[i]);
  }
  return out;
}

void ExpectSamePlay(const Played& a, const Played& b) {
  // The pile did play: the boxes fell into each other and were pushed apart.
  EXPECT_GT(a.travelled, 1.0f);
  ASSERT_EQ(a.poses.size(), b.poses.size());
  int differing = 0;
  for (size_t i = 0; i < a.poses.size(); ++i) differing += !SameBits(a.poses[i], b.poses[i]);
  EXPECT_EQ(differing, 0) << "boxes whose final pose differs in any bit, of " << a.poses.size();
}

TEST(Broadphase, ObjectsTakenInTogetherPlayAsTakenInOneByOne) {
  ExpectSamePlay(PlayPile({}), PlayPile({.oneByOne = true}));
}

// The new statics overlap only the floor: Bullet's count of overlaps met, which sets how many
// pairs its next pass re-checks, must include those it makes no pair of.
TEST(Broadphase, StaticsTakenInTogetherAmongMovingPairsPlayAsOneByOne) {
  ExpectSamePlay(PlayPile({.lateStatics = 80}), PlayPile({.oneByOne = true, .lateStatics = 80}));
}

TEST(Broadphase, ObjectsThatCameAndWentElsewhereChangeNothing) {
  ExpectSamePlay(PlayPile({}), PlayPile({.passersBy = 60}));
}

}  // namespace
}  // namespace eng::test
