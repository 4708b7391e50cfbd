/*
 * Checks the components that adapt the interface to screen and device: the switch between portrait
 * and landscape layouts, the margins, and the conditional placement of elements. A test first sets
 * a device profile, since the platform detection run on it decides how the components behave, then
 * adds the component, steps frames or calls it directly, and reads the resulting transforms,
 * camera and callbacks. The orientation tests share a fixture that starts in portrait at 540 by
 * 960, while the margin and placement tests build a new world for themselves.
 */
#include <gtest/gtest.h>

#include "PlatformaScena.h"
#include "gui/GUIOkraje.h"
#include "gui/GUITransform.h"
#include "gui/GUIZmenaOrientace.h"
#include "input/OvladaniJoystickTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tabletop::test {
namespace {

using O = eng::ScreenOrientation;
using Typ = KonfigurujJoystickyNastaveni::TypOvladani;

// PlatformaScena is a base class and not a member, so its world is constructed before the members
// below that take references into it.
class ZmenaOrientaceTest : public ::testing::Test, public PlatformaScena {
 protected:
  eng::Screen& screen = tw.world.Service<eng::Screen>();
  eng::Camera* kamera = nullptr;
  eng::SceneObject& naVysku = tw.Create("NaVysku");
  eng::SceneObject& naSirku = tw.Create("NaSirku");
  int volani = 0;

  // Call it after Zarizeni(), so the component starts on a known device. It makes the main camera
  // before the component, which has to find one.
  GUIZmenaOrientace& Zmena(bool landscapeAktivni = true) {
    screen.StartIn(O::Portrait, 540, 960);
    eng::SceneObject& k = tw.Create("Kamera");
    k.SetTag("MainCamera");
    kamera = &k.AddComponent<eng::Camera>();
    // Stays open until the return, so the layouts and the listener are filled in before the new
    // component comes to life.
    eng::World::Batch batch(tw.world);
    eng::SceneObject& ui = tw.Create("UI");
    ui.AddComponent<eng::Canvas>();
    ui.AddComponent<eng::CanvasScaler>();
    GUIZmenaOrientace& z = ui.AddComponent<GUIZmenaOrientace>();
    // The values are: active, canvas match, field of view, objects to show, objects to hide. The
    // two layouts mirror each other, so exactly one of the two objects should be active after a
    // switch.
    z.portrait = {true, 0, 60, {eng::Ref<eng::SceneObject>(naVysku)}, {eng::Ref<eng::SceneObject>(naSirku)}};
    z.landscape = {
        landscapeAktivni, 1, 40, {eng::Ref<eng::SceneObject>(naSirku)}, {eng::Ref<eng::SceneObject>(naVysku)}};
    z.metodaZmenaOrientace.AddListener([this] { ++volani; });
    return z;
  }
  float Match(GUIZmenaOrientace& z) { return z.canvasScaler->matchWidthOrHeight; }
};

TEST_F(ZmenaOrientaceTest, PortraitLandscapePortraitSwitchesEachLayoutOnceWithOneCallbackEach) {
  Zarizeni(eng::DeviceProfile{});
  GUIZmenaOrientace& z = Zmena();
  EXPECT_EQ(GUIZmenaOrientace::instance.Get(), &z);
  // The screen already starts in portrait, yet the layout is still applied and reported once,
  // because no orientation was known before.
  tw.Step(3);
  EXPECT_EQ(z.VratOrientaci(), GUIZmenaOrientace::Orientace::Portrait);
  EXPECT_EQ(volani, 1);  // the first known orientation always applies
  EXPECT_TRUE(naVysku.ActiveSelf());
  EXPECT_FALSE(naSirku.ActiveSelf());

  screen.TurnDevice(O::LandscapeLeft);
  tw.Step(3);
  EXPECT_EQ(z.VratOrientaci(), GUIZmenaOrientace::Orientace::Landscape);
  EXPECT_FLOAT_EQ(Match(z), 1);
  EXPECT_FLOAT_EQ(kamera->fieldOfView, 40);
  EXPECT_EQ(z.SoucasneFOV(), 40);
  EXPECT_TRUE(naSirku.ActiveSelf());
  EXPECT_FALSE(naVysku.ActiveSelf());
  EXPECT_EQ(volani, 2);
  screen.TurnDevice(O::LandscapeRight);  // still landscape: nothing
  tw.Step(3);
  EXPECT_EQ(volani, 2);

  // Upside down counts as portrait, so the match returns to 0 and the field of view to 60, with a
  // single further callback.
  screen.TurnDevice(O::PortraitUpsideDown);
  tw.Step(3);
  EXPECT_EQ(volani, 3);
  EXPECT_FLOAT_EQ(Match(z), 0);
  EXPECT_FLOAT_EQ(kamera->fieldOfView, 60);
}

TEST_F(ZmenaOrientaceTest, EveryFirstGenerationJoystickRemeasuresTheScreenThreeFramesAfterASwitch) {
  Zarizeni(eng::DeviceProfile{});
  Zmena();
  std::vector<OvladaniJoystickTouch*> joysticky;
  for (const char* jmeno : {"Levy", "Pravy"}) {
    OvladaniJoystickTouch& j = tw.Create(jmeno).AddComponent<OvladaniJoystickTouch>();
    // The range is a percentage of the screen width: 540 * 0.2 * 0.5 gives 54 in portrait, and 960
    // * 0.2 * 0.5 gives 96 in landscape.
    j.rozsahTyp = OvladaniJoystickTouch::RozsahTyp::Procenta;
    j.rozsahJoysticku = 20;
    joysticky.push_back(&j);
  }
  // Four frames let the remeasuring caused by the initial portrait switch pass, so it cannot be
  // mistaken for the one under test.
  tw.Step(4);
  EXPECT_FLOAT_EQ(joysticky[1]->RozsahPrepocteny(), 540 * 0.2f * 0.5f);
  const int pred = tw.log.Count("Znova volam Start Joystick Touch");
  screen.TurnDevice(O::LandscapeLeft);
  // Two frames after the turn the joysticks must still hold the old range of 54; the third frame
  // brings the new one.
  tw.Step(2);
  EXPECT_EQ(tw.log.Count("Znova volam Start Joystick Touch"), pred);
  EXPECT_FLOAT_EQ(joysticky[0]->RozsahPrepocteny(), 540 * 0.2f * 0.5f);
  tw.Step();
  // One log line covers the whole pass, even though both joysticks are measured again.
  EXPECT_EQ(tw.log.Count("GUIZmenaOrientace: Znova volam Start Joystick Touch"), pred + 1);
  for (OvladaniJoystickTouch* j : joysticky) EXPECT_FLOAT_EQ(j->RozsahPrepocteny(), 960 * 0.2f * 0.5f);
}

TEST_F(ZmenaOrientaceTest, AfterASceneLoadTheNewMainCameraTakesTheLayout) {
  Zarizeni(eng::DeviceProfile{});
  GUIZmenaOrientace& z = Zmena();
  // The component and both layout objects must survive the load, or there would be nothing left to
  // switch in the new scene.
  tw.world.Scenes().DontDestroyOnLoad(z.Owner());
  tw.world.Scenes().DontDestroyOnLoad(naVysku);
  tw.world.Scenes().DontDestroyOnLoad(naSirku);
  tw.world.Scenes().Register("Dalsi", [](eng::World& w) {
    eng::SceneObject& k = w.CreateObject("Nova Kamera");
    k.SetTag("MainCamera");
    // 75 matches neither layout, so the later value of 40 must have been written by the
    // orientation switch.
    k.AddComponent<eng::Camera>().fieldOfView = 75;
  });
  tw.Step();
  EXPECT_EQ(z.Kamera(), kamera);
  // The old camera lives on, no longer the main one: the cached camera must not stick.
  tw.world.Scenes().DontDestroyOnLoad(kamera->Owner());
  // Without the tag the old camera still exists and is still valid, so a check for a destroyed
  // reference alone would not notice the change.
  kamera->Owner().SetTag("Untagged");
  tw.world.Scenes().LoadScene("Dalsi");
  tw.Step();
  eng::Camera* nova = eng::Camera::Main(tw.world);
  ASSERT_NE(nova, nullptr);
  ASSERT_EQ(nova->Owner().Name(), "Nova Kamera");
  EXPECT_EQ(z.Kamera(), nova);
  screen.TurnDevice(O::LandscapeLeft);
  tw.Step();
  EXPECT_FLOAT_EQ(nova->fieldOfView, 40);
  // The old camera keeps its portrait value, which shows that the landscape layout went to the new
  // camera alone.
  EXPECT_FLOAT_EQ(kamera->fieldOfView, 60);
}

TEST_F(ZmenaOrientaceTest, AnInactiveLandscapeLeavesThePortraitLayoutInPlace) {
  Zarizeni(eng::DeviceProfile{});
  // With landscape inactive the turn is ignored completely: the reported orientation stays
  // portrait and no second callback comes.
  GUIZmenaOrientace& z = Zmena(false);
  tw.Step();
  screen.TurnDevice(O::LandscapeLeft);
  tw.Step(2);
  EXPECT_EQ(z.VratOrientaci(), GUIZmenaOrientace::Orientace::Portrait);
  EXPECT_EQ(volani, 1);
  EXPECT_TRUE(naVysku.ActiveSelf());
}

TEST_F(ZmenaOrientaceTest, OnATvLandscapeIsAppliedOnceAndTheScreenNoLongerFollowed) {
  Zarizeni(TelevizeProfil());
  GUIZmenaOrientace& z = Zmena();
  tw.Step();
  EXPECT_EQ(z.VratOrientaci(), GUIZmenaOrientace::Orientace::Landscape);
  // The component switches itself off after applying landscape, even though the screen reported
  // portrait at the start, so the later turn has no effect.
  EXPECT_FALSE(z.aktivni);
  screen.TurnDevice(O::Portrait);
  tw.Step(2);
  EXPECT_EQ(z.VratOrientaci(), GUIZmenaOrientace::Orientace::Landscape);
  EXPECT_EQ(volani, 1);
}

TEST_F(ZmenaOrientaceTest, LegacySettingsAreMovedOnceInTheEditorOnly) {
  Zarizeni(eng::DeviceProfile{});
  GUIZmenaOrientace& z = Zmena();
  z.portraitFOV = 50;
  z.landscapeMatch = 0.7f;
  // Outside the editor the old fields are left alone, so the portrait layout keeps its 60.
  z.Migruj();
  EXPECT_EQ(z.portrait.FOV, 60);  // shipped program: untouched
  tw.world.App().isEditor = true;
  z.Migruj();
  EXPECT_EQ(z.portrait.FOV, 50);
  EXPECT_FLOAT_EQ(z.landscape.match, 0.7f);
  // The old field is reset to -1 as a mark that it has been moved. That is why the second run
  // below keeps the newer 70 and does not write 50 over it.
  EXPECT_EQ(z.portraitFOV, -1);
  EXPECT_TRUE(tw.log.Contains("KONVERTUJI !! UI"));
  z.portrait.FOV = 70;
  z.Migruj();
  EXPECT_EQ(z.portrait.FOV, 70);
}

// ---- margins and conditional placement ---------------------------------------------------

eng::RectTransform& Roztazeny(eng::test::TestWorld& tw, const char* jmeno) {
  eng::SceneObject& o = tw.Create(jmeno);
  eng::RectTransform& rt = eng::EnsureRectTransform(o);
  // With the anchors on the parent's corners and no size difference both offsets start at zero, so
  // any offset read later is the applied margin itself.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  return rt;
}

// The simulated type counts in the editor alone: the notch setting gives 120 at top and bottom
// there and nothing in a shipped program, while a real TV gets its 20 without any simulation.
TEST(GUIOkrajeTest, ATvInsetsTwentyUnitsAPhoneNothingAndTheNotchIsEditorOnly) {
  struct Pripad {
    bool tv;
    GUIOkraje::Typ simulace;
    bool editor;
    eng::Vec2 min, max;
  };
  using T = GUIOkraje::Typ;
  for (Pripad c :
       {Pripad{true, T::Vypnuto, false, {20, 20}, {-20, -20}}, Pripad{false, T::Vypnuto, false, {0, 0}, {0, 0}},
        Pripad{false, T::iPhoneX, false, {0, 0}, {0, 0}}, Pripad{false, T::iPhoneX, true, {0, 120}, {0, -120}},
        Pripad{false, T::TV, true, {20, 20}, {-20, -20}}}) {
    // A new world for each case, so the device flags and margins of one case cannot affect
    // another.
    PlatformaScena s;
    s.Zarizeni(c.tv ? TelevizeProfil() : eng::DeviceProfile{});
    s.tw.world.App().isEditor = c.editor;
    s.tw.world.Service<eng::Screen>().StartIn(O::Portrait, 540, 960);
    eng::RectTransform& rt = Roztazeny(s.tw, "Okraje");
    // The simulated type is set right after the component is added and before the step that
    // applies the margins.
    rt.Owner().AddComponent<GUIOkraje>().debug.typ = c.simulace;
    s.tw.Step();
    EXPECT_EQ(rt.OffsetMin(), c.min) << c.tv << static_cast<int>(c.simulace) << c.editor;
    EXPECT_EQ(rt.OffsetMax(), c.max);
  }
}

// The selected options are alternatives: one match is enough, so a TV under touch control still
// applies when both are ticked. With nothing selected there is no restriction and the placement
// applies.
TEST(GUITransformTest, AppliesOnlyForTheSelectedDevicesAndControlModes) {
  struct Pripad {
    const char* jmeno;
    bool tv;
    Typ typ;
    bool optTV, optOvladac;
    bool aplikovano;
  };
  // The mode matters for ovladac: button control satisfies it, touch control does not. The TV
  // option looks at the device, so a phone fails it even under button control.
  for (Pripad c : {Pripad{"ovladac, button control", false, Typ::Tlacitkove, false, true, true},
                   Pripad{"ovladac, touch control", false, Typ::Dotykove, false, true, false},
                   Pripad{"TV and ovladac, TV under touch", true, Typ::Dotykove, true, true, true},
                   Pripad{"TV, phone", false, Typ::Tlacitkove, true, false, false},
                   Pripad{"nothing selected", false, Typ::Dotykove, false, false, true}}) {
    PlatformaScena s;
    s.Zarizeni(c.tv ? TelevizeProfil() : eng::DeviceProfile{});
    s.Konfigurace(c.typ);
    eng::SceneObject& o = s.tw.Create("Prvek");
    eng::RectTransform& rt = eng::EnsureRectTransform(o);
    GUITransform& t = o.AddComponent<GUITransform>();
    t.TV = c.optTV;
    t.ovladac = c.optOvladac;
    t.pozice = {30, 40};
    // The result tells whether the placement was carried out, and the position check after it
    // confirms that a refusal leaves the element untouched.
    EXPECT_EQ(t.Proved(true), c.aplikovano) << c.jmeno;
    EXPECT_EQ(rt.AnchoredPosition() == eng::Vec2(30, 40), c.aplikovano) << c.jmeno;
    EXPECT_TRUE(t.Proved(false));  // untested: always
  }
}

TEST(GUITransformTest, PositionKindsSizesAndRotation) {
  eng::test::TestWorld tw;
  eng::RectTransform& roztazeny = Roztazeny(tw, "Roztazeny");
  GUITransform& s = roztazeny.Owner().AddComponent<GUITransform>();
  s.typAnchoru = GUITransform::TypAnchoru::Stretched;
  // For a stretched element the position is a margin on both sides, so 10 and 5 shrink the size by
  // 20 and 10.
  s.pozice = {10, 5};
  s.Proved(false);
  EXPECT_EQ(roztazeny.SizeDelta(), eng::Vec2(-20, -10));

  eng::SceneObject& o = tw.Create("Prvek");
  eng::RectTransform& rt = eng::EnsureRectTransform(o);
  rt.SetSizeDelta({100, 50});
  GUITransform& a = o.AddComponent<GUITransform>();
  a.pozice = {7, 8};
  a.poziceZ = 3;
  // Only the width is given. The height stays at zero, which means keep the current 50 and not
  // collapse the element.
  a.sirka = 200;
  a.nastavRotaci = true;
  a.typRotace = GUITransform::TypRotace::Lokalni;
  a.rotace = {0, 0, 90};
  a.Proved(false);
  EXPECT_EQ(rt.AnchoredPosition3D(), eng::Vec3(7, 8, 3));
  EXPECT_EQ(rt.SizeDelta(), eng::Vec2(200, 50));  // a zero height is kept
  // Compared with a tolerance, because the angle is converted to a rotation and back.
  EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 90, 1e-3f);

  // The relative kind writes the local position of the transform instead of the anchored one, so
  // the same three numbers are now expected there.
  a.typAnchoru = GUITransform::TypAnchoru::Relative;
  a.nastavRotaci = false;
  a.Proved(false);
  EXPECT_EQ(o.GetTransform().LocalPosition(), eng::Vec3(7, 8, 3));
}

TEST(GUITransformTest, AnOffsetAppliedOnEveryEnableNeverWalksTheElementFurther) {
  eng::test::TestWorld tw;
  eng::SceneObject& o = tw.Create("Tlacitko");
  eng::RectTransform& rt = eng::EnsureRectTransform(o);
  rt.SetAnchoredPosition({100, 200});
  {
    // Holds back the enabling until the block ends, so the offset is applied with the fields
    // already set: 200 - 50 gives the 150 checked next.
    eng::World::Batch batch(tw.world);
    GUITransform& t = o.AddComponent<GUITransform>();
    t.autoProvadeni = GUITransform::AutoProvadeni::PriZapnuti;
    t.typAnchoru = GUITransform::TypAnchoru::AbsoluteWithOffset;
    t.pozice = {0, -50};
  }
  EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(100, 150));
  // Each cycle enables the component again. Adding the offset to the current position would move
  // the element by another 250 units, from 150 to -100; it must be taken from the original
  // position.
  for (int i = 0; i < 5; ++i) {
    o.SetActive(false);
    o.SetActive(true);
  }
  EXPECT_EQ(rt.AnchoredPosition(), eng::Vec2(100, 150));
}

}  // namespace
}  // namespace tabletop::test
