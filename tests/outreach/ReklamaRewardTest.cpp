// Rewarded adverts: the reward button, the network walk, grants only for a rewarded advert
// watched to its end, the switch-off, and the one-shot show animation.
#include <gtest/gtest.h>

#include "OutreachScene.h"
#include "audio/HudbaManager.h"
#include "gui/PanelManager.h"
#include "outreach/ButtonAdsJednou.h"
#include "outreach/ReklamaRewardTlacitko.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "prefs/EncryptedPlayerPrefs.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::OutreachScene;
using Sit = ReklamaRewardManager::RewardReklama;

namespace {

// Holds one run of the scene and counts grants in odmen through a listener on the button. The two
// pointers stay null until Spust, so a test calls that before it touches them.
struct Odmena : ::testing::Test {
  OutreachScene s;
  ReklamaRewardTlacitko* tlacitko = nullptr;
  SceneObject* schovej = nullptr;
  int odmen = 0;

  // Starts the run with the given reward list and a reward button in the menu.
  void Spust(std::vector<Sit> seznam) {
    // The hook is set before s.Spust so that the reward manager gets the list while the run is
    // being set up. It captures the list by value because the parameter is gone once this method
    // returns.
    s.nastav = [seznam](ReklamaManager&, ReklamaRewardManager& r) { r.rewardReklama = seznam; };
    s.Spust();
    s.Nacti("Menu");
    schovej = &s.t.Create("Odemknout");
    tlacitko = &s.t.Create("Reward").AddComponent<ReklamaRewardTlacitko>();
    tlacitko->schovejDostaneReward = Ref<SceneObject>(schovej);
    tlacitko->metodaReward.AddListener([this] { ++odmen; });
  }
};

}  // namespace

TEST_F(Odmena, AWatchedRewardedAdvertGrantsOnceAndASkippedOneGrantsNothing) {
  Spust({Sit::VideoAds});
  tlacitko->Proved();
  ASSERT_TRUE(s.Sdk().IsShowing());
  EXPECT_EQ(s.Sdk().Showing()->placement, "rewardedVideo");
  s.Sdk().Skip();
  // A frame passes before the check, so a grant delivered one frame after the skip would be
  // counted too.
  s.t.Step();
  EXPECT_EQ(odmen, 0) << "skipped: no reward";

  tlacitko->Proved();
  s.DokoncitReklamu();
  EXPECT_EQ(odmen, 1);
  EXPECT_TRUE(schovej->ActiveSelf()) << "an advert was shown: the button stays";

  // The actions were used up: another completed advert without a press grants nothing.
  s.video->ZobrazRewardReklamu();
  // The advert runs to its end as before, but the earlier grant consumed the registered actions,
  // so odmen stays at 1 and the manager logs that none are set.
  s.DokoncitReklamu();
  EXPECT_EQ(odmen, 1);
  EXPECT_TRUE(s.t.log.Contains("ReklamaRewardManager: Metoda pro reward nebyla nastavena!"));
}

TEST_F(Odmena, ACompletedInterstitialNeverGrants) {
  Spust({Sit::VideoAds});
  // Registering the actions directly gives the manager something to grant. Without this line a
  // count of 0 would prove nothing about interstitials.
  s.reward->SetMetodaRewardEvent(tlacitko->metodaReward);  // actions registered by a press
  s.video->ZobrazReklamu();                                // the manager's interstitial
  ASSERT_TRUE(s.Sdk().IsShowing());
  s.DokoncitReklamu();
  EXPECT_EQ(odmen, 0);
}

TEST_F(Odmena, VungleGrantsAtOnceThenAFreshPassAfterVideoAdsHasNothing) {
  // Set before Spust, so that adverts requested during start-up find nothing either.
  s.Sdk().network.fillRate = 0;  // nothing loads
  Spust({Sit::Vungle, Sit::VideoAds});
  tlacitko->Proved();
  EXPECT_EQ(odmen, 1) << "Vungle is not integrated: granted at once";
  EXPECT_TRUE(s.t.log.Contains("ReklamaRewardManager: Vungle"));
  // The walk continues after Vungle instead of restarting: VideoAds has nothing, the end of the
  // list is reached, and because a reward was given earlier a new pass begins and Vungle grants
  // again, from 1 to 2.
  tlacitko->Proved();
  EXPECT_EQ(odmen, 2) << "VideoAds had nothing, past the end a new pass grants through Vungle";
  EXPECT_TRUE(s.t.log.Contains("ReklamaRewardManager: Nejaky reward byl zobrazen, zkousim znova"));
  EXPECT_FALSE(s.t.log.Contains("ReklamaRewardManager: Zadna reward reklama neni dostupna"));
}

// Unlike the Vungle case, nothing in this list has granted before, so reaching the end reports
// that no advert is available and starts no further grant.
TEST_F(Odmena, NothingLoadedTellsThePlayer) {
  s.Sdk().network.fillRate = 0;
  Spust({Sit::VideoAds});
  tlacitko->Proved();
  EXPECT_EQ(odmen, 0);
  EXPECT_TRUE(s.t.log.Contains("ReklamaRewardManager: Zadna reward reklama neni dostupna"));
}

TEST_F(Odmena, TheSwitchOffGrantsAtOnceAndHidesTheButton) {
  // Stored before Spust, so the switch-off is already in place when the managers start.
  EncryptedPlayerPrefs::SetInt(s.t.world, "reklamaRewardManagerDeaktivace", 1);
  Spust({Sit::VideoAds});
  tlacitko->Proved();
  EXPECT_EQ(odmen, 1);
  EXPECT_FALSE(schovej->ActiveSelf());
  EXPECT_FALSE(s.Sdk().IsShowing());
  EXPECT_TRUE(s.t.log.Contains("RReward: Bud je deaktivovana nebo neni nastavena"));
}

TEST_F(Odmena, APressDuringAnInterstitialIsIgnored) {
  // Vungle would grant at once, so a count of 0 can only come from the press being blocked by the
  // interstitial on screen.
  Spust({Sit::Vungle});
  s.video->ZobrazReklamu();
  ASSERT_TRUE(s.Sdk().IsShowing());
  tlacitko->Proved();
  EXPECT_EQ(odmen, 0);
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Je zobrazena reklama, tlacitko nefunguje"));
}

TEST_F(Odmena, TheMusicStopsForTheRewardedAdvertAndComesBackEvenWhenItIsSkipped) {
  Spust({Sit::VideoAds});
  SceneObject& o = s.t.Create("Hudba");
  // The object stays inactive until its source and collections are assigned, so nothing that runs
  // on activation sees a half-configured manager.
  o.SetActive(false);
  AudioSource& source = o.AddComponent<AudioSource>();
  source.playOnAwake = false;
  HudbaManager& hudba = o.AddComponent<HudbaManager>();
  hudba.audioSource = Ref<AudioSource>(source);
  hudba.kolekceSkladeb = {{"hra", {std::make_shared<AudioClip>("h1", std::vector<float>(4000, 0.1f), 1, 8000)}}};
  o.SetActive(true);
  hudba.SpustHudbuNovou("hra");
  // Proves that music was playing; otherwise the null check during the advert would pass without
  // any stop having happened.
  ASSERT_NE(source.clip, nullptr);

  tlacitko->Proved();
  ASSERT_TRUE(s.Sdk().IsShowing());
  EXPECT_EQ(source.clip, nullptr) << "stopped before the advert";
  s.Sdk().Skip();
  s.t.Step();
  EXPECT_NE(source.clip, nullptr) << "back after it, although it was skipped";
  EXPECT_EQ(odmen, 0);
}

// The flag is set after the start and before two scene loads, hence two warnings. The list keeps
// both entries: the manager warns but does not shorten it.
TEST(ReklamaRewardManager, ATelevisionListOfTwoIsWarnedAboutAtEveryLoad) {
  OutreachScene s;
  s.nastav = [](ReklamaManager&, ReklamaRewardManager& r) { r.rewardReklamaTV = {Sit::VideoAds, Sit::Vungle}; };
  s.Spust();
  PlatformyManager::_tv = true;
  s.Nacti("Menu");
  s.Nacti("Sandbox");
  EXPECT_EQ(s.t.log.Count("ReklamaRewardManager: Pro TV se muze pouzit pouze jedna reklama"), 2);
  EXPECT_EQ(s.reward->PouzitaReklama().size(), 2u);
}

TEST(ReklamaRewardManager, ALevelUnlockWithoutALevelManagerGrantsNothingOnce) {
  OutreachScene s;
  s.Spust();
  int odmen = 0;
  s.reward->metodaReward = [&odmen] { ++odmen; };
  // The flag sends the first reward to the level manager instead of metodaReward. That call clears
  // the flag even though it fails, while the action survives, so the second call grants it.
  s.reward->rewardOdemykaLevel = true;
  s.reward->ProvedReward();
  EXPECT_EQ(odmen, 0);
  EXPECT_TRUE(s.t.log.Contains("RRM: Volam LevelManager reward, ale nebyl definovan!"));
  s.reward->ProvedReward();
  EXPECT_EQ(odmen, 1);
  EXPECT_TRUE(s.t.log.Contains("ReklamaRewardManager: Nastaveny reward"));
}

TEST(ButtonAdsJednou, PlaysOnceTheFirstPanelIsUp) {
  eng::test::TestWorld t;
  auto& pm = t.Create("UI").AddComponent<PanelManager>();
  auto& o = t.Create("Reward");
  o.SetActive(false);
  auto& animator = o.AddComponent<Animator>();
  animator.AddParameter("Zobraz", AnimatorParameterType::Trigger);
  auto& jednou = o.AddComponent<ButtonAdsJednou>();
  jednou.animator = Ref<Animator>(animator);
  o.SetActive(true);
  // Being enabled too early must not use up the single showing, or the later activation would have
  // nothing left to play.
  EXPECT_FALSE(jednou.Zobrazeno()) << "no first panel yet";
  o.SetActive(false);
  pm.SetPrvniPanelZobrazen(true);
  o.SetActive(true);
  EXPECT_TRUE(jednou.Zobrazeno());
  EXPECT_TRUE(animator.GetTrigger("Zobraz"));
  // The trigger is cleared by hand so that the last check can only see one set by the next
  // activation.
  animator.ResetTrigger("Zobraz");
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FALSE(animator.GetTrigger("Zobraz")) << "once only";
}
