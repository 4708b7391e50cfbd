// The pinned (cruise) throttle: the pin toggle's stored value, snapping near the centre and
// holding any other release.
#include "AutoScena.h"
#include "game/Ovladani.h"
#include "gui/GUIToggleNastaveni.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"

namespace tabletop::test {
namespace {

using eng::test::TestWorld;

struct PinScena {
  TestWorld t;
  eng::Slider* dopredu = nullptr;
  GUIToggleNastaveni* pin = nullptr;
  Ovladani* ovladani = nullptr;
  AutoManager* car = nullptr;

  explicit PinScena(bool zapnuto) {
    // Stored choice 1 selects the slider set. It has to be written before Ovladani is created
    // below, because the choice is read when the component starts.
    eng::Prefs(t.world).SetInt("Ovladani", 1);
    pin = &t.Create("Pin").AddComponent<GUIToggleNastaveni>();
    pin->klic = "ovladaniPin";
    pin->NastavStav(zapnuto);
    dopredu = &t.Create("Dopredu").AddComponent<eng::Slider>();
    dopredu->SetMinValue(-1);
    dopredu->SetMaxValue(1);
    // The batch lasts until the constructor returns, so Ovladani has its slider and its toggle
    // before its Awake runs.
    eng::World::Batch batch(t.world);
    ovladani = &t.Create("Ovladani").AddComponent<Ovladani>();
    ovladani->dopredu = dopredu;
    ovladani->togglePin = pin;
  }
  // One whole drag: the grab first stops a glide still running, so it cannot move the new value,
  // and the release then decides between snapping, holding and gliding back.
  void Pust(float hodnota) {
    ovladani->NastavVertikalni();
    dopredu->SetValue(hodnota);
    ovladani->VraceniVertikalni();
  }
};

TEST(OvladaniPin, FirstFrameReadsThePinAndAChangeIsPickedUpOnRequest) {
  PinScena s{true};
  EXPECT_FALSE(s.ovladani->TogglePinCache());
  s.t.Step(1, kDt);
  EXPECT_TRUE(s.ovladani->TogglePinCache());
  s.pin->NastavStav(false);
  EXPECT_TRUE(s.ovladani->TogglePinCache()) << "cached until the toggle's change asks again";
  s.ovladani->NastavTogglePinCache();
  EXPECT_FALSE(s.ovladani->TogglePinCache());
}

TEST(OvladaniPin, PinnedThrottleSnapsNearTheCentreAndOtherwiseStays) {
  struct Case {
    float pusteno, potom;
  };
  // The limit is 0.2 and is itself held: -0.19 goes to 0, while -0.2 stays. The same limit works
  // in both directions.
  const Case cases[] = {{0.15f, 0}, {-0.19f, 0}, {0.5f, 0.5f}, {-0.2f, -0.2f}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pusteno);
    PinScena s{true};
    s.car = &NoveAuto(s.t);
    s.t.Step(1, kDt);
    s.Pust(c.pusteno);
    s.t.Step(30, kDt);
    EXPECT_FLOAT_EQ(s.dopredu->Value(), c.potom);
    EXPECT_FLOAT_EQ(s.car->Vertikal(), c.potom) << "the car keeps the pinned throttle";
  }
}

TEST(OvladaniPin, UnpinnedThrottleGlidesBackAndAGrabStopsThePinnedNothing) {
  PinScena s{false};
  s.t.Step(1, kDt);
  s.Pust(0.5f);
  s.t.Step(10, 1.0f / 60);
  EXPECT_FLOAT_EQ(s.dopredu->Value(), 0);

  // Pinned: grabbing the slider while a glide from before the pin runs leaves it running.
  s.Pust(-1);
  // Two of the roughly ten frames of a glide from -1 are done here, so the pin is switched on with
  // the slider still on its way to 0.
  s.t.Step(2, 1.0f / 60);
  s.pin->NastavStav(true);
  s.ovladani->NastavTogglePinCache();
  s.ovladani->NastavVertikalni();
  s.t.Step(10, 1.0f / 60);
  EXPECT_FLOAT_EQ(s.dopredu->Value(), 0);
}

}  // namespace
}  // namespace tabletop::test
