// The VR mode in the game's start-up: "Menu" is loaded exactly once per start-up whatever the
// route (benchmark or not, the VR route or not, first launch or not), the selection scene's
// choice, the next launch's landscape lock and the stereo picture, the phone without a gyroscope.
#include "MenuWorld.h"

#include <algorithm>

#include "content/KvalitaObsah.h"
#include "content/VRObsah.h"
#include "gui/DialogManager.h"
#include "gui/DialogOkno.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "quality/KvalitaSystem.h"
#include "vr/VR_System.h"

namespace tabletop::test {
namespace {

// A start-up world whose stored state is fixed before any scene loads. The flags are inverted when
// stored: a false argument writes the "already done" mark, a true one leaves it absent.
struct Start : MenuWorld {
  Start(const char* profil, bool benchmark, bool prvni) {
    eng::PrefStore& prefs = eng::Prefs(world);
    // The wipe has to come before the marks are written, or it would erase them as well.
    prefs.DeleteAll();
    if (!benchmark) prefs.SetInt(KvalitaSystem::kKlicBenchmarkProveden, 1);
    if (!prvni) prefs.SetInt(VR_System::kKlicZobrazeno, 1);
    eng::DeviceProfileResult p = eng::LoadDeviceProfile(profil);
    // A profile that fails to load is reported without stopping, because gtest's fatal assertions
    // cannot be used in a constructor. The null check below then keeps the missing profile from
    // being dereferenced.
    EXPECT_TRUE(p) << p.error;
    if (p) world.Service<eng::Device>().SetProfile(*p.profile);
  }
  int Nacteni(const std::string& scena) const {
    // Counts over the whole load history, so a scene loaded twice gives 2 even after another scene
    // has replaced it.
    return static_cast<int>(std::count(loads.begin(), loads.end(), scena));
  }
  // Steps until the scene is up, tapping "Skip" in the benchmark and the choice in "InitVR".
  bool Projdi(const char* volba, int limit = 60 * 40) {
    for (int i = 0; i < limit; ++i) {
      // An active menu is not enough: with a load still queued the start-up is not finished, so
      // the loop keeps stepping.
      if (Active() == content::kMenuScene && !world.Scenes().HasPendingLoads()) return true;
      // The choice is tapped only once its object exists. Until then the loop steps on, so a panel
      // that appears late is waited for.
      if (Active() == content::kInitVRScene && !world.Scenes().HasPendingLoads() && Find(volba) != nullptr) {
        Tap(volba);
        // A tap uses up one pass of the limit without stepping here; the next pass checks the
        // active scene again first.
        continue;
      }
      tw.Step();
    }
    return false;
  }
};

TEST(VRStart, MenuIsLoadedExactlyOncePerStartUpOnEveryRoute) {
  struct Case {
    bool benchmark, vrCesta, prvni;
  };
  // Two values for each of three flags give eight start-ups.
  for (bool benchmark : {false, true})
    for (bool vrCesta : {false, true})
      for (bool prvni : {false, true}) {
        SCOPED_TRACE(std::string("benchmark ") + (benchmark ? "on" : "off") + ", VR route " + (vrCesta ? "on" : "off") +
                     (prvni ? ", first launch" : ", later launch"));
        // A new world for each combination keeps load counts and stored marks from leaking into
        // the next one.
        Start s("phone", benchmark, prvni);
        s.world.Scenes().LoadScene(content::kInitScene);
        // The VR system's instance is there only after this step, and the route flag below is set
        // on that instance, before the start-up is driven further.
        s.tw.Step();
        ASSERT_NE(VR_System::instance.Get(), nullptr);
        VR_System::instance->nastaveni.initVRScena = vrCesta;
        ASSERT_TRUE(s.Projdi("GUI/Vyber VR/Bez"));
        s.tw.StepSeconds(15);  // nothing loads the menu a second time later
        EXPECT_EQ(s.Nacteni(content::kMenuScene), 1);
        // The selection scene needs both the route and a first launch, so two of the eight
        // combinations expect it, one with the benchmark and one without.
        EXPECT_EQ(s.Nacteni(content::kInitVRScene), vrCesta && prvni ? 1 : 0);
        EXPECT_EQ(s.Nacteni(content::kBenchmarkScene), benchmark ? 1 : 0);
        if (benchmark && vrCesta && prvni) {
          EXPECT_EQ(s.loads, (std::vector<std::string>{"Init", "Benchmark", "InitVR", "Menu"}))
              << "the benchmark first";
        }
        EXPECT_EQ(s.tw.log.ErrorCount(), 0);
      }
}

TEST(VRStart, AViewerChosenOnTheFirstLaunchLocksLandscapeAndDrawsStereoOnTheNext) {
  Start prvni("phone", false, true);
  prvni.world.Scenes().LoadScene(content::kInitScene);
  ASSERT_TRUE(prvni.Projdi("GUI/Vyber VR/TolmoSTlacitkem"));
  EXPECT_EQ(eng::Prefs(prvni.world).GetInt(VR_System::kKlicVR), 6);
  EXPECT_EQ(eng::Prefs(prvni.world).GetInt(VR_System::kKlicZobrazeno), 1);
  EXPECT_FALSE(VR_System::MamVR()) << "the choice counts from the next start";
  EXPECT_EQ(eng::RenderSettings::Of(prvni.world).stereoEyeSeparation, 0.0f);

  // The first world stays alive beside this one because its preferences are still to be read.
  Start dalsi("phone", false, false);  // the next launch, on the same data
  // Copying key by key carries over both the chosen viewer and the mark that the selection was
  // shown. That is what makes the second world a later launch of the same installation.
  for (const std::string& klic : eng::Prefs(prvni.world).Keys())
    if (auto v = eng::Prefs(prvni.world).Read(klic)) eng::Prefs(dalsi.world).Write(klic, *v);
  dalsi.world.Scenes().LoadScene(content::kInitScene);
  dalsi.tw.StepSeconds(0.9f);
  EXPECT_EQ(dalsi.Active(), content::kInitScene) << "the lock comes first";
  ASSERT_TRUE(dalsi.StepUntilActive(content::kMenuScene, 60 * 4));
  EXPECT_EQ(dalsi.tw.log.Count("VRSystem: Landscape Left"), 1);
  const eng::Screen& screen = dalsi.world.Service<eng::Screen>();
  EXPECT_EQ(screen.Orientation(), eng::ScreenOrientation::LandscapeLeft);
  EXPECT_GT(screen.width, screen.height);
  dalsi.tw.Step();
  EXPECT_FLOAT_EQ(eng::RenderSettings::Of(dalsi.world).stereoEyeSeparation, content::kVzdalenostOci);
  EXPECT_TRUE(VR_System::MamTolmoVR());

  // Back to the selection scene: the safe mode hint; "No viewer" switches VR off at once.
  dalsi.world.Scenes().LoadScene(content::kInitVRScene);
  ASSERT_TRUE(dalsi.StepUntilActive(content::kInitVRScene));
  EXPECT_TRUE(dalsi.tw.log.Contains("Init VR neni poprve, zobrazuji varovani"));
  dalsi.tw.StepSeconds(11);  // the hint goes
  dalsi.Tap("GUI/Vyber VR/Bez");
  dalsi.tw.Step(2);
  EXPECT_FALSE(VR_System::MamVR());
  // Switching VR off removes the stored choice instead of overwriting it, so the next start finds
  // no viewer key.
  EXPECT_FALSE(eng::Prefs(dalsi.world).HasKey(VR_System::kKlicVR));
  EXPECT_EQ(eng::RenderSettings::Of(dalsi.world).stereoEyeSeparation, 0.0f);
  EXPECT_FALSE(eng::Screen::IsLandscape(screen.Orientation())) << "the lock is lifted with VR";
  EXPECT_EQ(dalsi.tw.log.ErrorCount(), 0);
}

TEST(VRStart, APhoneWithoutAGyroscopeIsWarnedOnceAndReachesTheMenuAfterTwelveSeconds) {
  for (int spusteni = 0; spusteni < 2; ++spusteni) {
    // Both passes count as a first launch, so the selection scene is left out for want of a
    // gyroscope and not because it was already shown.
    Start s("phone-nogyro", false, true);
    if (spusteni == 1) eng::Prefs(s.world).SetInt(VR_System::kKlicNemamGyro, 1);
    s.world.Scenes().LoadScene(content::kInitScene);
    s.tw.Step(3);
    const bool varovani = spusteni == 0;
    EXPECT_EQ(DialogManager::instance->ExistujiciOkna().size(), varovani ? 1u : 0u);
    if (varovani) {
      EXPECT_NE(DialogManager::instance->ExistujiciOkna()[0]->dialogText->text.find("GYROSCOPE"), std::string::npos);
      s.tw.StepSeconds(11.5f);
      EXPECT_EQ(s.Active(), content::kInitScene);
    }
    // The first pass arrives here after three steps and 11.5 s, the second after the three steps
    // alone. The same limit of 120 steps therefore also shows that a launch without the warning
    // skips the long wait.
    ASSERT_TRUE(s.StepUntilActive(content::kMenuScene, 60 * 2));
    EXPECT_EQ(s.Nacteni(content::kInitVRScene), 0) << "no selection scene without a gyroscope";
    EXPECT_EQ(s.Nacteni(content::kMenuScene), 1);
  }
}

}  // namespace
}  // namespace tabletop::test
