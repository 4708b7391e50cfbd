// The sandbox's premium objects in the built game: locked behind the reward button until a
// rewarded video is watched to its end, and unlocked from the start with adverts switched off.
#include <gtest/gtest.h>

#include "Telefon.h"
#include "TestWorld.h"
#include "content/Content.h"
#include "content/Reklamy.h"
#include "content/SceneNames.h"
#include "game/Engine.h"
#include "outreach/ReklamaRewardTlacitko.h"
#include "platform/render/Screen.h"
#include "platform/services/AdvertSdk.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "prefs/EncryptedPlayerPrefs.h"

using namespace tabletop;

namespace {

struct Sandbox {
  eng::test::TestWorld tw;
  eng::World& w = tw.world;

  // A run's system object with the advert managers, then the sandbox.
  explicit Sandbox(bool reklamyVypnute) {
    test::NastavTelefon(w);
    if (reklamyVypnute) EncryptedPlayerPrefs::SetInt(w, "reklamaManagerInterDeaktivace", 1);
    content::RegisterScenes(w);
    eng::SceneObject& system = w.CreateObject(content::kSystemObject);
    content::PridejReklamy(system);
    w.Scenes().DontDestroyOnLoad(system);
    tw.StepSeconds(2);  // the network initialises and loads its placements
    w.Scenes().LoadScene(content::kSandboxScene);
    tw.Step(10);
  }
  Engine& E() { return *Engine::instance.Get(); }
  bool Zamceno() {
    bool vse = true, nic = true;
    for (const auto& r : E().premiumSchovej) {
      vse = vse && r && r->ActiveSelf();
      nic = nic && r && !r->ActiveSelf();
    }
    EXPECT_TRUE(vse || nic) << "covers and button go together";
    return vse;
  }
};

}  // namespace

TEST(PremioveObjekty, ARewardedVideoWatchedToTheEndUnlocksThem) {
  Sandbox s(false);
  ASSERT_EQ(s.E().premiumSchovej.size(), 3u) << "two covers and the reward button";
  EXPECT_TRUE(s.Zamceno());
  ReklamaRewardTlacitko* tlacitko = s.w.FindObjectOfType<ReklamaRewardTlacitko>(true);
  ASSERT_NE(tlacitko, nullptr);
  tlacitko->Proved();
  ASSERT_TRUE(s.w.Service<eng::AdvertSdk>().IsShowing());
  s.w.Service<eng::AdvertSdk>().Skip();
  s.tw.Step();
  EXPECT_TRUE(s.Zamceno()) << "skipped: still locked";
  tlacitko->Proved();
  s.tw.StepSeconds(6);
  EXPECT_FALSE(s.Zamceno());
  EXPECT_TRUE(Engine::reklamaZobrazena.Get());
  // The next visit starts with the list filling its area.
  s.w.Scenes().LoadScene(content::kSandboxScene);
  s.tw.Step(10);
  EXPECT_FALSE(s.Zamceno());
  EXPECT_EQ(s.E().UI.scrollView->OffsetMin(), (eng::Vec2{0, 0}));
}

TEST(PremioveObjekty, AdvertsSwitchedOffUnlockThemAndWidenTheList) {
  Sandbox s(true);
  EXPECT_FALSE(s.Zamceno());
  EXPECT_EQ(s.E().UI.scrollView->OffsetMin(), (eng::Vec2{0, 0}));
  EXPECT_FALSE(s.w.Service<eng::AdvertSdk>().IsBannerShowing());
}
