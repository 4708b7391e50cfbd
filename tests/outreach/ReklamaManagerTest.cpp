// Interstitial scheduling: counted scene loads, the general and showing tests, the network
// walk and the exit advert that always ends in a quit.
#include <gtest/gtest.h>

#include "OutreachScene.h"
#include "ar/AR_Menu.h"
#include "prefs/EncryptedPlayerPrefs.h"

using namespace eng;
using namespace tabletop;
using tabletop::test::OutreachScene;
using Typ = ReklamaManager::ReklamaTyp;

// Each round requests an advert, which makes the following load count, so the count equals the
// load number up to 9. Adverts come at counts 3 and 9, and loads 10 and 11 run on past the last of
// them to reach the message that all have been shown.
TEST(ReklamaManager, ShowsAtTheThirdAndNinthCountedLoadOnly) {
  OutreachScene s;
  s.Spust();
  std::vector<int> shownAt;
  for (int load = 1; load <= 11; ++load) {
    s.Nacti(load % 2 ? "Menu" : "Sandbox");
    if (load <= 9) {
      EXPECT_EQ(s.reklama->PocetSpusteni(), load);
    }
    s.reklama->ZobrazReklamu();  // a panel with an advert opens in every scene
    if (s.Sdk().IsShowing()) shownAt.push_back(load);
    // The advert lasts 1 s and a load steps one frame, so without this an advert from load 3 could
    // still be on screen at load 4 and be recorded again.
    s.DokoncitReklamu();
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 9}));
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Vsechny reklamy uz byly zobrazeny"));
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Spusteno | 3 |  3, 9, "));
}

// After the first load, the count rises only if an advert was requested in between. Here Menu
// gives 1, Sandbox without a request leaves 1, and after a request Menu gives 2.
TEST(ReklamaManager, ASceneWithoutARequestDoesNotCount) {
  OutreachScene s;
  s.Spust();
  s.Nacti("Menu");
  EXPECT_EQ(s.reklama->PocetSpusteni(), 1) << "the first load counts: a show counts as requested at start";
  s.Nacti("Sandbox");
  EXPECT_EQ(s.reklama->PocetSpusteni(), 1);
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Zobrazeni nebylo volano, nezvedam pocet spusteni"));
  s.reklama->ZobrazReklamu();
  s.Nacti("Menu");
  EXPECT_EQ(s.reklama->PocetSpusteni(), 2);
}

TEST(ReklamaManager, NeverInInitOrForAnExcludedLanguageOrWhenSwitchedOff) {
  struct Case {
    const char* name;
    std::function<void(OutreachScene&)> setUp;
    const char* scene;
    const char* why;
  };
  const Case cases[] = {
      {"Init", [](OutreachScene&) {}, "Init", "ReklamaManager: Vyloucena scena | Init"},
      {"language",
       [](OutreachScene& s) {
         s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) { r.deaktivujPodleJazyka = {SystemLanguage::Czech}; };
         GUILokalizaceManager::soucasnyJazyk = SystemLanguage::Czech;
       },
       "Menu", "ReklamaManager: Deaktivovano na zaklade jazyka"},
      {"switched off",
       [](OutreachScene& s) { EncryptedPlayerPrefs::SetInt(s.t.world, "reklamaManagerInterDeaktivace", 1); }, "Menu",
       "ReklamaManager: Deaktivovano"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutreachScene s;
    // Both this and setUp must come before Spust, because the Init builder calls nastav. A case
    // may replace the callback, as the language case does.
    s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) { r.kdyZobrazit = {1, 2, 3}; };
    c.setUp(s);
    s.Spust();
    s.Nacti(c.scene);
    s.reklama->ZobrazReklamu();
    EXPECT_FALSE(s.Sdk().IsShowing());
    EXPECT_TRUE(s.t.log.Contains(c.why));
    if (std::string(c.name) != "Init") {
      EXPECT_FALSE(s.t.log.Contains("ReklamaManager: Cache | VideoAds"));
    }
  }
}

TEST(ReklamaManager, TheSwitchOffAlsoStopsTheBannerAndTheExitAdvert) {
  OutreachScene s;
  EncryptedPlayerPrefs::SetInt(s.t.world, "reklamaManagerInterDeaktivace", 1);
  s.Spust();
  EXPECT_FALSE(s.reklama->reklamaPriVypnuti);
  s.video->ZobrazBanner();
  s.t.StepSeconds(1);
  EXPECT_FALSE(s.Sdk().IsBannerShowing());

  // The log speaks of the next time, yet the exit flag is expected back at once and a new banner
  // request works in the same run.
  s.reklama->SetDeaktivace(false);
  EXPECT_TRUE(s.reklama->reklamaPriVypnuti);
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Bude do priste aktivovana"));
  s.video->ZobrazBanner();
  s.t.StepSeconds(1);
  EXPECT_TRUE(s.Sdk().IsBannerShowing());
}

TEST(ReklamaManager, ASecondRequestInTheSameSceneIsRefused) {
  OutreachScene s;
  s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) { r.kdyZobrazit = {1}; };
  s.Spust();
  s.Nacti("Menu");
  s.reklama->ZobrazReklamu();
  ASSERT_TRUE(s.Sdk().IsShowing());
  // The first advert has to be over, otherwise IsShowing below would still report it and say
  // nothing about the second request.
  s.DokoncitReklamu();
  s.reklama->ZobrazReklamu();
  EXPECT_FALSE(s.Sdk().IsShowing());
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Zobrazeni | Jiz byla zobrazena"));
}

TEST(ReklamaManager, ImmersvStopsTheCachingWalkWhichGoesOnAtTheNextLoad) {
  OutreachScene s;
  s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) {
    // At load 1 the caching walk halts at Immersv, so VideoAds isn't prepared and the request
    // finds nothing. At load 2 the walk goes on and VideoAds becomes available.
    r.reklama = {Typ::Immersv, Typ::VideoAds};
    r.kdyZobrazit = {1, 2};
  };
  s.Spust();
  s.Nacti("Menu");
  EXPECT_TRUE(s.t.log.Contains("IMMERSV neni nastaveno pro reklamu"));
  EXPECT_FALSE(s.t.log.Contains("ReklamaManager: Cache | VideoAds"));
  // Even a request that finds no advert makes the next load count, which brings the count to 2,
  // the second entry of kdyZobrazit.
  s.reklama->ZobrazReklamu();
  EXPECT_FALSE(s.Sdk().IsShowing()) << "nothing was prepared";
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Zobrazeni | Jsem na konci"));
  EXPECT_FALSE(s.t.world.App().QuitRequested()) << "an interstitial that finds nothing is no quit";
  s.Nacti("Sandbox");
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Cache | VideoAds | Dostupna"));
  s.reklama->ZobrazReklamu();
  EXPECT_TRUE(s.Sdk().IsShowing());
}

TEST(ReklamaManager, OtherNetworksAreSkippedOnADevice) {
  OutreachScene s;
  s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) {
    // Unlike Immersv, the first two are marked unavailable and the walk moves on in the same load,
    // so VideoAds is ready at load 1.
    r.reklama = {Typ::AdBuddiz, Typ::Chartboost, Typ::VideoAds};
    r.kdyZobrazit = {1};
  };
  s.Spust();
  s.Nacti("Menu");
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Cache | AdBuddiz | Nedostupna"));
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Cache | VideoAds | Dostupna"));
  s.reklama->ZobrazReklamu();
  EXPECT_TRUE(s.Sdk().IsShowing());
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Zobrazeni | AdBuddiz | Nedostupna"));
}

// ---- the exit advert ----------------------------------------------------------------------

namespace {

// Asks to quit with the exit advert from the menu: the request caches, the confirmation shows.
void Vypnout(OutreachScene& s) {
  // The order matters: the flag marks the request as a quit, caching marks the networks that are
  // ready, and the last call shows the first of those or quits.
  s.reklama->SetMamVypinaciReklamu(true);
  s.reklama->CachujReklamu();
  s.reklama->ZobrazVypinaciReklamu();
}

}  // namespace

TEST(ReklamaManager, TheExitAdvertPlaysAndThenQuits) {
  OutreachScene s;
  s.Spust();
  s.Nacti("Menu");
  s.Nacti("Sandbox");  // count 2: no interstitial is due, the exit advert bypasses that
  Vypnout(s);
  ASSERT_TRUE(s.Sdk().IsShowing());
  s.t.StepSeconds(0.5f);
  EXPECT_FALSE(s.t.world.App().QuitRequested()) << "not before the advert ends";
  s.DokoncitReklamu();
  EXPECT_TRUE(s.t.world.App().QuitRequested());
  EXPECT_TRUE(s.t.log.Contains("VideoAds: Reklama skoncila | Vypinam hru"));
}

// A quit alone would look the same in each case, so the expected log line tells which branch
// caused it: the end of the advert, a failed show, a video that isn't loaded, Immersv, or the end
// of the list.
TEST(ReklamaManager, TheExitAdvertAlwaysEndsInAQuit) {
  struct Case {
    const char* name;
    std::vector<Typ> list;
    std::function<void(OutreachScene&)> before;  // before the start
    const char* why;
    std::function<void(OutreachScene&)> afterLoad = [](OutreachScene&) {};
  };
  const Case cases[] = {
      {"nothing loaded",
       {Typ::VideoAds},
       [](OutreachScene& s) { s.Sdk().network.fillRate = 0; },
       "VideoAds: Video neni nacteno | Vypinam hru"},
      {"Immersv first",
       {Typ::Immersv, Typ::VideoAds},
       [](OutreachScene&) {},
       "VideoAds: Reklama skoncila | Vypinam hru"},
      // Immersv never answers, so the walk only reaches it when something else marked it.
      {"Immersv reached",
       {Typ::Immersv, Typ::VideoAds},
       [](OutreachScene&) {},
       "ReklamaManager: Immersv | Vypinam hru",
       [](OutreachScene& s) {
         // Set after the load and before Vypnout, so the mark has to last through the caching that
         // Vypnout starts.
         s.reklama->NastavDostupnostReklamy(Typ::Immersv, ReklamaManager::DostupnostReklamy::Dostupna);
       }},
      {"no network ready", {Typ::AdBuddiz}, [](OutreachScene&) {}, "ReklamaManager: Jsem na konci | Vypinam hru"},
      {"show fails",
       {Typ::VideoAds},
       [](OutreachScene& s) { s.Sdk().network.outcome = AdvertOutcome::Failed; },
       "VideoAds: Zobrazeni selhalo | Vypinam hru"},
      {"skipped",
       {Typ::VideoAds},
       [](OutreachScene& s) { s.Sdk().network.outcome = AdvertOutcome::Skipped; },
       "VideoAds: Reklama skoncila | Vypinam hru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutreachScene s;
    s.nastav = [&c](ReklamaManager& r, ReklamaRewardManager&) { r.reklama = c.list; };
    // Fill rate and outcome must be set before Spust, since the placements load during its one
    // second.
    c.before(s);
    s.Spust();
    s.Nacti("Menu");
    c.afterLoad(s);
    Vypnout(s);
    s.t.StepSeconds(2);
    EXPECT_TRUE(s.t.world.App().QuitRequested());
    EXPECT_TRUE(s.t.log.Contains(c.why));
  }
}

TEST(ReklamaManager, AnAdvertThatNeverCallsBackStillQuitsByTheWatchdog) {
  OutreachScene s;
  s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) { r.vypinaciRezerva = 3; };
  s.Spust();
  s.Nacti("Menu");
  Vypnout(s);
  ASSERT_TRUE(s.Sdk().IsShowing());
  // The wrapper goes away mid-advert: its listener is dropped and nothing ever answers.
  s.t.world.Destroy(s.video);
  // The limit is 1 s for the advert plus a margin of 3 s, 4 s in all: 3.5 s is just short of it
  // and the further second brings the total to 4.5 s.
  s.t.StepSeconds(3.5f);
  EXPECT_FALSE(s.t.world.App().QuitRequested()) << "the advert's 1 s plus the 3 s margin have not passed";
  s.t.StepSeconds(1.0f);
  EXPECT_TRUE(s.t.world.App().QuitRequested());
  EXPECT_TRUE(s.t.log.Contains("ReklamaManager: Vypinaci reklama neskoncila | Vypinam hru"));
}

TEST(ReklamaManager, SceneLoadsAreIgnoredDuringTheExitAdvert) {
  OutreachScene s;
  s.Spust();
  s.Nacti("Menu");
  s.reklama->ZobrazReklamu();  // requested (none is due at 1): the next load counts
  s.reklama->SetMamVypinaciReklamu(true);
  // This load would have counted, so an unchanged 1 is due to the exit flag. The earlier request
  // isn't used up by it: once the flag is off, the Menu load takes the count to 2.
  s.Nacti("Sandbox");
  EXPECT_EQ(s.reklama->PocetSpusteni(), 1);
  s.reklama->SetMamVypinaciReklamu(false);  // the quit was cancelled
  s.Nacti("Menu");
  EXPECT_EQ(s.reklama->PocetSpusteni(), 2);
}

TEST(ReklamaManager, TheWorkingListFollowsTheDevice) {
  struct Case {
    bool ar, tv;
    Typ expected;
  };
  // With both flags set the AR list wins over the television list; with neither, the general list
  // applies.
  for (const Case& c :
       {Case{true, true, Typ::Chartboost}, Case{false, true, Typ::Ogury}, Case{false, false, Typ::VideoAds}}) {
    OutreachScene s;
    s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) {
      r.reklamaAR = {Typ::Chartboost};
      r.reklamaTV = {Typ::Ogury};
    };
    s.Spust();
    // The flags change after Init has built the manager, so InitReklama has to be called again to
    // choose the list anew.
    AR_System::_ar = c.ar;
    PlatformyManager::_tv = c.tv;
    s.reklama->InitReklama();
    ASSERT_EQ(s.reklama->PouzitaReklama().size(), 1u);
    EXPECT_EQ(s.reklama->PouzitaReklama()[0].typReklamy, c.expected);
  }
}

TEST(VideoAds_moje, BringsUpTheSdkAndLoadsBothPlacementsOnce) {
  eng::test::TestWorld t;  // nothing has touched the SDK yet
  VideoAds_moje& video = t.Create("SYSTEM").AddComponent<VideoAds_moje>();
  t.StepSeconds(3);
  // FindService can answer null where Service gives a reference, so a result here shows that the
  // wrapper itself brought the SDK up.
  const AdvertSdk* sdk = t.world.FindService<AdvertSdk>();
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsInitialised());
  EXPECT_EQ(sdk->GameId(), "0000000");
  EXPECT_TRUE(video.VideoDostupne());
  EXPECT_TRUE(video.VideoRewardDostupne());
}

TEST(ReklamaManager, SwitchingARInTheMenuRebuildsTheWorkingList) {
  OutreachScene s;
  s.nastav = [](ReklamaManager& r, ReklamaRewardManager&) { r.reklamaAR = {Typ::Chartboost}; };
  s.Spust();
  s.Nacti("Menu");
  ASSERT_EQ(s.reklama->PouzitaReklama()[0].typReklamy, Typ::VideoAds);
  AR_Menu& menu = s.t.Create("GUI").AddComponent<AR_Menu>();
  // InitReklama isn't called here: the menu's switch alone must replace the list built at start.
  menu.ProvedARZapnuti();
  ASSERT_EQ(s.reklama->PouzitaReklama().size(), 1u);
  EXPECT_EQ(s.reklama->PouzitaReklama()[0].typReklamy, Typ::Chartboost);
}

TEST(VideoAds_moje, ABannerAskedForBeforeTheSdkIsReadyShowsOnceItIs) {
  for (bool schovat : {false, true}) {
    eng::test::TestWorld t;
    VideoAds_moje& video = t.Create("SYSTEM").AddComponent<VideoAds_moje>();
    // A single frame starts the component but leaves the SDK short of ready, so the banner request
    // has to be remembered.
    t.Step();
    video.ZobrazBanner();  // the first panel, before the initialisation completed
    // Hiding withdraws the waiting request, so in this round nothing appears when the SDK comes
    // up.
    if (schovat) video.SchovejBanner();
    t.StepSeconds(3);
    EXPECT_EQ(t.world.Service<AdvertSdk>().IsBannerShowing(), !schovat) << (schovat ? "hidden again" : "shown");
  }
}
