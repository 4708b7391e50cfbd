/*
 * Checks how a stored VR kind becomes the answers of the static queries, the objects shown and the
 * first scene loaded. VRScena writes the preference and the device profile before it activates the
 * system object, then a test either calls Init directly or starts the whole route with Odchod.
 * Scene loads are collected in nacteno, and the rest is read from the log, the preferences and the
 * dialog manager. Waiting is simulated with StepSeconds, so the delays of the route are tested
 * without real waiting.
 */
#include "vr/VR_System.h"

#include <gtest/gtest.h>

#include "DialogScene.h"
#include "TestWorld.h"
#include "flow/NactiScenuInit.h"
#include "gui/DialogOkno.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"

namespace tabletop::test {
namespace {

using VR = VR_System::VR;

// A first scene's system object with the loader and the VR manager; "Menu" and "InitVR" are
// empty scenes that record their loads.
struct VRScena {
  // A negative kind writes no preference at all, which differs from storing 0. Preference and
  // profile are set first so that the components find them from their first moment.
  explicit VRScena(int ulozenyDruh = -1, bool gyroskop = true) {
    if (ulozenyDruh >= 0) eng::Prefs(tw.world).SetInt(VR_System::kKlicVR, ulozenyDruh);
    eng::DeviceProfile profil;
    profil.gyroscope = gyroskop;
    tw.world.Service<eng::Device>().SetProfile(profil);
    for (const char* jmeno : {"Menu", "InitVR"})
      tw.world.Scenes().Register(jmeno, [](eng::World& w) { w.CreateObject("Obsah"); });
    // The listener captures this, so a VRScena must stay where it was constructed and not be
    // copied or moved.
    tw.world.Scenes().sceneLoaded.AddListener(
        [this](eng::Scene& s, eng::LoadSceneMode) { nacteno.push_back(s.Name()); });
    system = &tw.Create("SYSTEM");
    // The object stays inactive while it is assembled, so neither component starts before the
    // other one is attached.
    system->SetActive(false);
    loader = &system->AddComponent<NactiScenuInit>();
    vr = &system->AddComponent<VR_System>();
    system->SetActive(true);
  }
  // What the system manager does one frame after its first: the loader leaves the first scene.
  void Odchod() { loader->Init(); }
  eng::test::TestWorld tw;
  eng::SceneObject* system = nullptr;
  NactiScenuInit* loader = nullptr;
  VR_System* vr = nullptr;
  std::vector<std::string> nacteno;
};

TEST(VR_System, EveryQueryFollowsTheStoredKindOnlyAfterInit) {
  struct Case {
    int druh;
    bool vr, google, tolmo, mobilni, tlacitkove, beztlacitkove, oculus, standalone, sestDof, questLike, goLike;
  };
  // The columns follow the order of the fields in Case. Kind 4, for example, is VR, Google, mobile
  // and without buttons, and false for everything else.
  const Case cases[] = {
      {0, false, false, false, false, false, false, false, false, false, false, false},
      {1, true, true, false, true, true, false, false, false, false, false, false},
      {4, true, true, false, true, false, true, false, false, false, false, false},
      {6, true, false, true, true, true, false, false, false, false, false, false},
      {7, true, false, true, true, false, true, false, false, false, false, false},
      {8, true, false, false, false, true, false, false, true, true, false, true},
      {20, true, false, false, false, true, false, true, true, true, true, false},
      {35, true, false, false, false, true, false, true, true, true, true, false},
      {40, true, false, false, false, true, false, false, true, false, false, true},
      {50, true, false, false, true, true, false, false, false, true, true, false},
      {60, true, false, false, false, true, false, false, true, true, true, false},
      {3, true, false, false, false, false, false, false, false, false, false, false},  // unknown: only MamVR
  };
  for (const Case& c : cases) {
    VRScena s(c.druh);
    // The kind is already stored here, and earlier passes of the loop have switched VR on, yet a
    // new scene must report VR off until its own Init.
    EXPECT_FALSE(VR_System::MamVR()) << "before Init, kind " << c.druh;
    EXPECT_EQ(VR_System::VratVR(), VR::Vypnuto);
    s.vr->Init();
    SCOPED_TRACE("kind " + std::to_string(c.druh));
    // The number is kept as stored even when it is unknown: kind 3 comes back as 3, not as
    // Vypnuto.
    EXPECT_EQ(static_cast<int>(VR_System::VratVR()), c.druh);
    EXPECT_EQ(VR_System::MamVR(), c.vr);
    EXPECT_EQ(VR_System::MamGoogleVR(), c.google);
    EXPECT_EQ(VR_System::MamTolmoVR(), c.tolmo);
    EXPECT_EQ(VR_System::MamMobilniVR(), c.mobilni);
    EXPECT_EQ(VR_System::MamTlacitkoveVR(), c.tlacitkove);
    EXPECT_EQ(VR_System::MamBeztlacitkoveVR(), c.beztlacitkove);
    EXPECT_EQ(VR_System::MamOculus(), c.oculus);
    EXPECT_EQ(VR_System::MamStandaloneVR(), c.standalone);
    EXPECT_EQ(VR_System::Mam6DOFVR(), c.sestDof);
    EXPECT_EQ(VR_System::MamQuestLike(), c.questLike);
    EXPECT_EQ(VR_System::MamGoLike(), c.goLike);
    // From here on the answers are the same for every kind: a stored kind alone does not mean that
    // a controller or a running XR session is present.
    EXPECT_FALSE(VR_System::MamMergeCubePhone());
    EXPECT_FALSE(VR_System::MamMergeCubeVR());
    EXPECT_FALSE(s.vr->MamKontroler());
    EXPECT_FALSE(s.vr->XRAktivni());
    EXPECT_FALSE(s.vr->isPresent());
  }
}

TEST(VR_System, ShowsTheObjectsOfTheFirstMatchingEntryElseTheDefault) {
  for (int druh : {4, 8}) {
    VRScena s(druh);
    eng::SceneObject& a = s.tw.Create("Logo A");
    eng::SceneObject& b = s.tw.Create("Logo B");
    eng::SceneObject& sablona = s.tw.Create("Kopie");
    // Each entry holds a name, the kinds it applies to, the objects to show and the templates to
    // copy. Kind 4 matches A, while kind 8 matches no list and falls to B, whose empty list makes
    // it the default.
    s.vr->objekty = {{"A", {VR::GoogleVRTlacitkove, VR::GoogleVRBezTlacitek}, {&a}, {&sablona}}, {"B", {}, {&b}, {}}};
    s.vr->Init();
    EXPECT_EQ(a.ActiveSelf(), druh == 4) << druh;
    EXPECT_EQ(b.ActiveSelf(), druh == 8) << druh;
    // The template itself is called "Kopie", so only an instantiated copy can be found under this
    // name.
    EXPECT_EQ(s.tw.world.Find("Kopie(Clone)") != nullptr, druh == 4) << druh;
  }
}

TEST(VR_System, StartUpRoute) {
  struct Case {
    const char* jak;
    int druh;
    bool gyroskop;
    bool zobrazeno;  // "InitVR_Zobrazeno" = 1
    bool initVRScena;
    const char* scena;  // loaded by the route
    float poSekundach;  // real seconds until it is loaded
    bool nasirku;       // the screen locked to landscape first
  };
  // The selection scene appears only in the first row: VR off, a gyroscope, the scene enabled and
  // not shown before. Changing any one of these leads to "Menu", and only the phone viewer waits
  // three seconds and turns the screen first.
  const Case cases[] = {
      {"first launch of a capable phone", 0, true, false, true, "InitVR", 0, false},
      {"later launch, VR off", 0, true, true, true, "Menu", 0, false},
      {"later launch, phone viewer", 6, true, true, true, "Menu", 3, true},
      {"standalone headset", 35, true, false, true, "Menu", 0, false},
      {"no selection scene", 0, true, false, false, "Menu", 0, false},
      {"no gyroscope, no warning asked for", 0, false, false, true, "Menu", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jak);
    VRScena s(c.druh, c.gyroskop);
    // Written after the system object is active but before Odchod, so the route has to read it
    // when it starts.
    if (c.zobrazeno) eng::Prefs(s.tw.world).SetInt(VR_System::kKlicZobrazeno, 1);
    s.vr->nastaveni.initVRScena = c.initVRScena;
    s.Odchod();
    s.tw.StepSeconds(c.poSekundach + 0.2f);
    EXPECT_EQ(s.nacteno, std::vector<std::string>{c.scena});
    const eng::Screen& screen = s.tw.world.Service<eng::Screen>();
    EXPECT_EQ(eng::Screen::IsLandscape(screen.Orientation()), c.nasirku);
    EXPECT_EQ(s.tw.log.Count("VRSystem: Landscape Left"), c.nasirku ? 1 : 0);
    // Thirteen seconds are longer than the twelve-second wait of the gyroscope warning, so a
    // second load from a delayed step would show up here.
    s.tw.StepSeconds(13);
    EXPECT_EQ(s.nacteno.size(), 1u) << "one load only";
  }
}

TEST(VR_System, NoGyroscopeWarnsOnceAndGoesOnAfterTwelveSeconds) {
  // Each pass is a separate world. The second one gets the "already warned" preference by hand to
  // stand for a later launch.
  for (int spusteni = 0; spusteni < 2; ++spusteni) {
    VRScena s(0, false);
    if (spusteni == 1) eng::Prefs(s.tw.world).SetInt(VR_System::kKlicNemamGyro, 1);
    DialogScena d = PostavDialogy(s.tw.world);
    s.tw.Create("Lokalizace").AddComponent<GUILokalizaceManager>();
    s.vr->nastaveni.dialogBezVR = true;
    s.Odchod();
    s.tw.Step(2);
    const bool varovani = spusteni == 0;
    EXPECT_EQ(d.manager->dialogOknaSkripy.size(), varovani ? 1u : 0u) << spusteni;
    s.tw.StepSeconds(11.5f);
    // The first launch must still be waiting behind the warning, while the second has already
    // loaded its scene. One more second brings the total to about 12.5 s, past the limit.
    EXPECT_EQ(s.nacteno.empty(), varovani) << "still waiting at 11.5 s";
    s.tw.StepSeconds(1);
    EXPECT_EQ(s.nacteno, std::vector<std::string>{"Menu"});
    EXPECT_EQ(eng::Prefs(s.tw.world).GetInt(VR_System::kKlicNemamGyro), 1);
  }
}

TEST(VR_System, EnteringTheSelectionSceneAgainShowsTheSafeModeHint) {
  VRScena s(0);
  DialogScena d = PostavDialogy(s.tw.world);
  eng::SceneObject& lokalizace = s.tw.Create("Lokalizace");
  lokalizace.AddComponent<GUILokalizaceManager>();
  // The dialogs and the localisation must survive the three scene loads below, otherwise the hint
  // would have nothing to appear in.
  s.tw.world.Scenes().DontDestroyOnLoad(d.manager->Owner());
  s.tw.world.Scenes().DontDestroyOnLoad(lokalizace);
  // Neither Init nor Odchod is called in this test, so the hint depends on the scene load alone.
  // The first entry is only logged.
  s.tw.world.Scenes().LoadScene("InitVR");
  s.tw.Step(2);
  EXPECT_TRUE(s.tw.log.Contains("Init VR poprve"));
  EXPECT_TRUE(d.manager->dialogOknaSkripy.empty());
  s.tw.world.Scenes().LoadScene("Menu");
  s.tw.Step(2);
  EXPECT_TRUE(d.manager->dialogOknaSkripy.empty()) << "another scene: no hint";
  s.tw.world.Scenes().LoadScene("InitVR");
  s.tw.Step(2);
  EXPECT_TRUE(s.tw.log.Contains("Init VR neni poprve, zobrazuji varovani"));
  ASSERT_EQ(d.manager->dialogOknaSkripy.size(), 1u);
  ASSERT_NE(d.manager->dialogOknaSkripy[0].Get(), nullptr);
  EXPECT_NE(d.manager->dialogOknaSkripy[0]->dialogText->text.find("SAFE MODE"), std::string::npos);
}

TEST(VR_System, ForcedSwitchOffDeletesTheKindAndReloadsOnlyWhenVRIsOn) {
  VRScena vypnuto(0);
  vypnuto.vr->Init();
  // Gives the world an active registered scene that could be reloaded. It also accounts for the
  // one load counted below.
  vypnuto.tw.world.Scenes().LoadScene("Menu");
  vypnuto.tw.Step();
  vypnuto.vr->StopXR(true);
  vypnuto.tw.Step(2);
  EXPECT_EQ(vypnuto.nacteno.size(), 1u) << "VR off: nothing happens";

  VRScena s(6);
  s.vr->Init();
  s.tw.world.Scenes().LoadScene("Menu");
  s.tw.Step();
  // Without the force flag the call leaves VR on, so the next call starts from the same state.
  s.vr->StopXR(false);
  EXPECT_TRUE(VR_System::MamVR());
  s.vr->StopXR(true);
  // The queries and the preference change within the call itself. The reload needs the Step that
  // follows.
  EXPECT_FALSE(VR_System::MamVR());
  EXPECT_FALSE(eng::Prefs(s.tw.world).HasKey(VR_System::kKlicVR));
  s.tw.Step(2);
  EXPECT_EQ(s.nacteno, (std::vector<std::string>{"Menu", "Menu"})) << "the active scene reloaded";
}

TEST(VR_System, RecentreOncePerSessionUnlessForcedAndTheSelectionIsStored) {
  VRScena s(1);
  // Two unforced calls leave one log line, because the second finds the session already recentred.
  // A forced call ignores this and adds another line.
  s.vr->XRRecenter(false);
  s.vr->XRRecenter(false);
  EXPECT_EQ(s.tw.log.Count("VR Nastaveni: Delam XR recenter"), 1);
  s.vr->XRRecenter(true);
  EXPECT_EQ(s.tw.log.Count("VR Nastaveni: Delam XR recenter"), 2);
  VR_System::UlozZobrazeniInitVR();
  EXPECT_EQ(eng::Prefs(s.tw.world).GetInt(VR_System::kKlicZobrazeno), 1);
}

}  // namespace
}  // namespace tabletop::test
