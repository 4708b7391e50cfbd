// The car manager: input traces against the applied wheel commands, the turbo, the stuck and
// overturn watch, the suspension retune, and the car's parts that follow the simulation.
#include <cmath>

#include "AutoScena.h"
#include "input/OvladaniJoystick.h"
#include "input/OvladaniJoystickMys.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"

namespace tabletop::test {
namespace {

using eng::test::TestWorld;
using Zataceni = AutoManager::Kolo::TypZataceni;

TEST(AutoManagerVstup, SteeringRateLimitTakesTwoSecondsFromFullLeftToFullRight) {
  TestWorld t;
  AutoManager& car = NoveAuto(t);
  car.horizontalni.rychlost = 1;
  car.Horizontal(-1);
  t.Step(110, kDt);  // 2.2 s: reaches full left lock
  ASSERT_FLOAT_EQ(car.Vstup().x, -1);

  car.Horizontal(1);
  t.Step(50, kDt);  // 1 s: half way
  EXPECT_NEAR(car.Vstup().x, 0, 1e-4);
  t.Step(49, kDt);
  EXPECT_NEAR(car.Vstup().x, 0.98f, 1e-4);
  t.Step(1, kDt);  // 2 s: full right lock (within the float sum of the frame steps)
  EXPECT_NEAR(car.Vstup().x, 1, 1e-5);
  t.Step(1, kDt);
  EXPECT_EQ(car.Vstup().x, 1.0f) << "lands exactly on the target";
  // The throttle follows its own rate.
  car.vertikalni.rychlost = 4;
  car.Vertikal(1);
  t.Step(5, kDt);
  EXPECT_NEAR(car.Vstup().y, 0.4f, 1e-4);
}

// Curve shaping and the steering sign of each wheel kind.
TEST(AutoManagerVstup, CurvesShapeTheCommandsAndEachWheelKindSteersItsWay) {
  TestWorld t;
  AutoManager& car = NoveAuto(t);
  car.horizontalni.rychlost = 1000;
  car.vertikalni.rychlost = 1000;
  car.nastaveni.uhelZataceni = 30;
  car.motor.vykon = 2;
  car.horizontalni.nabeh = eng::Curve::Linear(-1, -0.5f, 1, 0.5f);
  car.vertikalni.nabeh = eng::Curve::Linear(-1, -0.25f, 1, 0.75f);
  car.kolo[0].zataceni = Zataceni::Zapnuto;
  car.kolo[1].zataceni = Zataceni::ZapnutoOpacne;
  car.kolo[2].zataceni = Zataceni::Vypnuto;
  Kolo(car, 2).steerAngle = 7;  // a wheel that is not steered keeps its angle
  car.kolo[0].motor = true;
  car.kolo[3].motor = false;
  Kolo(car, 3).motorTorque = 0.123f;

  struct Case {
    float horizontal, vertikal;
    float steer;  // for a Zapnuto wheel
    float torque;
  };
  const Case cases[] = {
      {1, 1, 15, 2 * 0.75f},
      {-1, -1, -15, 2 * -0.25f},
      {0.5f, 0, 0.5f * 30 * 0.5f, 2 * 0.25f},
      {0, 0, 0, 2 * 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << c.horizontal << ", " << c.vertikal);
    car.Horizontal(c.horizontal);
    car.Vertikal(c.vertikal);
    t.Step(1, kDt);
    EXPECT_NEAR(Kolo(car, 0).steerAngle, c.steer, 1e-4);
    EXPECT_NEAR(Kolo(car, 1).steerAngle, -c.steer, 1e-4);
    EXPECT_FLOAT_EQ(Kolo(car, 2).steerAngle, 7);
    EXPECT_NEAR(Kolo(car, 0).motorTorque, c.torque, 1e-4);
    EXPECT_NEAR(Kolo(car, 2).motorTorque, c.torque, 1e-4);  // a driven rear wheel
    EXPECT_FLOAT_EQ(Kolo(car, 3).motorTorque, 0.123f);      // not driven: left alone
  }
}

TEST(AutoManagerVstup, BrakeGoesToBrakedWheelsOnlyAndAnInactiveCarStillBrakes) {
  TestWorld t;
  AutoManager& car = NoveAuto(t);
  car.aktivace = AutoManager::TypAktivace::Neaktivni;
  car.nastaveni.brzda = 5;
  car.kolo[1].brzda = false;
  car.vertikalni.rychlost = 1000;
  car.Vertikal(1);
  car.Horizontal(1);
  car.Brzda(true);
  t.Step(3, kDt);
  EXPECT_FALSE(car.Aktivni());
  // The inactive car's targets are forced to 0 every frame.
  EXPECT_FLOAT_EQ(car.Vertikal(), 0);
  EXPECT_FLOAT_EQ(car.Vstup().y, 0);
  EXPECT_FLOAT_EQ(Kolo(car, 2).motorTorque, 0);
  EXPECT_FLOAT_EQ(Kolo(car, 0).steerAngle, 0);
  EXPECT_FLOAT_EQ(Kolo(car, 0).brakeTorque, 5);
  EXPECT_FLOAT_EQ(Kolo(car, 1).brakeTorque, 0);
  car.Brzda(false);
  t.Step(1, kDt);
  EXPECT_FLOAT_EQ(Kolo(car, 0).brakeTorque, 0);

  // Activated from outside, it takes its inputs.
  car.Aktivni(true);
  car.Vertikal(1);
  t.Step(1, kDt);
  EXPECT_FLOAT_EQ(car.Vstup().y, 1);
}

TEST(AutoManagerAktivace, InteractionModeWakesOnAKeyOrAStickBeyondHalfWay) {
  TestWorld t;
  eng::Input& input = t.world.Service<eng::Input>();
  AutoManager& car = NoveAuto(t);
  car.aktivace = AutoManager::TypAktivace::AktivniInterakci;
  const int pad = input.Source().AddDevice(eng::DeviceKind::Gamepad, "Pad");
  input.Source().GamepadStick(pad, eng::GamepadStick::Left, {0.5f, 0});
  t.Step(10, kDt);
  EXPECT_FALSE(car.Aktivni()) << "a half-way push (0.5 exactly) does not wake the car";
  input.Source().GamepadStick(pad, eng::GamepadStick::Left, {0.51f, 0});
  t.Step(1, kDt);
  EXPECT_TRUE(car.Aktivni());

  TestWorld t2;
  AutoManager& car2 = NoveAuto(t2);
  car2.aktivace = AutoManager::TypAktivace::AktivniInterakci;
  t2.Step(5, kDt);
  EXPECT_FALSE(car2.Aktivni());
  t2.world.Service<eng::Input>().Source().KeyDown(eng::Key::Space);
  t2.Step(1, kDt);
  EXPECT_TRUE(car2.Aktivni());
}

TEST(AutoManagerAktivace, InteractionModeWakesOnTheControlValueBeyondHalfWay) {
  TestWorld t;
  // The mouse source keeps whatever value it is given: a stand-in for any joystick source.
  eng::SceneObject& o = t.world.CreateObject("Joystick");
  OvladaniJoystickMys& zdroj = o.AddComponent<OvladaniJoystickMys>();
  o.AddComponent<OvladaniJoystick>();
  AutoManager& car = NoveAuto(t);
  car.aktivace = AutoManager::TypAktivace::AktivniInterakci;
  zdroj.vysledekJoysticku = {0, -0.5f};
  t.Step(10, kDt);
  EXPECT_FALSE(car.Aktivni()) << "exactly half way does not wake the car";
  zdroj.vysledekJoysticku = {0.3f, 0.41f};  // length 0.508
  t.Step(2, kDt);
  EXPECT_TRUE(car.Aktivni());
  EXPECT_TRUE(t.log.Contains("AutoManager: Aktivace interakci"));
}

// ---- turbo ------------------------------------------------------------------------------

struct TurboScena {
  TestWorld t;
  AutoManager* car = nullptr;
  explicit TurboScena(eng::Curve nasobic = eng::Curve::Linear(0, 3, 1, 2)) {
    car = &NoveAuto(t);
    car->turbo.nasobic = std::move(nasobic);
    car->motor.vykon = 2;
    // The boost length and base power are taken on creation: make a fresh copy with them.
    eng::SceneObject& again = t.world.Instantiate(car->Owner());
    again.SetActive(true);
    t.world.Destroy(&car->Owner());
    car = again.GetComponent<AutoManager>();
    t.Step(1, kDt);
  }
};

TEST(AutoManagerTurbo, BoostFollowsTheCurveRestartsAndEndsOnItsBasePower) {
  TurboScena s;
  AutoManager& car = *s.car;
  ASSERT_FLOAT_EQ(car.PuvodniRychlost(), 2);
  ASSERT_FLOAT_EQ(car.TurboDelka(), 1);
  car.Turbo();
  EXPECT_TRUE(car.TurboBezi());
  EXPECT_FLOAT_EQ(car.motor.vykon, 6);  // nasobic(0) x 2, set as the boost starts
  s.t.Step(25, kDt);                    // 0.5 s in
  EXPECT_NEAR(car.motor.vykon, 2 * 2.5f, 0.05f);
  car.Turbo();  // restarts from t = 0
  EXPECT_FLOAT_EQ(car.motor.vykon, 6);
  s.t.Step(45, kDt);
  EXPECT_TRUE(car.TurboBezi());
  s.t.Step(10, kDt);
  EXPECT_FALSE(car.TurboBezi());
  EXPECT_FLOAT_EQ(car.motor.vykon, 2);
}

TEST(AutoManagerTurbo, RefusedWhenOffInactiveStoppedTimeOrOutOfUses) {
  {
    TurboScena s;
    s.car->turbo.aktivni = false;
    s.car->Turbo();
    EXPECT_FALSE(s.car->TurboBezi());
  }
  {
    TurboScena s;
    s.car->Aktivni(false);
    s.car->Turbo();
    EXPECT_FALSE(s.car->TurboBezi());
  }
  {
    TurboScena s;
    s.t.SetTimeScale(0);
    s.car->Turbo();
    EXPECT_FALSE(s.car->TurboBezi());
    EXPECT_FLOAT_EQ(s.car->motor.vykon, 2);
  }
  {
    TurboScena s;
    s.car->turbo.pouziti.aktivni = true;
    s.car->turbo.pouziti.pocet = 1;
    s.car->Turbo();
    EXPECT_TRUE(s.car->TurboBezi());
    EXPECT_EQ(s.car->turbo.pouziti.pocet, 0);
    s.t.Step(60, kDt);
    ASSERT_FALSE(s.car->TurboBezi());
    s.car->Turbo();
    EXPECT_FALSE(s.car->TurboBezi()) << "the one use is spent";
    EXPECT_EQ(s.car->turbo.pouziti.pocet, 0);
  }
}

TEST(AutoManagerTurbo, CurveWithoutKeysEndsOnItsFirstFrame) {
  TurboScena s{eng::Curve()};
  EXPECT_FLOAT_EQ(s.car->TurboDelka(), 0);
  s.car->Turbo();
  EXPECT_FALSE(s.car->TurboBezi());
  EXPECT_FLOAT_EQ(s.car->motor.vykon, 2);
}

// ---- stuck and overturn watch ---------------------------------------------------------

struct HlidaniScena {
  TestWorld t;
  AutoManager* car = nullptr;
  int stoji = 0, prevraceno = 0;
  explicit HlidaniScena(bool stojiAktivni = true) {
    AutoLadeni l;
    l.resetPriZaseknuti = false;
    eng::SceneObject& sablona = VytvorAuto(t.world, l);
    AutoManager& am = *sablona.GetComponent<AutoManager>();
    am.zaseknuti.stoji.aktivni = stojiAktivni;
    am.zaseknuti.stoji.cas = 2;
    am.zaseknuti.prevraceni.aktivni = true;
    am.zaseknuti.prevraceni.cas = 2;
    am.zaseknuti.prevraceni.uhel = 20;
    am.zaseknuti.stoji.metody.AddListener([this] { ++stoji; });
    am.zaseknuti.prevraceni.metody.AddListener([this] { ++prevraceno; });
    car = &t.world.Instantiate(am, {0, 1, 0}, eng::Quat::Identity());
    car->Owner().SetActive(true);
    // Held still in the air: its speed is 0 whatever the throttle asks.
    car->komponenty.rigidBody->SetKinematic(true);
  }
  void Obrat(float odVzhuruNohama) { car->GetTransform().SetRotation(eng::Quat::Euler(180 - odVzhuruNohama, 0, 0)); }
};

TEST(AutoManagerHlidani, FullThrottleAtStandstillFiresOnceAfterItsTimeAndEasingClearsIt) {
  HlidaniScena s;
  s.car->Vertikal(1);
  s.t.Step(95, kDt);  // 1.9 s
  EXPECT_EQ(s.stoji, 0);
  s.t.Step(10, kDt);
  EXPECT_EQ(s.stoji, 1);
  s.t.Step(300, kDt);
  EXPECT_EQ(s.stoji, 1) << "once per episode";
  s.car->Vertikal(-0.85f);  // below 0.9: the episode ends
  s.t.Step(1, kDt);
  s.car->Vertikal(-0.95f);  // reverse counts as well
  s.t.Step(95, kDt);
  EXPECT_EQ(s.stoji, 1);
  s.t.Step(10, kDt);
  EXPECT_EQ(s.stoji, 2);
  EXPECT_EQ(s.prevraceno, 0);
}

TEST(AutoManagerHlidani, OverturnedFiresWithinItsAngleAndSharesTheTimerWithStanding) {
  {
    HlidaniScena s;
    s.Obrat(25);  // outside 20 degrees from upside down
    s.t.Step(150, kDt);
    EXPECT_EQ(s.prevraceno, 0);
    s.Obrat(15);
    s.t.Step(95, kDt);
    EXPECT_EQ(s.prevraceno, 0);
    s.t.Step(10, kDt);
    EXPECT_EQ(s.prevraceno, 1);
  }
  {
    // One timer across a change from standing to overturned: 1 s + 1 s fires the overturn.
    HlidaniScena s;
    s.car->Vertikal(1);
    s.t.Step(50, kDt);
    s.car->Vertikal(0);
    s.Obrat(0);
    s.t.Step(45, kDt);
    EXPECT_EQ(s.prevraceno, 0);
    s.t.Step(10, kDt);
    EXPECT_EQ(s.prevraceno, 1);
    EXPECT_EQ(s.stoji, 0);
  }
  {
    // One latch: standing fired, then overturned in the same episode fires nothing more.
    HlidaniScena s;
    s.car->Vertikal(1);
    s.t.Step(105, kDt);
    ASSERT_EQ(s.stoji, 1);
    s.Obrat(0);
    s.t.Step(200, kDt);
    EXPECT_EQ(s.prevraceno, 0);
  }
}

TEST(AutoManagerHlidani, OverturnAloneDoesNotStartTheWatchAndAnInactiveCarIsNotWatched) {
  {
    HlidaniScena s{false};
    s.Obrat(0);
    s.t.Step(200, kDt);
    EXPECT_EQ(s.prevraceno, 0);
  }
  {
    HlidaniScena s;
    s.t.Step(1, kDt);  // the first frame activates the car (TypAktivace::Aktivni)
    s.car->Aktivni(false);
    s.Obrat(0);
    s.t.Step(200, kDt);
    EXPECT_EQ(s.prevraceno, 0);
  }
}

// ---- suspension, wheel meshes, sound, dust ----------------------------------------------

TEST(AutoManagerZaveseni, SpringDamperAndTravelFollowTheSprungMass) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  car.zaveseni.naturalFrequency = 20;
  car.zaveseni.dampingRatio = 0.5f;
  car.zaveseni.forceShift = 0.004f;
  t.Step(30, kDt);
  for (size_t i = 0; i < car.kolo.size(); ++i) {
    SCOPED_TRACE(i);
    eng::WheelCollider& w = Kolo(car, i);
    const float m = w.SprungMass();
    ASSERT_GT(m, 0);
    EXPECT_NEAR(w.suspensionSpring.spring, m * 400, 1e-3);
    EXPECT_NEAR(w.suspensionSpring.damper, 2 * 0.5f * std::sqrt(m * 400 * m), 1e-4);
    EXPECT_NEAR(w.suspensionDistance, m * 9.81f / (0.5f * m * 400), 1e-5);
    const float comY = car.komponenty.rigidBody->CenterOfMass().y;
    const float wheelY = w.GetTransform().LocalPosition().y;
    EXPECT_NEAR(w.forceAppPointDistance, comY - wheelY + w.radius - 0.004f, 1e-5);
  }
}

TEST(AutoManagerZaveseni, ZeroSpringLeavesTheTravelAlone) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  const float travel = Kolo(car, 0).suspensionDistance;
  car.zaveseni.naturalFrequency = 0;  // k = 0: the travel formula would divide by zero
  t.Step(5, kDt);
  EXPECT_FLOAT_EQ(Kolo(car, 0).suspensionSpring.spring, 0);
  EXPECT_FLOAT_EQ(Kolo(car, 0).suspensionDistance, travel);
  EXPECT_TRUE(std::isfinite(car.GetTransform().Position().y));
}

TEST(AutoManagerCasti, WheelMeshesSoundAndDustFollowTheSimulation) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  eng::AudioSource* zvuk = car.motor.zvuk.audioSource.Get();
  ASSERT_NE(zvuk, nullptr);
  eng::ParticleSystem* prach = car.kolo[2].castice.castice.Get();
  ASSERT_NE(prach, nullptr);
  t.Step(50, kDt);
  EXPECT_FALSE(prach->IsPlaying()) << "no dust at rest";
  EXPECT_NEAR(zvuk->Pitch(), car.motor.zvuk.pitch.Evaluate(0), 0.01f);

  car.Vertikal(1);
  t.Step(100, kDt);
  const float v = car.komponenty.rigidBody->Speed();
  ASSERT_GT(v, car.kolo[2].castice.minimalniRychlost);
  EXPECT_TRUE(prach->IsPlaying());
  EXPECT_NEAR(zvuk->Pitch(), car.motor.zvuk.pitch.Evaluate(v), 0.05f);
  EXPECT_NEAR(zvuk->Volume(), car.motor.zvuk.hlasitost.Evaluate(v), 0.05f);
  for (size_t i = 0; i < car.kolo.size(); ++i) {
    eng::Vec3 p;
    eng::Quat q;
    Kolo(car, i).GetWorldPose(p, q);
    // The mesh was posed in Update, before this frame's routines; the physics has not moved
    // since (one fixed step per frame, before Update).
    EXPECT_LT(eng::Vec3::Distance(car.kolo[i].objekt->Position(), p), 1e-5);
  }

  car.Vertikal(0);
  car.Brzda(true);
  t.Step(150, kDt);
  EXPECT_FALSE(prach->IsPlaying());
}

TEST(AutoSablona, TemplateIsAnInactiveCarWithEveryPartTheSceneNeeds) {
  TestWorld t;
  eng::SceneObject& sablona = VytvorAuto(t.world);
  EXPECT_FALSE(sablona.ActiveSelf());
  EXPECT_EQ(sablona.Name(), "Auto");
  EXPECT_EQ(sablona.Tag(), "Player");
  AutoManager* am = sablona.GetComponent<AutoManager>();
  ASSERT_NE(am, nullptr);
  EXPECT_FALSE(am->Awoken()) << "a template does not register as the live car";
  EXPECT_EQ(AutoManager::instance.Get(), nullptr);
  EXPECT_EQ(am->komponenty.rigidBody.Get(), sablona.GetComponent<eng::Rigidbody>());
  ASSERT_EQ(am->kolo.size(), 4u);
  int rizena = 0, hnana = 0;
  for (const AutoManager::Kolo& k : am->kolo) {
    ASSERT_NE(k.collider.Get(), nullptr);
    ASSERT_NE(k.objekt.Get(), nullptr);
    EXPECT_FALSE(k.objekt->IsChildOf(k.collider->GetTransform())) << "the mesh moves on its own";
    rizena += k.zataceni == Zataceni::Zapnuto;
    hnana += k.motor;
    EXPECT_TRUE(k.brzda);
  }
  EXPECT_EQ(rizena, 2);
  EXPECT_EQ(hnana, 4);
  EXPECT_NE(am->motor.zvuk.audioSource.Get(), nullptr);
  // The tagged parts, found once a copy is live.
  eng::SceneObject& kopie = t.world.Instantiate(sablona);
  kopie.SetActive(true);
  eng::SceneObject* telo = t.world.FindWithTag("PlayerTelo");
  ASSERT_NE(telo, nullptr);
  EXPECT_NE(telo->GetComponent<eng::BoxCollider>(), nullptr);
  EXPECT_EQ(telo->Parent(), &kopie);
  for (const char* tag : {"KameraRidic", "KameraZadni"}) {
    eng::SceneObject* k = t.world.FindWithTag(tag);
    ASSERT_NE(k, nullptr) << tag;
    EXPECT_EQ(k->Parent(), &kopie);
  }
  EXPECT_EQ(AutoManager::instance.Get(), kopie.GetComponent<AutoManager>());
  EXPECT_NE(AutoManager::instance->kolo[0].collider.Get(), am->kolo[0].collider.Get()) << "re-pointed at the copy";
}

// ---- the physical car -----------------------------------------------------------------

TEST(AutoManagerJizda, FullThrottleForTwoSecondsDrivesForwardAPlausibleDistance) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(50, kDt);  // settle on the floor
  const eng::Vec3 start = car.GetTransform().Position();
  car.Vertikal(1);
  t.Step(100, kDt);
  const eng::Vec3 d = car.GetTransform().Position() - start;
  // A toy car for a table top (about 0.6 m/s at full throttle): most of a metre in two
  // seconds, straight ahead (+Z).
  EXPECT_GT(d.z, 0.8f);
  EXPECT_LT(d.z, 5.0f);
  EXPECT_LT(std::fabs(d.x), 0.05f);
  EXPECT_GT(car.GetTransform().Up().y, 0.99f);
}

TEST(AutoManagerJizda, ParkedCarStaysStillAndBrakingStopsStraight) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(100, kDt);
  // Free-rolling at rest: the wheel model's rest jitter stays small (see the note in
  // AutoSablona.h on the creep of an unbraked car).
  float nejvic = 0;
  for (int i = 0; i < 100; ++i) {
    t.Step(1, kDt);
    nejvic = std::max(nejvic, car.komponenty.rigidBody->Speed());
  }
  EXPECT_LT(nejvic, 0.02f);
  // Brake held: parked without creeping.
  car.Brzda(true);
  t.Step(50, kDt);
  const eng::Vec3 klid = car.GetTransform().Position();
  t.Step(250, kDt);
  EXPECT_LT(eng::Vec3::Distance(car.GetTransform().Position(), klid), 1e-3) << "no creep with the brake held";
  car.Brzda(false);

  car.Vertikal(1);
  t.Step(100, kDt);
  car.Vertikal(0);
  car.Brzda(true);
  const eng::Vec3 brzdeni = car.GetTransform().Position();
  t.Step(150, kDt);
  EXPECT_LT(car.komponenty.rigidBody->Speed(), 0.01f);
  const eng::Vec3 d = car.GetTransform().Position() - brzdeni;
  EXPECT_GT(d.z, 0.02f);
  EXPECT_LT(d.z, 0.5f);
  EXPECT_LT(std::fabs(d.x), 0.05f);
  EXPECT_GT(car.GetTransform().Forward().z, 0.99f) << "stops without spinning round";
}

TEST(AutoManagerJizda, FullLockAtModerateSpeedTurnsTightlyWithoutFlipping) {
  TestWorld t;
  Podlaha(t);
  AutoManager& car = NoveAuto(t);
  t.Step(50, kDt);
  car.Vertikal(1);
  car.Horizontal(1);
  float minUp = 1;
  eng::Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
  for (int i = 0; i < 500; ++i) {
    t.Step(1, kDt);
    const eng::Vec3 p = car.GetTransform().Position();
    if (i > 250) {
      lo = eng::Vec3::Min(lo, p);
      hi = eng::Vec3::Max(hi, p);
    }
    minUp = std::min(minUp, car.GetTransform().Up().y);
  }
  EXPECT_GT(minUp, 0.9f) << "stays on its wheels";
  // Steering right (+X side) from facing +Z: a tight circle, well under a metre across.
  const float prumer = std::max(hi.x - lo.x, hi.z - lo.z);
  EXPECT_GT(prumer, 0.2f);
  EXPECT_LT(prumer, 1.2f);
}

}  // namespace
}  // namespace tabletop::test
