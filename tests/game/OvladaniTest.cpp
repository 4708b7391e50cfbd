// The driving input: control sets, buttons and sliders into the live car, slider glide and
// the pin, the freeze while tracking is lost, camera views, reset, destroy.
#include <cmath>

#include "AutoScena.h"
#include "game/EnemakNicitel.h"
#include "game/Ovladani.h"
#include "gui/PanelManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace tabletop::test {
namespace {

using eng::test::TestWorld;

// Base scene for the input tests: both control sets as separate objects, the two sliders under the
// slider set, and no car. A test adds a car itself, so it can also check what happens without one.
// The raw pointers refer to objects of the world in t and are valid only until that world destroys
// them.
struct OvladaniScena {
  TestWorld t;
  eng::SceneObject* sadaSlider = nullptr;
  eng::SceneObject* sadaTlacitka = nullptr;
  eng::Slider* strany = nullptr;
  eng::Slider* dopredu = nullptr;
  Ovladani* ovladani = nullptr;

  // The default -1 writes no preference at all, which is a different case from a stored 0
  // (buttons). The preference must be written before Ovladani exists, since its start shows the
  // matching set.
  explicit OvladaniScena(int ulozenyTyp = -1) {
    if (ulozenyTyp >= 0) eng::Prefs(t.world).SetInt("Ovladani", ulozenyTyp);
    sadaSlider = &t.Create("OvladaniSlider");
    sadaTlacitka = &t.Create("OvladaniTlacitka");
    strany = &Posuvnik(*sadaSlider, "Strany");
    dopredu = &Posuvnik(*sadaSlider, "Dopredu");
    eng::World::Batch batch(t.world);  // the settings are in place before Awake, as in a scene
    eng::SceneObject& o = t.Create("Ovladani");
    ovladani = &o.AddComponent<Ovladani>();
    ovladani->ovladaniSlider = sadaSlider;
    ovladani->ovladaniTlacitka = sadaTlacitka;
    ovladani->strany = strany;
    ovladani->dopredu = dopredu;
  }
  // Both sliders run from -1 to 1 and rest at 0, the same scale as the car's inputs, so a slider
  // at 0.7 is expected to arrive as Vertikal 0.7 with no conversion.
  eng::Slider& Posuvnik(eng::SceneObject& parent, const char* jmeno) {
    eng::Slider& s = t.Create(jmeno, &parent).AddComponent<eng::Slider>();
    s.SetMinValue(-1);
    s.SetMaxValue(1);
    s.SetValue(0);
    return s;
  }
};

TEST(OvladaniSady, StoredChoiceShowsItsSetAndNothingStoredShowsNone) {
  struct Case {
    int stored;  // -1: nothing stored
    bool slider, tlacitka;
  };
  // Only 0 and 1 name a set. An unknown number such as 7 must behave like nothing stored and leave
  // both sets hidden, not fall back to one of them.
  const Case cases[] = {{-1, false, false}, {0, false, true}, {1, true, false}, {7, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    OvladaniScena s{c.stored};
    EXPECT_EQ(s.sadaSlider->ActiveSelf(), c.slider);
    EXPECT_EQ(s.sadaTlacitka->ActiveSelf(), c.tlacitka);
  }
  // This scene starts with neither set shown, so what is visible afterwards comes from
  // NastavOvladani alone. The call must both switch the sets and store the choice.
  OvladaniScena s;
  s.ovladani->NastavOvladani(1);
  EXPECT_TRUE(s.sadaSlider->ActiveSelf());
  EXPECT_FALSE(s.sadaTlacitka->ActiveSelf());
  EXPECT_EQ(eng::Prefs(s.t.world).GetInt("Ovladani", -1), 1);
  s.ovladani->NastavOvladani(0);
  EXPECT_FALSE(s.sadaSlider->ActiveSelf());
  EXPECT_TRUE(s.sadaTlacitka->ActiveSelf());
  EXPECT_EQ(eng::Prefs(s.t.world).GetInt("Ovladani", -1), 0);
}

TEST(OvladaniTlacitka, EachHandlerWritesItsInputAndNothingHappensWithoutACar) {
  OvladaniScena s{0};
  // Without a car every handler is a no-op (and must not crash).
  s.ovladani->PlynZmackni();
  s.ovladani->BrzdaZmackni();
  // The car comes only after the two presses above. The first row below expects the brake off, so
  // a press made while there was no car must not be remembered and handed to a later one.
  AutoManager& car = NoveAuto(s.t);
  struct Case {
    void (Ovladani::*handler)();
    float vertikal, horizontal;
    bool brzda;
  };
  // The rows run in this order on one car, and each checks all three inputs, so they depend on
  // each other. Reverse replaces full throttle directly, 1 to -1, without a release between them,
  // but PlynPust has to come before the steering rows, which expect the throttle at 0. In the same
  // way StranaPust clears the steering before the brake rows.
  const Case cases[] = {
      {&Ovladani::PlynZmackni, 1, 0, false},    {&Ovladani::DozaduZmackni, -1, 0, false},
      {&Ovladani::PlynPust, 0, 0, false},       {&Ovladani::DolevaZmackni, 0, -1, false},
      {&Ovladani::DopravaZmackni, 0, 1, false}, {&Ovladani::StranaPust, 0, 0, false},
      {&Ovladani::BrzdaZmackni, 0, 0, true},    {&Ovladani::BrzdaPust, 0, 0, false},
  };
  for (const Case& c : cases) {
    (s.ovladani->*c.handler)();
    s.t.Step(1, kDt);  // the buttons' values stay until their release handler
    EXPECT_FLOAT_EQ(car.Vertikal(), c.vertikal);
    EXPECT_FLOAT_EQ(car.Horizontal(), c.horizontal);
    EXPECT_EQ(car.Brzda(), c.brzda);
  }
}

TEST(OvladaniSlidery, SliderSetFeedsTheCarEveryFrameButTheButtonSetDoesNot) {
  OvladaniScena s{1};
  AutoManager& car = NoveAuto(s.t);
  s.dopredu->SetValue(0.7f);
  s.strany->SetValue(-0.3f);
  s.t.Step(1, kDt);
  EXPECT_FLOAT_EQ(car.Vertikal(), 0.7f);
  EXPECT_FLOAT_EQ(car.Horizontal(), -0.3f);

  // Changing the set does not zero the car's input. The slider then moves to -1, yet the car keeps
  // the last value it was given, 0.7, because the sliders are no longer read while the button set
  // is chosen.
  s.ovladani->NastavOvladani(0);
  s.dopredu->SetValue(-1);
  s.t.Step(1, kDt);
  EXPECT_FLOAT_EQ(car.Vertikal(), 0.7f);
}

TEST(OvladaniSlidery, ReleasedSteeringGlidesToCentreInASixthOfASecondAndAGrabStopsIt) {
  OvladaniScena s{1};
  s.strany->SetValue(1);
  s.ovladani->VraceniHorizontalni();
  // A full glide from 1 lasts 1/6 s, which is ten frames of 1/60 s. After eight frames (0.133 s)
  // the slider must still be above 0, and two more bring it exactly to 0, without overshooting.
  s.t.Step(8, 1.0f / 60);
  EXPECT_GT(s.strany->Value(), 0);
  s.t.Step(2, 1.0f / 60);
  EXPECT_FLOAT_EQ(s.strany->Value(), 0);

  s.strany->SetValue(-1);
  s.ovladani->VraceniHorizontalni();
  // Three frames are 0.05 s, under a third of the glide, so the slider is surely between -1 and 0
  // when it is grabbed.
  s.t.Step(3, 1.0f / 60);
  const float naCeste = s.strany->Value();
  EXPECT_LT(naCeste, 0);
  EXPECT_GT(naCeste, -1);
  s.ovladani->NastavHorizontalni();  // grabbed again
  // Half a second is three times the length of a whole glide. If the grab had only paused it, the
  // value would have reached 0 by now.
  s.t.Step(30, 1.0f / 60);
  EXPECT_FLOAT_EQ(s.strany->Value(), naCeste);

  // The unpinned throttle glides the same way, from reverse too.
  s.dopredu->SetValue(-1);
  s.ovladani->VraceniVertikalni();
  s.t.Step(10, 1.0f / 60);
  EXPECT_FLOAT_EQ(s.dopredu->Value(), 0);
}

TEST(OvladaniZamrznuti, CarHangsFrozenWhileTrackingIsLostAndWithoutAnARController) {
  {
    // With the button set, the throttle pressed further down stays at 1 from frame to frame. The
    // slider set would overwrite it each frame with the resting slider's 0.
    OvladaniScena s{0};
    Podlaha(s.t);
    AR_Nastaveni& ar = ARKontroler(s.t, false);
    AutoManager& car = NoveAuto(s.t, {0, 0.3f, 0});
    s.t.Step(1, kDt);  // frozen from the first frame's Update on
    // The reference is taken after the first step, so a small drop before the freeze would not
    // count as movement later. The check against 0.29 then shows that this drop, from a start at
    // 0.3, was under 1 cm.
    const eng::Vec3 zavesene = car.GetTransform().Position();
    s.t.Step(50, kDt);
    EXPECT_TRUE(car.komponenty.rigidBody->IsKinematic());
    EXPECT_LT(eng::Vec3::Distance(car.GetTransform().Position(), zavesene), 1e-5) << "hangs in place";
    EXPECT_GT(zavesene.y, 0.29f);
    ar.Trackuji(true);
    s.t.Step(50, kDt);
    EXPECT_FALSE(car.komponenty.rigidBody->IsKinematic());
    EXPECT_LT(car.GetTransform().Position().y, 0.05f) << "fell onto the floor";
    s.ovladani->PlynZmackni();
    const float z = car.GetTransform().Position().z;
    s.t.Step(50, kDt);
    EXPECT_GT(car.GetTransform().Position().z, z + 0.3f) << "drives again";
    // The throttle is still pressed and the car is moving, so this also checks that the freeze
    // stops a driving car and not only a resting one. Again one step passes before the reference
    // position is taken.
    ar.Trackuji(false);
    s.t.Step(1, kDt);
    const eng::Vec3 p = car.GetTransform().Position();
    s.t.Step(20, kDt);
    EXPECT_LT(eng::Vec3::Distance(car.GetTransform().Position(), p), 1e-5);
  }
  {
    // No AR controller is created in this scene, and that has to count as lost tracking. Tests
    // that need a moving car therefore create one with tracking switched on.
    OvladaniScena s{0};
    AutoManager& car = NoveAuto(s.t, {0, 0.3f, 0});
    s.t.Step(5, kDt);
    EXPECT_TRUE(car.komponenty.rigidBody->IsKinematic());
  }
}

// ---- views, reset, destroy ------------------------------------------------------------

TEST(OvladaniPohledy, EachViewSwitchesTheTaggedCamerasAndMissingOnesAreSkipped) {
  OvladaniScena s;
  AutoManager& car = NoveAuto(s.t);
  // The cameras are looked up by tag once the car is there, and both start disabled. The asserts
  // stop the test here, because the lines below dereference the results.
  eng::SceneObject* ridicObj = s.t.world.FindWithTag("KameraRidic");
  eng::SceneObject* zadniObj = s.t.world.FindWithTag("KameraZadni");
  ASSERT_NE(ridicObj, nullptr);
  ASSERT_NE(zadniObj, nullptr);
  eng::Camera* ridic = ridicObj->GetComponent<eng::Camera>();
  eng::Camera* zadni = zadniObj->GetComponent<eng::Camera>();
  EXPECT_FALSE(ridic->Enabled());
  EXPECT_FALSE(zadni->Enabled());
  s.ovladani->PohledRidice();
  EXPECT_TRUE(ridic->Enabled());
  EXPECT_FALSE(zadni->Enabled());
  s.ovladani->PohledZadni();
  EXPECT_FALSE(ridic->Enabled());
  EXPECT_TRUE(zadni->Enabled());
  s.ovladani->PohledAR();
  EXPECT_FALSE(ridic->Enabled());
  EXPECT_FALSE(zadni->Enabled());

  // The last call was PohledAR, so the rear camera is off at this point and can only be on again
  // through the call below. The step between them lets the destruction take effect, so the driver
  // camera's tag finds nothing by then.
  s.t.world.Destroy(ridicObj);
  s.t.Step(1, kDt);
  s.ovladani->PohledZadni();
  EXPECT_TRUE(zadni->Enabled());
  (void)car;
}

TEST(OvladaniPohledy, EveryViewEndsOnTheMainPanel) {
  void (Ovladani::*pohledy[])() = {&Ovladani::PohledRidice, &Ovladani::PohledZadni, &Ovladani::PohledAR};
  // Each view gets a new scene that starts on the intro panel. In a shared scene the second view
  // would already begin on the main panel and the check would prove nothing.
  for (auto pohled : pohledy) {
    OvladaniScena s;
    eng::SceneObject& uvod = s.t.Create("Uvod");
    eng::SceneObject& hlavni = s.t.Create("Hlavni Panel");
    PanelManager& pm = s.t.Create("PanelManager").AddComponent<PanelManager>();
    for (eng::SceneObject* o : {&uvod, &hlavni}) {
      // The entry gets only its object and no name. JmenoPanelu is nevertheless expected to return
      // the object's name, so the main panel has to be called exactly "Hlavni Panel" here.
      PanelManager::Panely p;
      p.panel = o;
      pm.panely.push_back(p);
    }
    pm.prvniPanel = &uvod;
    // Two steps let the manager open prvniPanel. The asserts after it make sure that the view
    // really starts from "Uvod".
    s.t.Step(2, kDt);
    ASSERT_NE(pm.SoucasnyPanel(), nullptr);
    ASSERT_EQ(pm.SoucasnyPanel()->JmenoPanelu(), "Uvod");
    (s.ovladani->*pohled)();
    s.t.Step(1, kDt);
    ASSERT_NE(pm.SoucasnyPanel(), nullptr);
    EXPECT_EQ(pm.SoucasnyPanel()->JmenoPanelu(), "Hlavni Panel");
    EXPECT_TRUE(hlavni.ActiveSelf());
    EXPECT_FALSE(uvod.ActiveSelf());
  }
}

// Scene for the reset tests: tracking is on, so the car is not frozen, and the AR controller has
// its own camera to aim with. The car starts at x = 2, z = 2, well away from the points the tests
// aim at, so a reset that did nothing cannot pass. The 20 steps let it settle on the floor first.
struct ResetScena : OvladaniScena {
  eng::Camera* kamera = nullptr;
  AutoManager* car = nullptr;
  ResetScena() {
    Podlaha(t);
    AR_Nastaveni& ar = ARKontroler(t, true);
    eng::SceneObject& k = t.Create("ARKamera");
    kamera = &k.AddComponent<eng::Camera>();
    ar.ARKamera(kamera);
    car = &NoveAuto(t, {2, 0.01f, 2});
    t.Step(20, kDt);
  }
  // The position has to be set before LookAt, since the direction is worked out from where the
  // camera stands at that moment.
  void Miri(eng::Vec3 z, eng::Vec3 na) {
    kamera->GetTransform().SetPosition(z);
    kamera->GetTransform().LookAt(na);
  }
};

TEST(OvladaniReset, CarStandsOnTheAimedPointWithItsBackToTheCamera) {
  ResetScena s;
  // The car gets a sideways speed so that the velocity check below means something: a reset must
  // clear the motion as well as move the car.
  s.car->komponenty.rigidBody->SetVelocity({1, 0, 1});
  s.Miri({0, 0.5f, -1}, {0.5f, 0, 0});
  s.ovladani->ResetAuto();
  // Read directly after the call, with no step between, so gravity has not acted yet. The view
  // meets the floor at (0.5, 0, 0) and the car is set 0.1 above that point, to drop the rest of
  // the way.
  const eng::Vec3 p = s.car->GetTransform().Position();
  EXPECT_NEAR(p.x, 0.5f, 1e-3);
  EXPECT_NEAR(p.y, 0.1f, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
  EXPECT_LT(s.car->komponenty.rigidBody->Velocity().Magnitude(), 1e-4);
  // Facing away: its forward points from the camera's foot point through the car.
  const eng::Vec3 odKamery = eng::Vec3{0.5f, 0, 1}.Normalized();
  // The camera's foot point is (0, 0, -1), and from there to the car at (0.5, 0, 0) the direction
  // is (0.5, 0, 1). A dot product above 0.999 allows less than 3 degrees of error.
  EXPECT_GT(eng::Vec3::Dot(s.car->GetTransform().Forward(), odKamery), 0.999f);
  EXPECT_GT(s.car->GetTransform().Up().y, 0.999f);
}

TEST(OvladaniReset, KeepsTryingUntilTheViewHitsAndLooksThroughTheCarItself) {
  ResetScena s;
  s.Miri({0, 0.5f, 0}, {0, 1.5f, 1});  // at the sky
  s.ovladani->ResetAuto();
  s.t.Step(10, kDt);
  EXPECT_NEAR(s.car->GetTransform().Position().x, 2, 0.01f) << "nothing hit yet";
  // Now straight down through the car to the floor under it.
  const eng::Vec3 car = s.car->GetTransform().Position();
  // The camera stands half a metre above the car. The 1 cm shift in z keeps the view just off
  // vertical, so it still has a heading. ResetAuto is not called again: the request made while
  // looking at the sky is still waiting and has to succeed within one step.
  s.Miri(car + eng::Vec3{0, 0.5f, -0.01f}, car);
  s.t.Step(1, kDt);
  EXPECT_NEAR(s.car->GetTransform().Position().y, 0.1f, 1e-3) << "landed on the floor, not on its own roof";
}

TEST(OvladaniReset, WithoutAnARCameraTheMainCameraAims) {
  OvladaniScena s;
  Podlaha(s.t);
  eng::SceneObject& k = s.t.Create("Kamera");
  k.SetTag("MainCamera");
  k.AddComponent<eng::Camera>();
  k.GetTransform().SetPosition({1, 0.5f, 0});
  k.GetTransform().LookAt({1, 0, 0.5f});
  // There is no AR controller here, so this car is frozen, and the reset has to move it all the
  // same. The view drops 0.5 over a distance of 0.5 in z, so it meets the floor at (1, 0, 0.5),
  // and away from the camera is straight along z.
  AutoManager& car = NoveAuto(s.t, {-1, 0.01f, -1});
  s.t.Step(5, kDt);
  s.ovladani->ResetAuto();
  EXPECT_NEAR(car.GetTransform().Position().x, 1, 1e-3);
  EXPECT_NEAR(car.GetTransform().Position().z, 0.5f, 1e-3);
  EXPECT_GT(car.GetTransform().Forward().z, 0.999f) << "its back to the camera";
}

TEST(OvladaniReset, EndsWhenThereIsNoCar) {
  ResetScena s;
  s.ovladani->ZnicAuto();
  s.t.Step(1, kDt);
  EXPECT_EQ(s.t.world.FindWithTag("Player"), nullptr);
  EXPECT_EQ(AutoManager::instance.Get(), nullptr);
  // The view misses the floor, so a reset that first looked for a hit would go on trying. The
  // message must come anyway, because without a car there is nothing to wait for.
  s.Miri({0, 0.5f, 0}, {0, 1.5f, 1});
  s.ovladani->ResetAuto();
  EXPECT_TRUE(s.t.log.Contains("Ovladani: Reset | neni auto"));
}

TEST(OvladaniReset, TheTemplateCarLyingOnItsRoofIsPutBackInFrontOfTheCamera) {
  ResetScena s;
  s.Miri({0, 0.5f, -1}, {0.5f, 0, 0});
  s.car->GetTransform().SetPositionAndRotation({2, 0.1f, 2}, eng::Quat::Euler(180, 0, 0));
  // The first 50 steps show that the car stays on its roof, so it is not physics that rights it.
  // The next 75 take it past the watch's limit, with some steps left for it to drop and settle,
  // hence the looser 5 cm tolerance.
  s.t.Step(50, kDt);
  ASSERT_LT(s.car->GetTransform().Up().y, -0.9f) << "lies on its roof";
  s.t.Step(75, kDt);  // the overturn watch fires after 2 s and asks for a reset
  EXPECT_GT(s.car->GetTransform().Up().y, 0.99f);
  EXPECT_NEAR(s.car->GetTransform().Position().x, 0.5f, 0.05f);
  EXPECT_NEAR(s.car->GetTransform().Position().z, 0, 0.05f);

  // Frozen (tracking lost) at full throttle: standing still then is no reason to reset.
  AR_Nastaveni::instance->Trackuji(false);
  s.car->Vertikal(1);
  // The aim moves to x = -0.5 while the car stands near 0.5. A reset, if one came, would carry the
  // car across to the negative side, so x above 0.3 proves that none did.
  s.Miri({0, 0.5f, -1}, {-0.5f, 0, 0});
  s.t.Step(200, kDt);
  EXPECT_GT(s.car->GetTransform().Position().x, 0.3f);
}

// The placed floor as the sandbox builds it: a 1.0 x 0.6 m board tagged "Podlaha" whose top
// is at y = 0, with a 3 cm rim along its edge, standing in the air (the table under it is AR).
struct DeskaScena : ResetScena {
  eng::SceneObject* deska = nullptr;
  // The box is 0.015 thick and its centre is 0.0075 below the object's origin, so the board's top
  // lies exactly at the origin, at world height 0.5. The car is moved over from the base scene's
  // spot, put 2 cm above the board and given 30 steps to settle.
  DeskaScena() {
    deska = &t.Create("Deska");
    deska->SetTag("Podlaha");
    eng::BoxCollider& box = deska->AddComponent<eng::BoxCollider>();
    box.SetSize({1.0f, 0.015f, 0.6f});
    box.SetCenter({0, -0.0075f, 0});
    deska->GetTransform().SetPosition({0, 0.5f, 0});
    // The rim pieces are children of the board, so their positions are local to it. Each is 0.03
    // high with its centre at 0.015, so it stands on the top surface and reaches world height
    // 0.53.
    auto okraj = [&](eng::Vec3 stred, eng::Vec3 velikost) {
      eng::SceneObject& o = t.Create("Okraj", deska);
      o.GetTransform().SetLocalPosition(stred);
      o.AddComponent<eng::BoxCollider>().SetSize(velikost);
    };
    // Centre 0.29 and depth 0.02 put this piece between z = 0.28 and 0.30, flush with the edge of
    // the 0.6 board. The side pieces are 0.56 long so that they fit between the two long ones.
    okraj({0, 0.015f, 0.29f}, {1.0f, 0.03f, 0.02f});
    okraj({0, 0.015f, -0.29f}, {1.0f, 0.03f, 0.02f});
    okraj({-0.49f, 0.015f, 0}, {0.02f, 0.03f, 0.56f});
    okraj({0.49f, 0.015f, 0}, {0.02f, 0.03f, 0.56f});
    car->GetTransform().SetPosition({0, 0.52f, 0});
    t.Step(30, kDt);
  }
  // The car's footprint lies inside the rim, its wheels on the board: the centre at least
  // half the car's length (6 cm) from the rim's inner face.
  void StojiNaDesce(const char* jak) {
    const eng::Vec3 p = car->GetTransform().Position();
    // The inner faces are at 0.48 in x and 0.28 in z, so the car's centre has to stay within 0.42
    // and 0.22.
    EXPECT_LT(std::fabs(p.x), 0.48f - 0.06f) << jak;
    EXPECT_LT(std::fabs(p.z), 0.28f - 0.06f) << jak;
    EXPECT_NEAR(p.y, 0.5f, 0.06f) << jak << ": on the board";
    EXPECT_GT(car->GetTransform().Up().y, 0.95f) << jak;
  }
};

TEST(OvladaniReset, OnThePlacedFloorTheCarLandsInsideTheRimFacingAwayFromTheCamera) {
  struct Case {
    const char* name;
    eng::Vec3 kamera, cil;
  };
  // Only the first aim is a spot where the car could stand. The right rim is at x = 0.49, beyond
  // the 0.42 limit for the car's centre, and the last point lies outside the board altogether,
  // whose corner is at (0.5, 0.3). In those cases the reset has to bring the car inward.
  const Case cases[] = {
      {"aimed at the middle", {0, 1.2f, -1}, {0.1f, 0.5f, 0}},
      {"aimed at the right rim", {0, 1.2f, -1}, {0.49f, 0.53f, 0.1f}},
      {"aimed at the far rim from low", {0.2f, 0.7f, -0.8f}, {0.2f, 0.53f, 0.29f}},
      {"aimed past the floor's corner", {0, 1.2f, -1}, {0.8f, 0.5f, 0.6f}},
  };
  for (const Case& c : cases) {
    DeskaScena s;
    s.Miri(c.kamera, c.cil);
    s.ovladani->ResetAuto();
    const eng::Vec3 p = s.car->GetTransform().Position();
    // The direction is taken from where the car ended up and not from the aimed point, since the
    // car may have been moved inward and has to face away from the camera at its final place.
    const eng::Vec3 odKamery = eng::Vec3{p.x - c.kamera.x, 0, p.z - c.kamera.z}.Normalized();
    EXPECT_GT(eng::Vec3::Dot(s.car->GetTransform().Forward(), odKamery), 0.999f)
        << c.name << ": its back to the camera";
    s.t.Step(90, kDt);
    s.StojiNaDesce(c.name);
  }
}

TEST(OvladaniReset, ACarThatFallsOffTheFloorIsPutBackOnItAndThePlayerIsTold) {
  DeskaScena s;
  s.Miri({0, 1.2f, -1}, {-0.2f, 0.5f, 0});
  // Over the right rim and down.
  s.car->GetTransform().SetPosition({0.7f, 0.52f, 0});
  // Four steps are enough to see the car drop but too few for the watch, which waits until the car
  // is below the floor by its own height. This keeps a hop or a tilt over the rim from causing a
  // reset.
  s.t.Step(4, kDt);
  EXPECT_LT(s.car->GetTransform().Position().y, 0.515f) << "falling";
  EXPECT_FALSE(s.t.log.Contains("Ovladani: Auto spadlo")) << "not yet below the floor by its own height";
  s.t.Step(30, kDt);
  EXPECT_TRUE(s.t.log.Contains("Ovladani: Auto spadlo"));
  EXPECT_NEAR(s.car->GetTransform().Position().x, -0.2f, 0.05f) << "where the camera looks";
  s.t.Step(60, kDt);
  s.StojiNaDesce("after the fall");

  // Looking up at the ceiling, a fall still ends on the board (its centre).
  s.Miri({0, 1.2f, -1}, {0, 2, 0});
  // This spot is beyond the board's edge at z = 0.3 and already 0.3 below its top, so the watch
  // can act without a long fall. With the view turned upward there is no aimed point, and the
  // board's centre is used.
  s.car->GetTransform().SetPosition({0, 0.2f, 0.9f});
  s.t.Step(60, kDt);
  s.StojiNaDesce("looking away");
  EXPECT_NEAR(s.car->GetTransform().Position().x, 0, 0.05f);

  // Frozen while tracking is lost: hanging below the floor is left alone until tracking returns.
  AR_Nastaveni::instance->Trackuji(false);
  // The car is still standing on the board during these two steps, so the freeze is in force
  // before it is moved. Moved first, it could be taken for a fall and put back.
  s.t.Step(2, kDt);
  s.car->GetTransform().SetPosition({0, 0.2f, 0.9f});
  s.t.Step(30, kDt);
  EXPECT_NEAR(s.car->GetTransform().Position().y, 0.2f, 1e-3);
  AR_Nastaveni::instance->Trackuji(true);
  s.t.Step(30, kDt);
  s.StojiNaDesce("tracking back");
}

TEST(OvladaniReset, ACarFlungOffByItsWreckIsNotPutBack) {
  DeskaScena s;
  s.Miri({0, 1.2f, -1}, {-0.2f, 0.5f, 0});
  // A chaser's wreck of this car is under way (its follow-up lives until the car goes).
  s.t.Create("EnemakNicitel_Obnova").AddComponent<EnemakNicitelObnova>().autoObjekt = &s.car->Owner();
  s.car->GetTransform().SetPosition({0.7f, 0.52f, 0});
  // As many steps as the 4 and 30 in the test above, after which the same fall from the same spot
  // had been noticed and undone. Here the wreck's follow-up object, tied to this car, has to hold
  // the watch back.
  s.t.Step(34, kDt);
  EXPECT_FALSE(s.t.log.Contains("Ovladani: Auto spadlo"));
  EXPECT_LT(s.car->GetTransform().Position().y, 0.45f) << "left to fall";
  EXPECT_GT(s.car->GetTransform().Position().x, 0.6f) << "not brought back to the camera's aim";
}

TEST(OvladaniAuto, ZnicAutoDestroysEveryPlayerObject) {
  OvladaniScena s;
  NoveAuto(s.t);
  // The second car makes sure that destruction goes by the "Player" tag. Destroying only the car
  // held in AutoManager::instance would leave the other one in the world.
  NoveAuto(s.t, {1, 0, 0});
  ASSERT_EQ(s.t.world.FindObjectsWithTag("Player").size(), 2u);
  s.ovladani->ZnicAuto();
  s.t.Step(1, kDt);
  EXPECT_TRUE(s.t.world.FindObjectsWithTag("Player").empty());
  EXPECT_EQ(AutoManager::instance.Get(), nullptr);
}

}  // namespace
}  // namespace tabletop::test
