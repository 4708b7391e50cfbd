/*
 * Tests the component that moves, scales and turns the AR rig so that a chosen real spot falls on
 * a reference object in pre-built content. Positioning comes first, by pointing, by a tap or by
 * calling Posun; until then, size and turn changes are only logged. Afterwards the sliders change
 * the rig about the reference point, and the scale is kept in the preferences. A static flag
 * remembers a tap for the whole run, so it is shared by separate instances of the component.
 */
#include "ar/AR_Meritko.h"

#include <cmath>
#include <limits>

#include "SpineScena.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Device.h"
#include "platform/ui/Slider.h"

namespace tabletop::test {
namespace {

// The spine scene with pre-built content: a reference object tagged "ARPosun" at (5, 0, 2)
// facing +Z, a prompt, the two sliders and the content scale.
struct MeritkoScena : SpineScena {
  // The lowest float stands for "nothing stored". NaN could not serve as the marker, since it is
  // one of the stored values under test and never compares equal to itself. The preference is
  // written before the component is created, so that its start-up finds it.
  explicit MeritkoScena(float ulozena = std::numeric_limits<float>::lowest()) {
    if (ulozena != std::numeric_limits<float>::lowest()) eng::Prefs(tw.world).SetFloat(AR_Meritko::kKlicScale, ulozena);
    reference = &tw.Create("Stred");
    reference->SetTag("ARPosun");
    reference->GetTransform().SetPosition({5, 0, 2});
    vyzva = &tw.Create("Vyzva");
    eng::SceneObject& ui = tw.Create("Slidery");
    velikost = &tw.Create("Velikost", &ui).AddComponent<eng::Slider>();
    otoceni = &tw.Create("Otoceni", &ui).AddComponent<eng::Slider>();
    // Only the turn slider gets a range; the size slider keeps its default one, which the tests
    // drive from 0 to 1.
    otoceni->SetMinValue(-360);
    otoceni->SetMaxValue(360);
    eng::SceneObject& o = tw.Create("Meritko");
    o.SetActive(false);
    meritko = &o.AddComponent<AR_Meritko>();
    meritko->UI.aktivaceVyzva = vyzva;
    meritko->UI.scale = velikost;
    meritko->UI.rotace = otoceni;
    // Bound before the object is activated, so moving a slider in a test takes the same route as a
    // player's drag.
    velikost->onValueChanged.Bind(meritko, [](AR_Meritko& m, float) { m.ProvedScaleSlider(); });
    otoceni->onValueChanged.Bind(meritko, [](AR_Meritko& m, float) { m.ProvedRotaciSlider(); });
    o.SetActive(true);
    tw.Step();  // AR_Nastaveni's first frame: the rig and the AR camera are found
  }
  // Valid only after the constructor's final step, because the rig is not found before that frame.
  eng::Transform& Rig() { return *nastaveni->AROffsetTransform(); }
  int Vibrace() { return tw.world.Service<eng::Device>().VibrationCount(); }
  // Where the rig puts a session point now (world).
  eng::Vec3 Svet(eng::Vec3 session) { return ZivyRig()->SessionToWorldPoint(session); }

  eng::SceneObject* reference = nullptr;
  eng::SceneObject* vyzva = nullptr;
  eng::Slider* velikost = nullptr;
  eng::Slider* otoceni = nullptr;
  AR_Meritko* meritko = nullptr;
};

TEST(AR_Meritko, PointingAtTheTablePositionsTheRigWithoutATap) {
  MeritkoScena s;
  ASSERT_TRUE(s.NajdiStul());
  s.DivejSeDolu(kStul, 0.4f);
  // The camera sits 0.3 above and 0.3 in front of the table point along -Z and looks along (0,
  // -0.3, 0.3), so the centre of the view passes exactly through kStul at 45 degrees.
  s.platform().SetDevicePose({kStul + eng::Vec3{0, 0.3f, -0.3f}, eng::Quat::LookRotation(eng::Vec3{0, -0.3f, 0.3f})});
  for (int i = 0; i < 30 && !s.meritko->Posunuto(); ++i) s.tw.Step();
  ASSERT_TRUE(s.meritko->Posunuto());
  EXPECT_EQ(s.Vibrace(), 1);
  // Nothing is stored in this scene, so the default scale of 30 applies.
  EXPECT_FLOAT_EQ(s.meritko->PosledniScale(), 30);
  EXPECT_NEAR(s.Rig().LocalScale().x, 30, 1e-3f);
  EXPECT_FALSE(s.vyzva->ActiveSelf());
  EXPECT_EQ(s.nastaveni->ARKamera()->cullingMask, eng::layers::kEverything);
  // The spot under the screen centre (on the table) now sits on the reference point.
  const eng::Vec3 stred = s.Svet(kStul);
  // At a scale of 30, a tolerance of 0.3 in the world is only 0.01 in session space.
  EXPECT_NEAR((stred - s.reference->GetTransform().Position()).Magnitude(), 0, 0.3f)
      << "table centre within the rig's rounding of the aim";
  for (int i = 0; i < 30; ++i) s.tw.Step();
  EXPECT_EQ(s.Vibrace(), 1) << "positioned once";
}

TEST(AR_Meritko, NoReferenceObjectLogsAndNeverActivates) {
  MeritkoScena s;
  s.reference->SetTag("Untagged");
  // Announced before Init, because Init already logs the error.
  s.tw.ExpectErrorLog("AR Meritko: Chybi mi referencni transform!");  // again once tracking starts
  s.meritko->Init();
  EXPECT_TRUE(s.tw.log.Contains("<color=red>AR Meritko: Chybi mi referencni transform!</color>"));
  ASSERT_TRUE(s.NajdiStul());
  // The table is tracked and in view, so the missing reference is the only thing that holds
  // positioning back.
  s.tw.Step(30);
  EXPECT_FALSE(s.meritko->Posunuto());
  EXPECT_EQ(s.Vibrace(), 0);
}

TEST(AR_Meritko, SizeSliderMapsToScaleStoresItAndChangesBeforePositioningOnlyLog) {
  MeritkoScena s;
  s.meritko->NastavScale(40);
  s.meritko->NastavRotaci(20);
  EXPECT_TRUE(s.tw.log.Contains("Nemuzu scale, dokud neposunu"));
  EXPECT_TRUE(s.tw.log.Contains("Nemuzu rotovat, dokud neposunu"));
  EXPECT_NEAR(s.Rig().LocalScale().x, 1, 1e-6f);

  // Positions the rig directly, with no plane or tap needed, which unlocks the size and turn
  // changes refused above.
  s.meritko->Posun({0, 0, 0});
  struct Case {
    float t, scale;
  };
  // The mapping is linear and reversed: 80 - 70 * t, so 0 gives 80, 1 gives 10 and 0.5 gives 45.
  for (Case c : {Case{0, 80}, Case{1, 10}, Case{0.5f, 45}}) {
    s.velikost->SetValue(c.t);
    EXPECT_FLOAT_EQ(s.meritko->PosledniScale(), c.scale) << c.t;
    EXPECT_NEAR(s.Rig().LocalScale().x, c.scale, 1e-3f) << c.t;
    EXPECT_FLOAT_EQ(eng::Prefs(s.tw.world).GetFloat(AR_Meritko::kKlicScale), c.scale) << c.t;
  }
  // Scaled about the reference point: the session point that sits on it stays there.
  const eng::Vec3 naReferenci = s.ZivyRig()->WorldToSessionPoint(s.reference->GetTransform().Position());
  // Gives a scale of 66. The session point was measured at the previous scale, so any drift away
  // from the reference would show here.
  s.velikost->SetValue(0.2f);
  EXPECT_NEAR((s.Svet(naReferenci) - s.reference->GetTransform().Position()).Magnitude(), 0, 1e-3f);
}

TEST(AR_Meritko, StoredScaleIsUsedOnlyWhenFiniteAndInRange) {
  struct Case {
    float ulozena, hodnota;
  };
  // The accepted range is 10 to 80 with both ends included. Anything outside it, as well as NaN
  // and infinity, falls back to 30.
  const Case cases[] = {{45, 45},
                        {10, 10},
                        {80, 80},
                        {0, 30},
                        {-5, 30},
                        {200, 30},
                        {std::numeric_limits<float>::quiet_NaN(), 30},
                        {std::numeric_limits<float>::infinity(), 30}};
  for (const Case& c : cases) {
    MeritkoScena s(c.ulozena);
    EXPECT_FLOAT_EQ(s.meritko->velikost.hodnota, c.hodnota) << c.ulozena;
    s.meritko->Posun({0, 0, 0});
    EXPECT_TRUE(std::isfinite(s.Rig().LocalScale().x));
    EXPECT_NEAR(s.Rig().LocalScale().x, c.hodnota, 1e-3f) << c.ulozena;
  }
  MeritkoScena s;
  s.meritko->Posun({0, 0, 0});
  // Values handed in at run time are checked too, not just stored ones: none of these may reach
  // the rig.
  for (float spatna : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    s.meritko->NastavScale(spatna);
    EXPECT_FLOAT_EQ(s.meritko->PosledniScale(), 30) << spatna;
  }
}

TEST(AR_Meritko, TurnSliderTurnsAboutTheReferenceAndKeepsTheAngleInAFullCircle) {
  MeritkoScena s;
  // Without the automatic turn, positioning adds no angle of its own, so the slider's 90 is the
  // rig's whole turn.
  s.meritko->rotace.automaticky = false;
  s.meritko->Posun({1, 0, 1});
  const eng::Vec3 naReferenci = s.ZivyRig()->WorldToSessionPoint(s.reference->GetTransform().Position());
  s.otoceni->SetValue(90);
  EXPECT_FLOAT_EQ(s.meritko->PosledniRotace(), 90);
  EXPECT_NEAR((s.Svet(naReferenci) - s.reference->GetTransform().Position()).Magnitude(), 0, 1e-3f)
      << "turned about it";
  EXPECT_NEAR(s.Rig().EulerAngles().y, 90, 0.01f);
  // A full circle is taken out, so 370 becomes 10. The slider cannot show 370 and stops at 360;
  // had that move been acted on, the angle would no longer be 10.
  s.meritko->NastavRotaci(370);
  EXPECT_NEAR(s.meritko->PosledniRotace(), 10, 1e-3f);
  EXPECT_NEAR(s.Rig().EulerAngles().y, 10, 0.01f);
  EXPECT_FLOAT_EQ(s.otoceni->Value(), 360) << "the slider moved (to its end) without acting";
  EXPECT_NEAR(s.meritko->PosledniRotace(), 10, 1e-3f);
}

TEST(AR_Meritko, AutomaticTurnNeverGivesNaNEvenLookingStraightDownOrAlongTheReference) {
  struct Case {
    const char* jak;
    eng::Quat kamera;
    float yawReference;
  };
  // Looking straight down leaves no horizontal direction to measure, and looking along the
  // reference can push a cosine past 1; both are places where a turn angle could become NaN.
  const Case cases[] = {
      {"straight down", eng::Quat::LookRotation({0, -1, 0}), 0},
      {"nearly straight down", eng::Quat::LookRotation({0, -1, 1e-7f}), 0},
      // Facing the reference's way at 45 degrees down: the cosine rounds to just above 1.
      {"along the reference, tilted", eng::Quat::Euler(45, 0.1f, 0), 0.1f},
      {"along the reference, tilted more", eng::Quat::Euler(60, 0.2f, 0), 0.2f},
      {"against the reference", eng::Quat::LookRotation({0, 0, -1}), 0},
      {"sideways", eng::Quat::LookRotation({1, -0.2f, 0}), 0},
  };
  for (const Case& c : cases) {
    MeritkoScena s;
    // Turned before Posun, which works out the automatic turn from the camera and the reference.
    s.reference->GetTransform().SetRotation(eng::Quat::Euler(0, c.yawReference, 0));
    s.platform().SetDevicePose({{0, 1, 0}, c.kamera});
    s.tw.Step();
    s.meritko->Posun({0.3f, 0, 0.2f});
    const eng::Vec3 p = s.Rig().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.jak;
    EXPECT_TRUE(std::isfinite(s.meritko->PosledniRotace())) << c.jak;
  }
}

TEST(AR_Meritko, TurnAngleClampsItsCosine) {
  // Parallel directions whose cosine rounds to 1 + 1.2e-7 in float (yaw 0.1, pitch 45).
  const eng::Vec3 kamera = eng::Quat::Euler(45, 0.1f, 0) * eng::Vec3::Forward();
  const eng::Vec3 reference = eng::Quat::Euler(0, 0.1f, 0) * eng::Vec3::Forward();
  // The arc cosine of a value above 1 is NaN, so without the clamp the finite check below would
  // fail.
  const float uhel = AR_Meritko::UhelOtoceni(kamera, reference);
  EXPECT_TRUE(std::isfinite(uhel));
  EXPECT_NEAR(uhel, 0, 0.05f);
  // The sign gives the direction of the turn: a camera facing +X with the reference along +Z
  // yields -90, and one facing -X yields +90, whatever its downward tilt.
  EXPECT_NEAR(AR_Meritko::UhelOtoceni({1, 0, 0}, {0, 0, 1}), -90, 1e-3f);
  EXPECT_NEAR(AR_Meritko::UhelOtoceni({-1, -3, 0}, {0, 0, 1}), 90, 1e-3f);
  EXPECT_EQ(AR_Meritko::UhelOtoceni({0, -1, 0}, {0, 0, 1}), 0) << "straight down: no turn";
}

TEST(AR_Meritko, ARememberedTapPositionsAReloadedSceneAtOnceUntilReset) {
  MeritkoScena s;
  // With pointing switched off, aiming at the table is not enough, and the prompt stays up until a
  // tap.
  s.meritko->aktivace.ukazanim = false;
  ASSERT_TRUE(s.NajdiStul());
  s.platform().SetDevicePose({kStul + eng::Vec3{0, 0.3f, -0.3f}, eng::Quat::LookRotation(eng::Vec3{0, -0.3f, 0.3f})});
  s.tw.Step(5);
  EXPECT_FALSE(s.meritko->Posunuto());
  EXPECT_TRUE(s.vyzva->ActiveSelf()) << "the prompt shows while tracking";
  s.Tukni(s.StredStolu());
  ASSERT_TRUE(s.meritko->Posunuto());
  EXPECT_TRUE(AR_Meritko::predchoziDotykUdelan);
  EXPECT_EQ(s.Vibrace(), 1);

  // Another content scale in the same run (as after a reload): positioned with no tap.
  eng::SceneObject& o = s.tw.Create("Meritko 2");
  // The component goes onto an active object, so its options are set only after it has been added,
  // and Init is then called by hand.
  AR_Meritko& druhy = o.AddComponent<AR_Meritko>();
  druhy.aktivace.ukazanim = false;
  druhy.Init();
  s.tw.Step(2);
  EXPECT_TRUE(druhy.Posunuto());
  EXPECT_EQ(s.Vibrace(), 1) << "no vibration for a remembered tap";
  druhy.ProvedResetPredchoziDotyk(false);
  // The flag is static, so this also leaves no remembered tap behind for a later scene in the same
  // process.
  EXPECT_FALSE(AR_Meritko::predchoziDotykUdelan);
  EXPECT_TRUE(s.tw.log.Contains("AR Meritko: Resetuji pozici dotyku"));
}

}  // namespace
}  // namespace tabletop::test
