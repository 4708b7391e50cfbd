/*
 * Checks how planes are found, tracked, merged and removed while a simulated device looks around a
 * room. The tests build an ArScene, start tracking at a pose and mostly use Look to move the view
 * for some seconds, since a still device gathers too few points. Results are read from the plane
 * manager's trackables, and PlaneLog records the events on the way there. Removed planes are
 * destroyed, so ids and shapes that are needed later are copied first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ArTestScene.h"

namespace eng::test {
namespace {

// Every tracking state each plane reported through the events, in order.
struct PlaneLog {
  std::map<uint64_t, std::vector<TrackingState>> states;
  std::vector<uint64_t> removed;
  // A log knows just the events sent after it was built, so where it is created decides what the
  // state lists contain. The listener keeps this, so a log must not be copied or moved.
  explicit PlaneLog(ArPlaneManager& m) {
    m.planesChanged.AddListener([this](const ArPlanesChangedEventArgs& e) {
      for (ArPlane* p : e.added) states[p->TrackableIdentifier().value].push_back(p->GetTrackingState());
      for (ArPlane* p : e.updated) states[p->TrackableIdentifier().value].push_back(p->GetTrackingState());
      for (ArPlane* p : e.removed) removed.push_back(p->TrackableIdentifier().value);
    });
  }
};

TEST(ArPlaneDiscovery, CoffeeTableGivesOneHorizontalPlaneThatGoesFromLimitedToTracking) {
  ArScene s;
  PlaneLog log(s.planes());
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.Look(kTableEye, kTableTop, 3);

  std::vector<ArPlane*> planes = s.planes().Trackables();
  ASSERT_EQ(planes.size(), 1u) << Describe(planes);
  ArPlane& table = *planes[0];
  EXPECT_EQ(table.Alignment(), PlaneAlignment::HorizontalUp);
  EXPECT_EQ(table.GetTrackingState(), TrackingState::Tracking);
  EXPECT_NEAR(table.Center().y, 0.45f, 0.001f);
  EXPECT_NEAR(table.Normal().y, 1.0f, 1e-4f);
  // The boundary lies on the table top (1.0 x 0.55 m) and covers a good part of it.
  for (Vec3 v : table.WorldBoundary()) {
    // The limits are the table's edges: 1.0 m wide around x = 0, and 0.55 m deep around z = 0.3.
    EXPECT_GE(v.x, -0.5f);
    EXPECT_LE(v.x, 0.5f);
    EXPECT_GE(v.z, 0.025f);
    EXPECT_LE(v.z, 0.575f);
  }
  // The whole top is 0.55 square metres, so a little over a quarter of it has to be covered.
  EXPECT_GT(table.Area(), 0.15f);

  const auto& states = log.states[table.TrackableIdentifier().value];
  // front() and back() need entries, and two are the least that can show a change of state.
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.front(), TrackingState::Limited);
  EXPECT_EQ(states.back(), TrackingState::Tracking);
  EXPECT_TRUE(log.removed.empty());
}

TEST(ArPlaneDiscovery, BlankCeilingGivesNoPlane) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking({0, 1.4f, 0}, {0, 2.6f, 0.3f}));
  s.Look({0, 1.4f, 0}, {0, 2.6f, 0.3f}, 4, 0.2f);
  // Shows that scans did run, so the empty plane list means the ceiling offered nothing to detect.
  EXPECT_GT(s.platform().Discovery().ScanCount(), 10);
  EXPECT_TRUE(s.planes().Trackables().empty());
}

TEST(ArPlaneDiscovery, WallGivesVerticalPlaneFacingTheDevice) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking({0.8f, 1.4f, 1.5f}, {0.8f, 1.3f, 2.5f}));
  s.Look({0.8f, 1.4f, 1.5f}, {0.8f, 1.3f, 2.5f}, 3, 0.15f);
  std::vector<ArPlane*> planes = s.planes().Trackables();
  ASSERT_EQ(planes.size(), 1u) << Describe(planes);
  EXPECT_EQ(planes[0]->Alignment(), PlaneAlignment::Vertical);
  EXPECT_NEAR(planes[0]->Center().z, 2.5f, 0.001f);
  // The device stands at z = 1.5 and the wall at z = 2.5, so a normal facing the device points
  // along negative z.
  EXPECT_NEAR(planes[0]->Normal().z, -1.0f, 1e-4f);
}

TEST(ArPlaneDiscovery, NoScanWhileTheDeviceHoldsStill) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.tw.Step(2);
  // The first steps are allowed their scan; from here on the count must stay as it is.
  int64_t scans = s.platform().Discovery().ScanCount();
  EXPECT_GE(scans, 1);
  s.tw.StepSeconds(2);
  EXPECT_EQ(s.platform().Discovery().ScanCount(), scans);
  // A still device sees too few points for a plane.
  EXPECT_TRUE(s.planes().Trackables().empty());
}

// A copy of a plane's values that outlives its scene. The defaulted comparison is exact on the
// floats, so two runs must agree bit for bit, including ids and the order of boundary points.
struct PlaneShape {
  uint64_t id;
  Vec3 centre;
  std::vector<Vec2> boundary;
  bool operator==(const PlaneShape&) const = default;
};

std::vector<PlaneShape> SweepRoom(uint32_t seed) {
  ArScene s(DeviceProfile{}, seed);
  // The ASSERT macros return without a value and so cannot be used in a function that returns one.
  EXPECT_TRUE(s.StartTracking());
  s.Look({0, 1.4f, -1.6f}, {0, 0.3f, 0.5f}, 5, 1.0f);
  std::vector<PlaneShape> out;
  for (ArPlane* p : s.planes().Trackables())
    out.push_back({p->TrackableIdentifier().value, p->Center(), p->Boundary()});
  return out;
}

TEST(ArPlaneDiscovery, SameSeedGivesTheSamePlanes) {
  std::vector<PlaneShape> a = SweepRoom(7);
  std::vector<PlaneShape> b = SweepRoom(7);
  std::vector<PlaneShape> c = SweepRoom(8);
  // Two empty sweeps would also be equal, so the room has to yield some planes first.
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ArPlaneDiscovery, DetectionStopsWhileThePlaneManagerIsDisabled) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  // Tracking is already running, so this switches off plane detection alone; the feature points
  // checked below show that the session goes on.
  s.planes().SetEnabled(false);
  s.Look(kTableEye, kTableTop, 2);
  EXPECT_TRUE(s.planes().Trackables().empty());
  EXPECT_FALSE(s.points().Trackables().empty()) << "feature points keep coming";

  s.planes().SetEnabled(true);
  s.Look(kTableEye, kTableTop, 2);
  EXPECT_EQ(s.planes().Trackables().size(), 1u);

  // Disabled again: the plane neither grows nor changes.
  s.planes().SetEnabled(false);
  ArPlane* plane = s.planes().Trackables()[0];
  // Taken by value, as a reference would follow the plane and make the comparison below
  // meaningless.
  std::vector<Vec2> boundary = plane->Boundary();
  // Sweeps another part of the table, where an enabled manager could have found points to extend
  // the plane.
  s.Look({0.2f, 0.8f, 0.28f}, {0.3f, 0.45f, 0.3f}, 2, 0.2f);
  EXPECT_EQ(plane->Boundary(), boundary);
}

TEST(ArPlaneDiscovery, TrackingLossMakesPlanesLimitedAndFreezesTheCamera) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.Look(kTableEye, kTableTop, 3);
  ArPlane* plane = s.planes().Trackables().at(0);
  ASSERT_EQ(plane->GetTrackingState(), TrackingState::Tracking);
  // Built after the plane has settled, so the list compared at the end holds the loss and the
  // recovery without the states of its discovery.
  PlaneLog log(s.planes());

  s.platform().BeginTrackingLoss(NotTrackingReason::ExcessiveMotion);
  Vec3 cameraBefore = s.camera().GetTransform().Position();
  int64_t scans = s.platform().Discovery().ScanCount();
  // The device itself moves during the loss, but neither the camera nor the scan count may follow.
  s.Look({1, 1.2f, -1}, {1, 0, 0}, 1);
  EXPECT_EQ(plane->GetTrackingState(), TrackingState::Limited);
  EXPECT_EQ(s.session->GetTrackingState(), TrackingState::Limited);
  EXPECT_EQ(s.session->GetNotTrackingReason(), NotTrackingReason::ExcessiveMotion);
  EXPECT_EQ(s.camera().GetTransform().Position(), cameraBefore);
  EXPECT_EQ(s.platform().Discovery().ScanCount(), scans);

  s.platform().EndTrackingLoss();
  s.tw.Step();
  EXPECT_EQ(plane->GetTrackingState(), TrackingState::Tracking);
  // On recovery the camera takes up the pose the device has reached meanwhile.
  EXPECT_NE(s.camera().GetTransform().Position(), cameraBefore);
  const auto& states = log.states[plane->TrackableIdentifier().value];
  // The exact list also rules out repeated updates during the second of tracking loss.
  EXPECT_EQ(states, (std::vector<TrackingState>{TrackingState::Limited, TrackingState::Tracking}));
}

// Detection off is not tracking off: the planes a disabled manager has still report a loss
// and go away on a session reset, as on a device.
TEST(ArPlaneDiscovery, DisabledManagerPlanesStillFollowLossAndReset) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.Look(kTableEye, kTableTop, 3);
  ASSERT_EQ(s.planes().Trackables().size(), 1u);
  ArPlane* plane = s.planes().Trackables()[0];
  ASSERT_EQ(plane->GetTrackingState(), TrackingState::Tracking);
  s.planes().SetEnabled(false);
  PlaneLog log(s.planes());

  s.platform().BeginTrackingLoss();
  s.tw.Step();
  EXPECT_EQ(plane->GetTrackingState(), TrackingState::Limited);
  s.platform().EndTrackingLoss();
  s.tw.Step();
  EXPECT_EQ(plane->GetTrackingState(), TrackingState::Tracking);
  EXPECT_EQ(log.states[plane->TrackableIdentifier().value],
            (std::vector<TrackingState>{TrackingState::Limited, TrackingState::Tracking}));

  // Read before the reset, which removes the plane and destroys its object.
  uint64_t id = plane->TrackableIdentifier().value;
  s.platform().ResetSession();
  s.tw.Step(2);
  EXPECT_TRUE(s.planes().Trackables().empty()) << "a reset removes the planes of a disabled manager";
  EXPECT_EQ(log.removed, (std::vector<uint64_t>{id}));
  // Two seconds of this same view are enough for an enabled manager to find the table, so an empty
  // list here is down to the disabled state.
  s.Look(kTableEye, kTableTop, 2);
  EXPECT_TRUE(s.planes().Trackables().empty()) << "and no new plane appears while detection is off";
}

TEST(ArPlaneDiscovery, TwoPatchesOfTheFloorMergeIntoOnePlane) {
  ArScene s;
  PlaneLog log(s.planes());
  // The two views are centred at x = -1.15 and x = 1.15, leaving 2.3 m between them, so the floor
  // is first found as two separate planes.
  ASSERT_TRUE(s.StartTracking({-1.15f, 0.7f, -1.5f}, {-1.15f, 0, -1.4f}));
  s.Look({-1.15f, 0.7f, -1.5f}, {-1.15f, 0, -1.4f}, 2, 0.05f);
  s.Look({1.15f, 0.7f, -1.5f}, {1.15f, 0, -1.4f}, 2, 0.05f);
  std::vector<ArPlane*> patches = s.planes().Trackables();
  ASSERT_EQ(patches.size(), 2u) << Describe(patches);
  // The ids are kept as values because one of the two planes will not survive the merge.
  TrackableId older = patches[0]->TrackableIdentifier();
  TrackableId younger = patches[1]->TrackableIdentifier();
  Ref<ArPlane> youngerRef = patches[1];
  // Confirms which patch is which: the first in the list is the left one, seen first.
  EXPECT_GT(patches[1]->Center().x - patches[0]->Center().x, 1.0f);

  ArPlane* subsumed = nullptr;
  s.planes().planesChanged.AddListener([&](const ArPlanesChangedEventArgs& e) {
    for (ArPlane* p : e.removed) {
      subsumed = p;
      // SubsumedBy can be read here, during the event, while the removed plane still exists.
      // Afterwards the saved pointer may only be compared with null.
      EXPECT_EQ(p->SubsumedBy(), older);
    }
  });
  // Sweeps the gap between the patches so that they grow together; the older id must survive.
  s.Look({0, 1.0f, -1.5f}, {0, 0, -1.4f}, 3, 0.6f);
  std::vector<ArPlane*> floor;
  for (ArPlane* p : s.planes().Trackables())
    if (p->Alignment() == PlaneAlignment::HorizontalUp) floor.push_back(p);
  ASSERT_EQ(floor.size(), 1u) << Describe(s.planes().Trackables());
  EXPECT_EQ(floor[0]->TrackableIdentifier(), older);
  EXPECT_NE(subsumed, nullptr);
  EXPECT_NE(std::find(log.removed.begin(), log.removed.end(), younger.value), log.removed.end());
  EXPECT_FALSE(youngerRef) << "a removed plane's object is destroyed";
  // Wider than the 2.3 m between the two views, which neither patch's centre area could reach
  // alone.
  EXPECT_GT(floor[0]->Size().x, 2.5f);
}

}  // namespace
}  // namespace eng::test
