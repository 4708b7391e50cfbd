/*
 * Takes an AR session through its life in a stepped test world: availability check, optional
 * install, tracking, pause and reset. The outcome test has a coroutine component record the state
 * after each awaited step, while a listener records the changes in between, and compares both with
 * what the device profile should give. The other tests use the scene's own session and move the
 * device over the coffee table when they need planes and points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArTestScene.h"

namespace eng::test {
namespace {

// Runs the start-up a game scene does: check, install when asked, enable the session.
class StartUp : public Component {
 public:
  ArSession* session = nullptr;
  std::vector<ArSessionState> afterStep;  // after the check, after the install (if any)
  bool done = false;

  void Start() override { StartRoutine(Run()); }

  // Uses session straight away, so the test must set that pointer before it steps the world.
  Routine Run() {
    co_await session->CheckAvailability();
    afterStep.push_back(session->State());
    // A failed install leaves the state at NeedsInstall: it is recorded a second time, the session
    // stays disabled, and done still becomes true.
    if (session->State() == ArSessionState::NeedsInstall) {
      co_await session->Install();
      afterStep.push_back(session->State());
    }
    if (session->State() == ArSessionState::Ready) session->SetEnabled(true);
    done = true;
  }
};

struct OutcomeCase {
  ArSupport support;
  std::vector<ArSessionState> afterSteps;
  ArSessionState finalState;
};

TEST(ArSession, OutcomesFollowTheDeviceProfile) {
  const OutcomeCase cases[] = {
      {ArSupport::Supported, {ArSessionState::Ready}, ArSessionState::SessionTracking},
      {ArSupport::NeedsInstall, {ArSessionState::NeedsInstall, ArSessionState::Ready}, ArSessionState::SessionTracking},
      {ArSupport::NeedsInstallFails,
       {ArSessionState::NeedsInstall, ArSessionState::NeedsInstall},
       ArSessionState::NeedsInstall},
      {ArSupport::Unsupported, {ArSessionState::Unsupported}, ArSessionState::Unsupported},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(ToString(c.support));
    DeviceProfile profile;
    profile.arSupport = c.support;
    // The false keeps the scene from adding its own session; the one made here is disabled before
    // the first step, because an enabled session would start checking without StartUp.
    ArScene s(profile, 1, false);
    SceneObject& o = s.tw.Create("AR Session");
    ArSession& session = o.AddComponent<ArSession>();
    session.SetEnabled(false);
    std::vector<ArSessionState> seen;
    session.stateChanged.AddListener([&](ArSessionState st) { seen.push_back(st); });
    StartUp& startUp = o.AddComponent<StartUp>();
    startUp.session = &session;

    s.tw.StepSeconds(4);
    EXPECT_TRUE(startUp.done);
    EXPECT_EQ(startUp.afterStep, c.afterSteps);
    EXPECT_EQ(session.State(), c.finalState);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), ArSessionState::CheckingAvailability);
    // Two recorded steps mean an install was tried, so the failing profile also expects Installing
    // exactly once.
    bool installed = c.afterSteps.size() > 1;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ArSessionState::Installing), installed ? 1 : 0);
    if (c.finalState == ArSessionState::SessionTracking) {
      // Ready, then initialising, then tracking: the last three changes.
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen[seen.size() - 3], ArSessionState::Ready);
      EXPECT_EQ(seen[seen.size() - 2], ArSessionState::SessionInitializing);
    }
  }
}

TEST(ArSession, EnabledSessionChecksByItselfAndPausesWhenDisabled) {
  ArScene s;
  EXPECT_EQ(s.session->State(), ArSessionState::None);
  s.tw.Step();
  EXPECT_EQ(s.session->State(), ArSessionState::CheckingAvailability);
  ASSERT_TRUE(s.StartTracking());
  EXPECT_EQ(s.session->GetTrackingState(), TrackingState::Tracking);
  s.session->SetEnabled(false);
  s.tw.Step();
  EXPECT_EQ(s.session->State(), ArSessionState::Ready);
  EXPECT_EQ(s.session->GetTrackingState(), TrackingState::None);
  s.session->SetEnabled(true);
  EXPECT_TRUE(s.StartTracking());
}

TEST(ArSession, ResetRemovesEveryTrackableAndDiscoveryStartsAgain) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking(kTableEye, kTableTop));
  s.Look(kTableEye, kTableTop, 2);
  std::vector<ArPlane*> before = s.planes().Trackables();
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(s.points().Trackables().empty());
  ArAnchor& anchor = s.rig->GetComponent<ArAnchorManager>()->AddAnchor({{0, 0.45f, 0.3f}, Quat::Identity()});
  // Refs are held because a reset may destroy the objects; they can still be tested afterwards,
  // where a plain pointer would dangle.
  Ref<SceneObject> anchorObject = &anchor.Owner();
  Ref<SceneObject> planeObject = &before.front()->Owner();

  int removedPlanes = 0, removedClouds = 0;
  // Added after discovery and just before the reset, so planes removed earlier are not counted
  // against before.size().
  s.planes().planesChanged.AddListener(
      [&](const ArPlanesChangedEventArgs& e) { removedPlanes += static_cast<int>(e.removed.size()); });
  s.points().pointCloudsChanged.AddListener(
      [&](const ArPointCloudChangedEventArgs& e) { removedClouds += static_cast<int>(e.removed.size()); });
  s.session->Reset();
  // The state changes within Reset itself, while the removals are checked only after the world has
  // been stepped.
  EXPECT_EQ(s.session->State(), ArSessionState::SessionInitializing);
  s.tw.Step(2);
  EXPECT_EQ(removedPlanes, static_cast<int>(before.size()));
  EXPECT_EQ(removedClouds, 1);
  EXPECT_TRUE(s.planes().Trackables().empty());
  EXPECT_FALSE(planeObject);
  EXPECT_TRUE(s.rig->GetComponent<ArAnchorManager>()->Trackables().empty());
  EXPECT_TRUE(anchorObject) << "the anchored object itself stays";

  // Without arguments this leaves the device pose alone; the same sweep as before then has to find
  // planes anew.
  ASSERT_TRUE(s.StartTracking());
  s.Look(kTableEye, kTableTop, 2);
  EXPECT_FALSE(s.planes().Trackables().empty());
}

}  // namespace
}  // namespace eng::test
