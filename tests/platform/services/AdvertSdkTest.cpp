/*
 * Runs the advert SDK against a scripted network whose delays, fill rate and outcome are set by
 * the test, and checks which callbacks arrive and in which frame. Requests are made between steps,
 * and their answers come only while the world steps, in a later frame. Script turns each callback
 * into a text line stamped with the frame number, so a whole session can be compared as a list of
 * strings. The usual order is Initialize, Load, then Show, with enough steps between them for each
 * delay to pass; several tests break that order on purpose.
 */
#include "platform/services/AdvertSdk.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/services/Device.h"

namespace eng {
namespace {

// At 0.1 s a frame, a delay of 0.45 s ends on the fifth frame after the call, as 0.4 is too short
// and 0.5 is enough.
constexpr float kDt = 0.1f;

// Records every callback as one line, with the frame it arrived in.
struct Script {
  std::vector<std::string> lines;
  // Must be set before the first callback, since At reads the frame count through it.
  test::TestWorld* tw = nullptr;
  std::string At() const { return "@" + std::to_string(tw->world.GetTime().frameCount) + " "; }

  // The callbacks capture this Script by pointer, so it has to stay alive and in place while an
  // answer is pending. The leading nullptr is the owner: such a listener is tied to no object and
  // is still called.
  AdvertInitListener Init() {
    return {nullptr, [this] { lines.push_back(At() + "init ok"); },
            [this](AdvertError e, const std::string&) { lines.push_back(At() + "init failed " + ToString(e)); }};
  }
  AdvertLoadListener Load() {
    return {nullptr, [this](const std::string& p) { lines.push_back(At() + "loaded " + p); },
            [this](const std::string& p, AdvertError e, const std::string&) {
              lines.push_back(At() + "load failed " + p + " " + ToString(e));
            }};
  }
  AdvertShowListener Show() {
    return {nullptr,
            [this](const std::string& p, AdvertError e, const std::string&) {
              lines.push_back(At() + "show failed " + p + " " + ToString(e));
            },
            [this](const std::string& p) { lines.push_back(At() + "start " + p); },
            [this](const std::string& p) { lines.push_back(At() + "click " + p); },
            [this](const std::string& p, ShowCompletion c) {
              lines.push_back(At() + "complete " + p + " " + ToString(c));
            }};
  }
};

class AdvertTest : public ::testing::Test {
 protected:
  // The profile is replaced before each test's first SDK call: initialising takes 0.45 s, a load
  // 0.95 s and an advert 2.95 s, with every load filled.
  void SetUp() override {
    script.tw = &tw;
    // Delays fall between frames so float sums of the frame time cannot move a boundary.
    sdk().network = AdvertNetworkProfile{true, 0.45f, 1.0f, 0.95f, 2.95f, AdvertOutcome::Completed};
  }
  AdvertSdk& sdk() { return tw.world.Service<AdvertSdk>(); }
  test::TestWorld tw;
  Script script;
};

TEST_F(AdvertTest, LoadShowCompleteThroughTheScriptedNetwork) {
  tw.SetTimeScale(0.0f);  // adverts run on real time
  ASSERT_TRUE(sdk().IsSupported());
  sdk().Initialize("1234567", true, script.Init());
  EXPECT_TRUE(script.lines.empty());  // never inside the call
  tw.Step(6, kDt);
  ASSERT_TRUE(sdk().IsInitialised());
  sdk().Load("video", script.Load());
  sdk().Load("rewardedVideo", script.Load());
  // Loads asked for in frame 6 take ten frames and answer in frame 16; the eleventh step leaves a
  // frame to spare.
  tw.Step(11, kDt);
  EXPECT_TRUE(sdk().IsLoaded("video"));
  sdk().Show("video", script.Show());
  EXPECT_TRUE(sdk().IsShowing());
  tw.Step(1, kDt);
  sdk().Click();
  tw.Step(31, kDt);
  EXPECT_FALSE(sdk().IsShowing());
  // The advert's 2.95 s count from the Show call in frame 17, not from the start callback in 18:
  // thirty frames later is 47.
  const std::vector<std::string> expected = {
      "@5 init ok",      "@16 loaded video", "@16 loaded rewardedVideo",
      "@18 start video", "@19 click video",  "@47 complete video COMPLETED",
  };
  EXPECT_EQ(script.lines, expected);
  EXPECT_TRUE(sdk().IsLoaded("video"));  // the game loads each placement once
}

// Misuse is reported through the listener in the next frame, just like a real answer, and never
// inside the call.
TEST_F(AdvertTest, ShowWithoutLoadAndOtherMisuseFail) {
  sdk().Show("video", script.Show());
  sdk().Load("video", script.Load());
  tw.Step(1, kDt);
  sdk().Initialize("1", false, script.Init());
  tw.Step(6, kDt);
  sdk().Show("video", script.Show());
  sdk().Load("video", script.Load());
  tw.Step(11, kDt);
  sdk().Show("video", script.Show());
  // This placement was never loaded either, yet the error is ALREADY_SHOWING: a running advert is
  // checked for before readiness.
  sdk().Show("rewardedVideo", script.Show());
  tw.Step(1, kDt);
  const std::vector<std::string> expected = {
      "@1 show failed video NOT_INITIALIZED",
      "@1 load failed video NOT_INITIALIZED",
      "@6 init ok",
      "@8 show failed video NOT_READY",
      "@17 loaded video",
      "@19 start video",
      "@19 show failed rewardedVideo ALREADY_SHOWING",
  };
  EXPECT_EQ(script.lines, expected);
}

// In the first two cases the network's outcome differs from the expected result on purpose, which
// proves that the player's action overrides it.
TEST_F(AdvertTest, OverlayInputAndNetworkOutcomesEndTheAdvert) {
  struct Case {
    const char* what;
    AdvertOutcome outcome;
    int action;  // 0 wait, 1 skip, 2 watch to end
    const char* last;
  };
  const Case cases[] = {
      {"skipped by the player", AdvertOutcome::Completed, 1, "complete video SKIPPED"},
      {"watched to the end", AdvertOutcome::Skipped, 2, "complete video COMPLETED"},
      {"network says unknown", AdvertOutcome::Unknown, 0, "complete video UNKNOWN"},
      {"player broke", AdvertOutcome::Failed, 0, "show failed video VIDEO_PLAYER_ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld w;
    Script s;
    s.tw = &w;
    AdvertSdk& ads = w.world.Service<AdvertSdk>();
    // Zero delays still need a step before the answer comes, hence the single steps after
    // Initialize and Load.
    ads.network = AdvertNetworkProfile{true, 0.0f, 1.0f, 0.0f, 2.0f, c.outcome};
    ads.Initialize("1", false, s.Init());
    w.Step(1, kDt);
    ads.Load("video", s.Load());
    w.Step(1, kDt);
    ads.Show("video", s.Show());
    w.Step(2, kDt);
    if (c.action == 1) ads.Skip();
    if (c.action == 2) ads.WatchToEnd();
    // Waiting needs the full 2 s advert to run out, and 25 more frames cover 2.5 s; after a skip
    // or watching to the end, one frame brings the answer.
    w.Step(c.action == 0 ? 25 : 1, kDt);
    ASSERT_FALSE(s.lines.empty());
    const std::string& last = s.lines.back();
    // Cuts off the frame stamp, so "@5 complete video SKIPPED" would be compared as "complete
    // video SKIPPED".
    EXPECT_EQ(last.substr(last.find(' ') + 1), c.last);
    EXPECT_FALSE(ads.IsShowing());
  }
}

TEST_F(AdvertTest, NoFillFailedInitAndDeadListeners) {
  sdk().network.initialiseSucceeds = false;
  sdk().Initialize("1", false, script.Init());
  tw.Step(6, kDt);
  EXPECT_FALSE(sdk().IsInitialised());
  EXPECT_EQ(script.lines.back(), "@5 init failed INTERNAL_ERROR");

  // A failed initialisation is not final: the second call, made in frame 6, succeeds. The load
  // that follows starts in frame 12 and is refused in frame 22.
  sdk().network.initialiseSucceeds = true;
  sdk().network.fillRate = 0.0f;
  sdk().Initialize("1", false, script.Init());
  tw.Step(6, kDt);
  sdk().Load("video", script.Load());
  tw.Step(11, kDt);
  EXPECT_EQ(script.lines.back(), "@22 load failed video NO_FILL");
  EXPECT_FALSE(sdk().IsLoaded("video"));

  // A listener whose owner is destroyed before the answer hears nothing.
  sdk().network.fillRate = 1.0f;
  SceneObject& owner = tw.Create("Wrapper");
  AdvertLoadListener l = script.Load();
  l.owner = owner.Token();
  sdk().Load("video", l);
  tw.world.Destroy(&owner);
  const size_t before = script.lines.size();
  tw.Step(11, kDt);
  EXPECT_EQ(script.lines.size(), before);
  // Only the callback is dropped with its owner; the load itself runs on and the placement becomes
  // ready.
  EXPECT_TRUE(sdk().IsLoaded("video"));
}

// The first call comes too early and is only logged. The later one starts a load, and the banner
// appears by itself when that ends, at the position chosen beforehand.
TEST_F(AdvertTest, BannerShowsAfterLoadingAndHidesWithoutBeingDestroyed) {
  sdk().ShowBanner("banner");
  EXPECT_TRUE(tw.log.Contains("before initialisation"));
  sdk().Initialize("1", false, script.Init());
  tw.Step(6, kDt);
  sdk().SetBannerPosition(BannerPosition::TopRight);
  sdk().ShowBanner("banner");
  EXPECT_FALSE(sdk().IsBannerShowing());
  tw.Step(11, kDt);
  EXPECT_TRUE(sdk().IsBannerShowing());
  EXPECT_EQ(sdk().GetBannerPosition(), BannerPosition::TopRight);
  sdk().HideBanner();
  EXPECT_FALSE(sdk().IsBannerShowing());
  sdk().ShowBanner("banner");  // already loaded: at once
  EXPECT_TRUE(sdk().IsBannerShowing());
}

TEST(AdvertProfile, TheDeviceProfileSetsTheNetworkAndSupport) {
  test::TestWorld tw;
  DeviceProfile p;
  p.adverts.fillRate = 0.25f;
  p.adverts.outcome = AdvertOutcome::Skipped;
  p.platform = "LinuxPlayer";
  // The profile is in place before the SDK is first asked for here, and the SDK's network takes
  // over its advert values.
  tw.world.Service<Device>().SetProfile(p);
  AdvertSdk& sdk = tw.world.Service<AdvertSdk>();
  EXPECT_EQ(sdk.network.fillRate, 0.25f);
  EXPECT_EQ(sdk.network.outcome, AdvertOutcome::Skipped);
  // Support depends on the platform named in the profile; the default profile in the other tests
  // does support adverts.
  EXPECT_FALSE(sdk.IsSupported());
}

}  // namespace
}  // namespace eng
