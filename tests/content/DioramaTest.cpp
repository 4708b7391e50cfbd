// The ready-made track as a player meets it: the diorama hides while the table is searched,
// pointing the phone at the table lands it there with no tap (one vibration), the size slider
// is stored and the next visit starts at it; a broken stored size starts at the default.
#include <gtest/gtest.h>

#include <limits>

#include "Telefon.h"
#include "TestWorld.h"
#include "ar/AR_Meritko.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_System.h"
#include "content/Content.h"
#include "content/DioramaScene.h"
#include "content/SceneNames.h"
#include "platform/ar/ArDevicePath.h"
#include "platform/ar/ArPlatform.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

using namespace tabletop;

namespace {

struct Diorama {
  explicit Diorama(float ulozena = -1) {
    AR_System::_ar = true;
    test::NastavTelefon(w);
    if (ulozena != -1) eng::Prefs(w).SetFloat(AR_Meritko::kKlicScale, ulozena);
    content::RegisterScenes(w);
    w.Scenes().LoadScene(content::kDioramaScene);
    tw.Step(10);
  }
  // The phone sways over the coffee table until a plane is tracked, then looks at its centre.
  bool Namir() {
    eng::ArPlatform& ar = eng::ArPlatform::Get(w);
    ar.FollowPath(eng::ArDevicePath::Sweep({0, 1.3f, -0.4f}, {0, 0.45f, 0.6f}, 0.08f, 2, 4));
    for (int i = 0; i < 60 * 6 && !(AR_Nastaveni::instance && AR_Nastaveni::instance->Trackuji()); ++i) tw.Step();
    ar.SetDevicePose(
        {{0, 1.3f, -0.5f}, eng::Quat::LookRotation(eng::Vec3{0, 0.45f, 0.3f} - eng::Vec3{0, 1.3f, -0.5f})});
    for (int i = 0; i < 60 && !AR_Meritko::instance->Posunuto(); ++i) tw.Step();
    return AR_Meritko::instance->Posunuto();
  }
  eng::test::TestWorld tw;
  eng::World& w = tw.world;
};

TEST(Diorama, PointingAtTheTablePlacesTheTrackWithNoTapAndTheSizeIsKept) {
  Diorama d;
  ASSERT_NE(AR_Meritko::instance.Get(), nullptr);
  eng::Camera* kamera = AR_Nastaveni::instance->ARKamera();
  ASSERT_NE(kamera, nullptr);
  EXPECT_FALSE(eng::layers::Contains(kamera->cullingMask, content::kVrstvaDiorama)) << "hidden before positioning";
  ASSERT_TRUE(d.Namir());
  EXPECT_EQ(d.w.Service<eng::Device>().VibrationCount(), 1);
  EXPECT_TRUE(eng::layers::Contains(kamera->cullingMask, content::kVrstvaDiorama));
  EXPECT_FLOAT_EQ(AR_Meritko::instance->PosledniScale(), 30);

  eng::Slider* velikost = d.w.Find("UI/Ovladani/Velikost")->GetComponentInChildren<eng::Slider>();
  ASSERT_NE(velikost, nullptr);
  velikost->SetValue(0.5f);
  EXPECT_FLOAT_EQ(AR_Meritko::instance->PosledniScale(), 45);
  EXPECT_FLOAT_EQ(eng::Prefs(d.w).GetFloat(AR_Meritko::kKlicScale), 45);

  // The next visit (as the next run, on the same store) starts at the stored size.
  Diorama dalsi(eng::Prefs(d.w).GetFloat(AR_Meritko::kKlicScale));
  EXPECT_FLOAT_EQ(AR_Meritko::instance->velikost.hodnota, 45);
  EXPECT_TRUE(dalsi.tw.log.Contains("AR: Nacitam scale 45"));
}

TEST(Diorama, ABrokenStoredSizeStartsAtTheDefault) {
  for (float ulozena : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Diorama d(ulozena);
    ASSERT_TRUE(d.Namir()) << ulozena;
    EXPECT_FLOAT_EQ(AR_Meritko::instance->PosledniScale(), 30) << ulozena;
    const eng::Vec3 s = AR_Nastaveni::instance->AROffsetTransform()->LocalScale();
    EXPECT_NEAR(s.x, 30, 1e-3f) << ulozena;
  }
}

}  // namespace

namespace {
TEST(Diorama, BackGoesToTheMenuAsTheMenuButtonDoes) {
  Diorama d;
  ASSERT_EQ(d.w.Scenes().ActiveScene()->Name(), content::kDioramaScene);
  d.w.Service<eng::Input>().Source().KeyDown(eng::Key::Escape);
  d.tw.Step();
  d.w.Service<eng::Input>().Source().KeyUp(eng::Key::Escape);
  d.tw.Step(5);
  EXPECT_EQ(d.w.Scenes().ActiveScene()->Name(), content::kMenuScene);
}
}  // namespace
