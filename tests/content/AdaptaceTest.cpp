/*
 * Runs the real menu from its start-up scene and checks how it adapts to the device: hints and
 * margins by profile, layout by orientation, and the intro cut short by a key. Each test owns a
 * MenuWorld, starts it, then reads the resulting state from scene objects found by path.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "gui/GUIZmenaOrientace.h"
#include "platform/ui/Canvas.h"

namespace tabletop::test {
namespace {

// False means either missing or hidden. Each hint is expected to be visible under one of the two
// profiles, which proves its path exists.
bool Aktivni(MenuWorld& m, const std::string& path) {
  eng::SceneObject* o = m.Find(path);  // finds active objects only
  return o != nullptr && o->ActiveInHierarchy();
}

TEST(AdaptaceMenu, APhoneShowsTheTouchHintATvTheGamepadHintAndItsSafeMargin) {
  struct Pripad {
    const char* profil;
    bool tv;
  };
  for (Pripad c : {Pripad{"phone", false}, Pripad{"androidtv", true}}) {
    SCOPED_TRACE(c.profil);
    MenuWorld m;
    eng::DeviceProfileResult p = eng::LoadDeviceProfile(c.profil);
    ASSERT_TRUE(p) << p.error;
    // The profile goes in before the start, so the start-up already runs on the chosen device.
    m.world.Service<eng::Device>().SetProfile(*p.profile);
    ASSERT_TRUE(m.StartFromInit());
    m.tw.Step(3);
    EXPECT_EQ(Aktivni(m, "GUI/Hlavni Panel/Napoveda"), !c.tv);
    EXPECT_EQ(Aktivni(m, "GUI/Hlavni Panel/Napoveda Gamepad"), c.tv);
    eng::SceneObject* panel = m.Find("GUI/Hlavni Panel");
    ASSERT_NE(panel, nullptr);
    const eng::Vec2 okraj = panel->GetComponent<eng::RectTransform>()->OffsetMin();
    EXPECT_EQ(okraj, c.tv ? eng::Vec2(20, 20) : eng::Vec2(0, 0));
    // A TV takes the landscape layout once, whatever the screen says.
    eng::CanvasScaler* scaler = m.Find("GUI")->GetComponent<eng::CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.tv ? 1.0f : 0.5f);
  }
}

TEST(AdaptaceMenu, TurningThePhoneSwitchesTheLayoutOnceEachWay) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  eng::Screen& screen = m.world.Service<eng::Screen>();
  eng::CanvasScaler* scaler = m.Find("GUI")->GetComponent<eng::CanvasScaler>();
  GUIZmenaOrientace* orientace = GUIZmenaOrientace::instance.Get();
  ASSERT_NE(orientace, nullptr);
  int zmeny = 0;
  // Added after the start, so only the turns below are counted. Portrait to landscape is one, the
  // flip between the two landscapes adds none, and the return to portrait makes two.
  orientace->metodaZmenaOrientace.AddListener([&zmeny] { ++zmeny; });
  screen.TurnDevice(eng::ScreenOrientation::LandscapeLeft);
  m.tw.Step(2);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
  screen.TurnDevice(eng::ScreenOrientation::LandscapeRight);
  m.tw.Step(2);
  screen.TurnDevice(eng::ScreenOrientation::Portrait);
  m.tw.Step(2);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
  EXPECT_EQ(zmeny, 2);
}

TEST(AdaptaceMenu, TheIntroStartsHiddenAndAKeyJumpsToItsEnd) {
  MenuWorld m;
  ASSERT_TRUE(m.StartFromInit());
  eng::CanvasGroup* hrat = m.Find("GUI/Hlavni Panel/Hrat")->GetComponent<eng::CanvasGroup>();
  ASSERT_NE(hrat, nullptr);
  EXPECT_FLOAT_EQ(hrat->alpha, 0);
  m.PressKey(eng::Key::Space);
  EXPECT_TRUE(m.tw.log.Contains("GUIAnimator: Skacu na konec"));
  EXPECT_FLOAT_EQ(hrat->alpha, 1);
  // Well after the jump the button is still opaque and the log line still single: the intro
  // neither resumes nor jumps again.
  m.tw.StepSeconds(2);
  EXPECT_FLOAT_EQ(hrat->alpha, 1);
  EXPECT_EQ(m.tw.log.Count("Skacu na konec"), 1);
}

}  // namespace
}  // namespace tabletop::test
