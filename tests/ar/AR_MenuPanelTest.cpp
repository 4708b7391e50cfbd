/*
 * Tests three AR components on top of the simulated session: light estimates applied to a scene
 * light, the menu's occlusion and AR switches, and the panel from which the player picks an object
 * to place. The menu and panel scenes build their component on an inactive object, fill in its
 * references and only then activate it, so that its start-up code sees them complete. Toggles and
 * panel calls then drive the components as a player would, and the tests read back preferences,
 * dialogs, logs and object states.
 */
#include <gtest/gtest.h>

#include "SpineScena.h"
#include "ar/AR_LightEstimation.h"
#include "ar/AR_Menu.h"
#include "ar/AR_ObjektPanel.h"
#include "platform/ar/ArCameraManager.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArPlane.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Toggle.h"

namespace tabletop::test {
namespace {

// ---- light estimation ------------------------------------------------------------------------

TEST(AR_LightEstimation, LaterPartsWinAndEverythingIsRemembered) {
  // A bare world without an AR session is enough here, since the frames are built by hand and
  // passed straight to FrameChanged.
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Svetlo");
  eng::Light& light = o.AddComponent<eng::Light>();
  AR_LightEstimation& le = o.AddComponent<AR_LightEstimation>();
  le.svetlo = &light;
  // A factor other than 1 shows that brightness is multiplied: 0.4 becomes an intensity of 0.8,
  // and the main light's 1.5 later becomes 3.0.
  le.nastaveni.intenzitaNasobic = 2;

  eng::ArCameraFrameEventArgs a;
  a.lightEstimation.averageBrightness = 0.4f;
  a.lightEstimation.colorCorrection = eng::Color{1, 0.5f, 0.5f, 1};
  le.FrameChanged(a);
  EXPECT_FLOAT_EQ(light.intensity, 0.8f);
  EXPECT_EQ(light.color, (eng::Color{1, 0.5f, 0.5f, 1}));
  // A value the frame did not carry is reported as absent rather than as a default colour.
  EXPECT_EQ(le.mainLightColor(), std::nullopt);

  eng::SphericalHarmonicsL2 sh;
  sh.AddAmbient({0.3f, 0.2f, 0.1f, 1});
  // The same frame object is extended, so it still holds the average brightness and the colour
  // correction. The second call therefore offers two sources for both colour and intensity, and
  // the checks show which one wins.
  a.lightEstimation.averageColorTemperature = 5000;
  a.lightEstimation.mainLightColor = eng::Color{0.9f, 0.8f, 0.7f, 1};
  a.lightEstimation.mainLightIntensityLumens = 1500;
  a.lightEstimation.averageMainLightBrightness = 1.5f;
  // Normalised because it is compared with the light's forward vector, which has unit length.
  a.lightEstimation.mainLightDirection = eng::Vec3{0, -1, 1}.Normalized();
  a.lightEstimation.ambientSphericalHarmonics = sh;
  le.FrameChanged(a);
  EXPECT_EQ(light.color, (eng::Color{0.9f, 0.8f, 0.7f, 1})) << "main light colour wins over the correction";
  EXPECT_FLOAT_EQ(light.intensity, 3.0f) << "main light brightness wins over the average";
  EXPECT_FLOAT_EQ(light.colorTemperature, 5000);
  EXPECT_NEAR(eng::Vec3::Distance(light.GetTransform().Forward(), *a.lightEstimation.mainLightDirection), 0, 1e-4f);
  eng::RenderSettings& rs = eng::RenderSettings::Of(tw.world);
  EXPECT_EQ(rs.ambientMode, eng::AmbientMode::Skybox);
  EXPECT_EQ(rs.ambientProbe, eng::AmbientProbe::FromCoefficients(sh.coefficients));
  // Reports the raw average from the frame: neither doubled by the factor nor replaced by the main
  // light's brightness, although the light itself now uses the latter.
  EXPECT_EQ(le.brightness(), 0.4f);
  EXPECT_EQ(le.mainLightIntensityLumens(), 1500.0f);
  EXPECT_TRUE(le.sphericalHarmonics().has_value());
}

TEST(AR_LightEstimation, ListensOnceTheCameraManagerIsFoundAndStopsWhenDisabled) {
  SpineScena s;
  eng::SceneObject& o = s.tw.Create("Svetlo");
  eng::Light& light = o.AddComponent<eng::Light>();
  // A marker value: as long as the intensity is still 7, no estimate has been written to the
  // light.
  light.intensity = 7;
  AR_LightEstimation& le = o.AddComponent<AR_LightEstimation>();
  le.svetlo = &light;
  EXPECT_FALSE(le.Prihlaseno()) << "enabled before the session controller found its camera manager";
  s.tw.Step(3);
  EXPECT_TRUE(le.Prihlaseno());
  // The first estimate may take some frames to arrive, so this waits for it but gives up after 120
  // frames, and the assertion below then reports the failure.
  for (int i = 0; i < 120 && !le.brightness(); ++i) s.tw.Step();
  ASSERT_TRUE(le.brightness().has_value()) << "estimates arrive without re-enabling";
  EXPECT_NE(light.intensity, 7);

  le.SetEnabled(false);
  // Checked without a step in between, because disabling has to drop the subscription at once.
  EXPECT_FALSE(le.Prihlaseno());
  light.intensity = 7;
  s.tw.Step(5);
  EXPECT_EQ(light.intensity, 7) << "nothing while disabled";
}

// ---- AR menu ---------------------------------------------------------------------------------

struct MenuScena : SpineScena {
  // Builds a menu wired to a toggle and an icon, on a device profile with the given occlusion
  // support. With occlusionManager false the manager is destroyed before the menu exists, which
  // gives the case of a rig that has none.
  explicit MenuScena(eng::OcclusionCapabilities schopnosti, bool occlusionManager = true)
      : SpineScena(Profil(schopnosti)) {
    if (!occlusionManager) {
      if (auto* om = rig->Owner().GetComponentInChildren<eng::ArOcclusionManager>(true)) tw.world.Destroy(om);
    }
    PostavDialogy();
    eng::SceneObject& t = tw.Create("OcclusionToggle");
    toggle = &t.AddComponent<eng::Toggle>();
    eng::SceneObject& m = tw.Create("ARMenu");
    m.SetActive(false);
    menu = &m.AddComponent<AR_Menu>();
    ikona = &tw.Create("ARAktivni");
    ikona->SetActive(false);
    menu->ARAktivni = ikona;
    menu->occlusion.toggle = toggle;
    // Connects the toggle as a scene would, so a test only has to change the toggle and the menu
    // reacts through this listener.
    toggle->onValueChanged.AddListener([this](bool) { menu->ProvedOcclusionManagerToggle(); });
    m.SetActive(true);
    tw.Step(2);
  }
  // Static because its result is an argument to the base class constructor, which runs before any
  // member of this struct exists.
  static Volby Profil(eng::OcclusionCapabilities schopnosti) {
    Volby v;
    v.profil.occlusion = schopnosti;
    return v;
  }
  eng::PrefStore& Prefs() { return eng::Prefs(tw.world); }
  // Can be null, as in the case without an occlusion manager, so callers check it unless they know
  // that the manager is there.
  eng::ArOcclusionManager* Occlusion() { return nastaveni->AROcclusionManagerKomponenta(); }

  eng::Toggle* toggle = nullptr;
  AR_Menu* menu = nullptr;
  eng::SceneObject* ikona = nullptr;
};

TEST(AR_Menu, OcclusionOnOnlyWithEveryCapabilitySupported) {
  using C = eng::CapabilitySupport;
  struct Case {
    const char* name;
    eng::OcclusionCapabilities schopnosti;
    bool manager;
    bool prijato;
  };
  // The three capabilities are human stencil, human depth and environment depth, in that order.
  // Unknown counts as a refusal just like Unsupported, so a single missing one is enough to turn
  // occlusion down.
  const Case cases[] = {
      {"all supported", {C::Supported, C::Supported, C::Supported}, true, true},
      {"environment depth unknown", {C::Supported, C::Supported, C::Unknown}, true, false},
      {"human stencil unknown", {C::Unknown, C::Supported, C::Supported}, true, false},
      {"human depth unsupported", {C::Supported, C::Unsupported, C::Supported}, true, false},
      {"no occlusion manager", {C::Supported, C::Supported, C::Supported}, false, false},
  };
  for (const Case& c : cases) {
    MenuScena s(c.schopnosti, c.manager);
    EXPECT_TRUE(s.ikona->ActiveSelf()) << "AR mode is on";
    // Stored beforehand so that a refusal has a key to delete; without it the HasKey check would
    // pass even if nothing were removed.
    s.Prefs().SetInt(AR_Nastaveni::AROcclusionKey, 0);
    s.toggle->SetIsOn(true);
    s.tw.Step();
    // A refusal also puts the toggle back to off, so the UI does not show a state that was not
    // applied.
    EXPECT_EQ(s.toggle->IsOn(), c.prijato) << c.name;
    EXPECT_EQ(s.Prefs().HasKey(AR_Nastaveni::AROcclusionKey), c.prijato) << c.name << ": refused deletes the key";
    if (c.prijato) {
      EXPECT_EQ(s.Prefs().GetInt(AR_Nastaveni::AROcclusionKey), 1);
    }
    if (eng::ArOcclusionManager* om = s.Occlusion()) {
      EXPECT_EQ(om->Enabled(), c.prijato) << c.name;
    }
    std::vector<std::pair<std::string, float>> dialogy = s.Dialogy();
    if (c.prijato) {
      EXPECT_TRUE(dialogy.empty()) << c.name;
      EXPECT_TRUE(s.tw.log.Contains("AR Menu: Zapinam Occlusion"));
      s.toggle->SetIsOn(false);
      // The default of -1 tells a stored 0 from a missing key: switching off by hand stores 0,
      // while a refusal deletes the key.
      EXPECT_EQ(s.Prefs().GetInt(AR_Nastaveni::AROcclusionKey, -1), 0);
      EXPECT_FALSE(s.Occlusion()->Enabled());
    } else {
      // Exactly one message is expected, so setting the toggle back after a refusal must not bring
      // up a second one.
      ASSERT_EQ(dialogy.size(), 1u) << c.name;
      EXPECT_EQ(dialogy[0].first, AR_Menu::kNepodporovano);
      EXPECT_EQ(dialogy[0].second, 8);
    }
  }
}

TEST(AR_Menu, SwitchingArStoresItAndReloadsTheScene) {
  MenuScena s({});
  // Registers the active scene under its own name with an empty builder, so that there is an entry
  // for the menu's reload by name.
  s.tw.world.Scenes().Register(s.tw.world.Scenes().ActiveScene()->Name(), [](eng::World&) {});
  s.menu->ProvedARPrepnuti();
  EXPECT_FALSE(AR_System::_ar);
  EXPECT_EQ(s.Prefs().GetInt(AR_System::kKlicARSystem, -1), 0);
  EXPECT_TRUE(s.tw.log.Contains("AR Menu: Vypinam AR"));
  // The load is only queued at this point, as the world is not stepped, so the menu is still there
  // for the second switch.
  ASSERT_EQ(s.tw.world.Scenes().PendingLoads().size(), 1u);
  EXPECT_EQ(s.tw.world.Scenes().PendingLoads()[0].first, s.tw.world.Scenes().ActiveScene()->Name());
  s.menu->ProvedARPrepnuti();
  // The flag is static and outlives this scene; the second switch leaves it on when the test ends.
  EXPECT_TRUE(AR_System::_ar);
  EXPECT_EQ(s.Prefs().GetInt(AR_System::kKlicARSystem), 1);
}

// ---- object panel ----------------------------------------------------------------------------

struct PanelScena {
  PanelScena() {
    s.pointCloud->trackovani.autoSchovani.aktivni = false;
    eng::SceneObject& p = s.tw.Create("ObjektPanel");
    p.SetActive(false);
    animator = &p.AddComponent<eng::Animator>();
    animator->layers.resize(1);
    // The two names given to the panel below must match states in this list, since Stav compares
    // the name of the state being played.
    animator->layers[0].states = {{"Zavreno"}, {"Otevri"}, {"Zavri"}};
    panel = &p.AddComponent<AR_ObjektPanel>();
    panel->panelObjektu = {"Otevri", "Zavri", animator};
    hint = &s.tw.Create("UmistiObjekt");
    panel->GUI.umistiObjekt = hint;
    // Two placers with one differently named entry each, so that a single pick can be seen to
    // reach both.
    for (const char* nazev : {"Krabice", "Mic"}) {
      eng::SceneObject& sablona = s.tw.Create(nazev);
      sablona.SetActive(false);
      AR_Instance& placer = s.tw.Create(std::string("Placer ") + nazev).AddComponent<AR_Instance>();
      placer.objekt.resize(1);
      placer.objekt[0].nazev = nazev;
      placer.objekt[0].objekt = {&sablona.GetTransform()};
      panel->ARInstance.push_back(&placer);
    }
    p.SetActive(true);
  }
  std::string Stav() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  // Counts active objects only, and a copy's name ends in "(Clone)", so the inactive templates are
  // never included.
  int Kopie(const std::string& nazev) {
    int n = 0;
    for (eng::SceneObject* o : s.tw.world.AllObjects())
      if (o->Name() == nazev && o->ActiveInHierarchy()) ++n;
    return n;
  }
  SpineScena s;
  eng::Animator* animator = nullptr;
  AR_ObjektPanel* panel = nullptr;
  eng::SceneObject* hint = nullptr;
};

TEST(AR_ObjektPanel, OpensOnTrackingAndOnePickPlacesOnEveryPlacer) {
  PanelScena p;
  // The fixture does not hide the hint itself, so this shows that activating the panel does.
  EXPECT_FALSE(p.hint->ActiveSelf());
  p.s.tw.Step(3);
  EXPECT_FALSE(p.panel->Otevreno()) << "closed until tracking";
  ASSERT_TRUE(p.s.NajdiStul());
  p.s.tw.Step();
  EXPECT_TRUE(p.panel->Otevreno());
  EXPECT_EQ(p.Stav(), "Otevri");

  // The player picks a name neither placer has: each places its first entry on one tap.
  p.panel->ProvedInstanci("Lampa");
  // The pick closes the panel within the call, before any frame has run.
  EXPECT_FALSE(p.panel->Otevreno());
  EXPECT_EQ(p.Stav(), "Zavri");
  p.s.tw.Step(2);
  EXPECT_TRUE(p.hint->ActiveSelf()) << "the hint shows while a placement is pending";
  // Only now is the device held still, because the search for the table had to run first and the
  // tap needs a steady aim.
  p.s.platform().StopPath();
  p.s.DivejSeDolu(kStul);
  p.s.tw.Step();
  p.s.Tukni(p.s.NaObrazovce(kStul));
  p.s.tw.Step();
  EXPECT_EQ(p.Kopie("Krabice(Clone)"), 1);
  EXPECT_EQ(p.Kopie("Mic(Clone)"), 1);
  EXPECT_FALSE(p.hint->ActiveSelf());
  p.s.tw.Step(10);
  EXPECT_FALSE(p.panel->Otevreno()) << "opens by itself only once while tracking lasts";
}

TEST(AR_ObjektPanel, LosingTrackingClosesAndReArms) {
  PanelScena p;
  p.s.tw.Step();
  // Tracking is switched directly on the session controller instead of through the simulated
  // device, so each change takes effect in the next single frame.
  p.s.nastaveni->Trackuji(true);
  p.s.tw.Step();
  EXPECT_TRUE(p.panel->Otevreno());
  p.s.nastaveni->Trackuji(false);
  p.s.tw.Step();
  EXPECT_FALSE(p.panel->Otevreno());
  p.s.nastaveni->Trackuji(true);
  p.s.tw.Step();
  EXPECT_TRUE(p.panel->Otevreno()) << "found again: opens by itself again";

  p.panel->ProvedOtevriZavriPanel();  // the player closes it
  EXPECT_FALSE(p.panel->Otevreno());
  p.s.nastaveni->Trackuji(false);
  p.s.tw.Step();
  p.s.nastaveni->Trackuji(true);
  p.s.tw.Step();
  // The player had closed the panel before tracking was lost, and it still opens: the loss re-arms
  // the automatic opening however the panel came to be closed.
  EXPECT_TRUE(p.panel->Otevreno());
  p.panel->ProvedOtevriZavriPanel();
  // The two calls close and reopen the panel with no frame between them, so each has to act on the
  // state the previous one left.
  p.panel->ProvedOtevriZavriPanel();
  EXPECT_TRUE(p.panel->Otevreno());
}

}  // namespace
}  // namespace tabletop::test
