/*
 * Tests three components: one keeps a follower in its place relative to a leader, one moves its
 * object under a parent, and one passes its enabled state on to a list of objects. Copying and the
 * search for tagged objects happen in frames, so those tests step the world between changes.
 * Components whose settings must be in place before they wake are built inside a World::Batch,
 * which wakes them when its scope ends.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Log.h"
#include "touch/KopirujTransform_V2.h"
#include "touch/ParentTransform.h"
#include "touch/SynchronizujGameobject.h"

namespace tabletop::test {
namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Members are built in the order they are declared, so tw comes first and pivot before its child
// rizeny. Each test gets a fresh set.
class KopirujTest : public ::testing::Test {
 protected:
  eng::test::TestWorld tw;
  eng::SceneObject& vedouci = tw.Create("Vedouci");
  eng::SceneObject& pivot = tw.Create("Pivot");
  eng::SceneObject& rizeny = tw.Create("Rizeny", &pivot);

  // Without sPivotem the component is not told of the pivot and moves the follower itself. The
  // follower still hangs under the pivot object, which then has to stay at the origin for the
  // expected numbers to hold.
  KopirujTransform_V2& Kopie(bool sPivotem = true) {
    KopirujTransform_V2& k = tw.Create("Kopie").AddComponent<KopirujTransform_V2>();
    k.ridici.objekt = eng::Ref<eng::Transform>(vedouci.GetTransform());
    k.rizeny.objekt = eng::Ref<eng::Transform>(rizeny.GetTransform());
    if (sPivotem) k.rizeny.parent = eng::Ref<eng::Transform>(pivot.GetTransform());
    return k;
  }
};

TEST_F(KopirujTest, AFollowerOneMetreBesideTheLeaderStaysBesideItWhileTheLeaderMovesAndTurns) {
  vedouci.GetTransform().SetPosition({2, 0, 0});
  pivot.GetTransform().SetPosition({-5, 0, 3});
  rizeny.GetTransform().SetPosition({3, 0, 0});
  KopirujTransform_V2& k = Kopie();
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {3, 0, 0});  // off: nothing moves
  // The pivot goes to the leader at (2, 0, 0) while the follower keeps its world place, so its
  // local position becomes (1, 0, 0). That metre is the relation kept from here on.
  k.Proved(true);
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {3, 0, 0});  // the pivot jumped, the follower stayed
  ExpectNear(pivot.GetTransform().Position(), {2, 0, 0});
  vedouci.GetTransform().SetPosition({2, 1, 4});
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {3, 1, 4});
  // A quarter turn about up carries the metre from +x round to -z.
  vedouci.GetTransform().SetRotation(eng::Quat::Euler(0, 90, 0));
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {2, 1, 3});

  // Off, the leader moves away, on again: the new relation is kept from that moment.
  k.Proved(false);
  tw.Step();
  vedouci.GetTransform().SetPositionAndRotation({0, 0, 0}, eng::Quat::Identity());
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {2, 1, 3});
  // The pivot jumps to the leader at the origin, so (2, 1, 3) becomes the follower's local
  // position; one metre of leader travel then gives (3, 1, 3).
  k.Proved(true);
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {2, 1, 3});
  vedouci.GetTransform().SetPosition({1, 0, 0});
  tw.Step();
  ExpectNear(rizeny.GetTransform().Position(), {3, 1, 3});
}

TEST_F(KopirujTest, SmoothingMovesByTheFractionOfTheFrameAndJumpsOnLongFrames) {
  KopirujTransform_V2& k = Kopie(false);
  k.aktivni = true;
  k.transformace.rotace = false;
  k.lerp.aktivni = true;
  k.rizeny.offset.pozice = {0, 1, 0};
  rizeny.GetTransform().SetPosition({0, 1, 0});  // already at the target
  tw.Step();
  vedouci.GetTransform().SetPosition({10, 0, 0});
  tw.Step(1, 0.05f);  // 10 x 0.05 = half of the way
  ExpectNear(rizeny.GetTransform().Position(), {5, 1, 0});
  vedouci.GetTransform().SetPosition({-4, 0, 0});
  // The fraction is held at 1. Without that limit, twice the way from 5 to -4 would overshoot to
  // -13.
  tw.Step(1, 0.2f);  // 10 x 0.2 >= 1: straight to the target
  ExpectNear(rizeny.GetTransform().Position(), {-4, 1, 0});
}

TEST_F(KopirujTest, OffsetRotationIsTurnedInTheLeadersFrame) {
  KopirujTransform_V2& k = Kopie(false);
  k.aktivni = true;
  k.transformace.pozice = false;
  k.rizeny.offset.rotace = {0, 90, 0};
  vedouci.GetTransform().SetRotation(eng::Quat::Euler(0, 0, 90));
  tw.Step();
  // The leader's rotation comes first in the product. The reverse order is another rotation, with
  // a dot of 0.5 against this one. The absolute value is taken because a quaternion and its
  // negative are the same rotation.
  eng::Quat cil = eng::Quat::Euler(0, 0, 90) * eng::Quat::Euler(0, 90, 0);
  EXPECT_GT(std::abs(eng::Quat::Dot(rizeny.GetTransform().Rotation(), cil)), 0.9999f);
}

TEST_F(KopirujTest, TaggedObjectsAreFoundWhenTheyAppearAndAMissingPivotOrLeaderStopsNothingElse) {
  KopirujTransform_V2& k = tw.Create("Kopie").AddComponent<KopirujTransform_V2>();
  k.aktivni = true;
  k.ridici.najdi = {true, "Player"};
  k.rizeny.najdi = {true, "Respawn"};
  k.rizeny.parent = eng::Ref<eng::Transform>(pivot.GetTransform());
  tw.Step(3);
  EXPECT_FALSE(k.Provedeno());
  vedouci.SetTag("Player");
  tw.Step(2);
  EXPECT_TRUE(k.ridici.objekt);
  EXPECT_FALSE(k.Provedeno());  // the follower is still missing
  rizeny.SetTag("Respawn");
  vedouci.GetTransform().SetPosition({1, 2, 3});
  tw.Step(2);
  EXPECT_TRUE(k.Provedeno());
  ExpectNear(pivot.GetTransform().Position(), {1, 2, 3});

  // The pivot is destroyed: the follower (its child) goes with it and nothing crashes.
  tw.world.Destroy(&pivot);
  tw.Step(3);
  EXPECT_FALSE(k.rizeny.parent);
  // A new follower without its pivot is not moved: a pivot that is gone counts as missing.
  eng::SceneObject& novy = tw.Create("Novy");
  // The leader stands at (1, 2, 3), so a follower that was still being moved would have left the
  // origin.
  k.rizeny.objekt = eng::Ref<eng::Transform>(novy.GetTransform());
  tw.Step(2);
  ExpectNear(novy.GetTransform().Position(), {0, 0, 0});
  tw.world.Destroy(&vedouci);
  tw.Step(2);
  EXPECT_FALSE(k.ridici.objekt);
}

TEST(ParentTransformTest, ReparentsAtTheChosenMomentAndKeepsOrSetsThePose) {
  eng::test::TestWorld tw;
  eng::SceneObject& rodic = tw.Create("Rodic");
  rodic.GetTransform().SetPosition({10, 0, 0});
  auto Dite = [&](const char* jmeno, ParentTransform::TypAutoProved kdy) -> ParentTransform& {
    // The batch holds back waking until the lambda returns, when autoProved and parent are set.
    // Outside it the component would wake inside AddComponent, still with its default settings.
    eng::World::Batch batch(tw.world);
    eng::SceneObject& o = tw.Create(jmeno);
    o.GetTransform().SetPosition({1, 0, 0});
    ParentTransform& p = o.AddComponent<ParentTransform>();
    p.autoProved = kdy;
    p.parent = eng::Ref<eng::Transform>(rodic.GetTransform());
    return p;
  };
  ParentTransform& hned = Dite("Hned", ParentTransform::TypAutoProved::PriVytvoreni);
  EXPECT_EQ(hned.Owner().Parent(), &rodic);
  EXPECT_FLOAT_EQ(hned.GetTransform().Position().x, 1);  // world pose kept

  ParentTransform& prvni = Dite("Prvni", ParentTransform::TypAutoProved::PrvniSnimek);
  // The second flag makes the value local: (0, 2, 0) under a parent at (10, 0, 0) is (10, 2, 0) in
  // the world. Setting it after the batch is in time, because this mode waits for the first frame.
  prvni.pozice = {true, true, {0, 2, 0}};
  EXPECT_EQ(prvni.Owner().Parent(), nullptr);
  tw.Step();
  EXPECT_EQ(prvni.Owner().Parent(), &rodic);
  ExpectNear(prvni.GetTransform().Position(), {10, 2, 0});

  ParentTransform& zadost = Dite("Zadost", ParentTransform::TypAutoProved::Vypnuto);
  zadost.zachovejTransformaci = false;
  tw.Step(3);
  EXPECT_EQ(zadost.Owner().Parent(), nullptr);
  zadost.Proved();
  EXPECT_EQ(zadost.Owner().Parent(), &rodic);
  ExpectNear(zadost.GetTransform().Position(), {11, 0, 0});  // local pose kept instead

  // Without a parent nothing moves (no trip to the scene root), and it is said.
  ParentTransform& bez = Dite("Bez", ParentTransform::TypAutoProved::Vypnuto);
  // Placed under rodic first, so that a move to the scene root would show.
  bez.Owner().GetTransform().SetParent(&rodic.GetTransform());
  bez.parent = {};
  bez.Proved();
  EXPECT_EQ(bez.Owner().Parent(), &rodic);
  EXPECT_TRUE(tw.log.Contains("ParentTransform: Bez nema parent"));
}

TEST(ParentTransformTest, ATaggedParentIsWaitedForAndTheRotationSetInWorldSpace) {
  eng::test::TestWorld tw;
  eng::SceneObject& rodic = tw.Create("Rodic");
  rodic.GetTransform().SetRotation(eng::Quat::Euler(0, 45, 0));
  eng::SceneObject* dite = nullptr;
  {
    eng::World::Batch batch(tw.world);
    dite = &tw.Create("Dite");
    ParentTransform& p = dite->AddComponent<ParentTransform>();
    p.hledejParent = {true, "Finish"};
    // Here the second flag is false, for world space. Taken as local under a parent turned by 45,
    // the 90 would end as 135.
    p.rotace = {true, false, {0, 90, 0}};
  }
  eng::SceneObject& o = *dite;
  tw.Step(5);
  EXPECT_EQ(o.Parent(), nullptr);
  rodic.SetTag("Finish");
  tw.Step();
  EXPECT_EQ(o.Parent(), &rodic);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 90, 1e-3f);
}

TEST(SynchronizujGameobjectTest, MirrorsItsEnabledStateAndTheOppositeWhenAsked) {
  eng::test::TestWorld tw;
  eng::SceneObject& a = tw.Create("A");
  eng::SceneObject& b = tw.Create("B");
  struct Pripad {
    bool opacne;
    SynchronizujGameobject::TypSpousteni kdy;
    bool poZapnuti, poVypnuti;
  };
  using T = SynchronizujGameobject::TypSpousteni;
  for (Pripad c : {Pripad{false, T::BuildAEditor, true, false}, Pripad{true, T::BuildAEditor, false, true},
                   Pripad{false, T::Build, true, false}}) {
    // Both start in the state opposite to the expected one, so the change has to come from the
    // component.
    a.SetActive(!c.poZapnuti);
    b.SetActive(!c.poZapnuti);
    SynchronizujGameobject* sync = nullptr;
    {
      eng::World::Batch batch(tw.world);
      sync = &tw.Create("Sync").AddComponent<SynchronizujGameobject>();
      sync->opacneChovani = c.opacne;
      sync->spousteni = c.kdy;
      // The empty middle entry must not stop the one after it from being set.
      sync->objekt = {eng::Ref<eng::SceneObject>(a), {}, eng::Ref<eng::SceneObject>(b)};
    }
    SynchronizujGameobject& s = *sync;
    EXPECT_EQ(a.ActiveSelf(), c.poZapnuti);
    EXPECT_EQ(b.ActiveSelf(), c.poZapnuti);
    s.SetEnabled(false);
    EXPECT_EQ(a.ActiveSelf(), c.poVypnuti);
    tw.world.Destroy(&s.Owner());
    tw.Step();
  }
  // The editor-only modes never act in the shipped program.
  a.SetActive(false);
  // Made outside a batch, it wakes in its default mode, but with an empty list, so it touches
  // nothing. It is switched off and on again only once the mode is set, and A would turn active if
  // that mode acted.
  SynchronizujGameobject& editor = tw.Create("Editor").AddComponent<SynchronizujGameobject>();
  editor.spousteni = T::EditorPlaying;
  editor.objekt = {eng::Ref<eng::SceneObject>(a)};
  editor.SetEnabled(false);
  editor.SetEnabled(true);
  EXPECT_FALSE(a.ActiveSelf());
}

}  // namespace
}  // namespace tabletop::test
