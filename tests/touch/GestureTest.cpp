/*
 * Tests the panel's turn, resize and move gestures, first as bare distance formulas, then as drags
 * played by scripted touches. GestoScena taps a box to open its panel, and Tah plays one drag on
 * it: finger down, a frame, the gesture method, two moves, the lift. That order matters, because a
 * gesture takes its start values from the touch present when its method is called. Turns and
 * resizes come from the whole distance since the start, applied to the starting pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TouchScena.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

namespace tabletop::test {
namespace {

// Both results grow with the square of the distance, d * d * sensitivity / 10000. UhelRotace gives
// that in degrees, negative when vpravo is false; KrokVelikosti adds 1 and rounds to a tenth. For
// d = 40 at 0.5 that is 0.08 degrees, and 1.08 rounded to 1.1.
TEST(ObjektTouchPanel, GestureMaths) {
  struct Case {
    float d;
    bool vpravo;
    float uhel;  // citlivost 0.5
    float krok;
  };
  const Case cases[] = {
      {0, true, 0, 1.0f},
      {1, true, 0.00005f, 1.0f},
      {100, true, 0.5f, 1.5f},
      {100, false, -0.5f, 1.5f},
      {40, true, 0.08f, 1.1f},
      {200, true, 2.0f, 3.0f},
      {1000, true, 50, 51},
      {150, true, 1.125f, 2.1f},      // 2.125 -> 2.1
      {173.2051f, true, 1.5f, 2.5f},  // 2.5 stays
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ObjektTouchPanel::UhelRotace(c.d, c.vpravo, 0.5f), c.uhel, 1e-4f) << c.d;
    EXPECT_NEAR(ObjektTouchPanel::KrokVelikosti(c.d, 0.5f), c.krok, 1e-5f) << c.d;
  }
  // Halves go to the even tenth: 1.25 -> 1.2, 1.75 -> 1.8.
  EXPECT_NEAR(ObjektTouchPanel::KrokVelikosti(100, 0.25f), 1.2f, 1e-5f);
  EXPECT_NEAR(ObjektTouchPanel::KrokVelikosti(100, 0.75f), 1.8f, 1e-5f);
}

struct GestoScena : TouchScena {
  GestoScena() {
    a = &Krabice("A", {0, 0, 0});
    tw.Step(2);
    TukniNa(*a);
    panel = a->PrirazenyPanel();
    objekt = a->posilanyObjekt.Get();
  }
  // Finger down at start, the gesture started by its press, moved to konec, lifted.
  void Tah(void (ObjektTouchPanel::*start)(), eng::Vec2 zacatek, eng::Vec2 konec) {
    input().Source().TouchDown(0, zacatek);
    tw.Step();
    (panel->*start)();
    // The extra move halfway shows that nothing adds up from frame to frame.
    input().Source().TouchMove(0, (zacatek + konec) * 0.5f);
    tw.Step();
    input().Source().TouchMove(0, konec);
    tw.Step();
    input().Source().TouchUp(0, konec);
    tw.Step(2);
  }
  ObjektTouchCollider* a = nullptr;
  ObjektTouchPanel* panel = nullptr;
  eng::Transform* objekt = nullptr;
};

TEST(ObjektTouchPanel, TurnAndResizeDrags) {
  struct Case {
    bool rotace;
    float dx;
    float startMeritko;
    float uhel;     // expected yaw (degrees, signed)
    float meritko;  // expected scale on every axis
  };
  // A resize adds the signed step to the starting scale and holds the result between 0.5 and 4.
  // Dragging by -2 from scale 3 gives 3 - 1.0 = 2, where a step taken in both frames would give 1;
  // -30 gives 1 - 1.0 = 0, held at 0.5. A turn by 100 gives 0.5 degrees, where two separate 50s
  // would add up to only 0.25.
  const Case cases[] = {
      {true, 100, 1, 0.5f, 1},  {true, -1000, 1, -50, 1}, {false, 2, 1, 0, 2},
      {false, -30, 1, 0, 0.5f}, {false, 200, 1, 0, 4},    {false, -2, 3, 0, 2},
  };
  for (const Case& c : cases) {
    GestoScena s;
    ASSERT_NE(s.panel, nullptr);
    s.objekt->SetLocalScale({c.startMeritko, c.startMeritko, c.startMeritko});
    eng::Vec2 z{400, 100};  // away from the object: the gesture does not care where the finger is
    // ProvedVelikost also has an overload that takes a step, so the cast picks the one without
    // arguments.
    s.Tah(c.rotace ? &ObjektTouchPanel::ProvedRotaci
                   : static_cast<void (ObjektTouchPanel::*)()>(&ObjektTouchPanel::ProvedVelikost),
          z, z + eng::Vec2{c.dx, 0});
    eng::Vec3 e = s.objekt->EulerAngles();
    float yaw = e.y > 180 ? e.y - 360 : e.y;
    EXPECT_NEAR(yaw, c.uhel, 1e-3f) << c.rotace << " " << c.dx;
    EXPECT_NEAR(s.objekt->LocalScale().x, c.meritko, 1e-5f) << c.dx;
    EXPECT_NEAR(s.objekt->LocalScale().z, c.meritko, 1e-5f) << c.dx;
    EXPECT_EQ(s.PocetPanelu(), 1) << "no auto confirm by default";
  }
}

TEST(ObjektTouchPanel, MoveKeepsTheFingerOffsetAndIgnoresTheObjectItself) {
  GestoScena s;
  ASSERT_NE(s.panel, nullptr);
  // Start on the object's own body: the floor below it counts, not the object.
  eng::Vec3 start = s.objekt->Position() + eng::Vec3{0.1f, 0, -0.1f};
  eng::Vec3 cil = start + eng::Vec3{1.0f, 0, 0.5f};
  s.Tah(&ObjektTouchPanel::ProvedPosun, s.NaObrazovce(start), s.NaObrazovce(cil));
  // The finger starts 0.1 off the object's origin on both axes. Keeping that offset leaves the
  // object at x 1.0, z 0.5; centring it under the finger would give 1.1 and 0.4.
  EXPECT_NEAR(s.objekt->Position().x, 1.0f, 0.01f);
  EXPECT_NEAR(s.objekt->Position().y, 0.0f, 0.01f);
  EXPECT_NEAR(s.objekt->Position().z, 0.5f, 0.01f);
}

// With no surface under the starting finger there is no offset to keep, so the object's origin
// lands on the point under the finger.
TEST(ObjektTouchPanel, MoveStartedOffEverySurfacePutsTheObjectUnderTheFinger) {
  GestoScena s;
  ASSERT_NE(s.panel, nullptr);
  eng::Vec3 cil{0.5f, 0, 1.0f};

  s.Tah(&ObjektTouchPanel::ProvedPosun, {800, 890}, s.NaObrazovce(cil));  // the sky
  EXPECT_NEAR(s.objekt->Position().x, cil.x, 0.01f);
  EXPECT_NEAR(s.objekt->Position().z, cil.z, 0.01f);
}

// Started without exactly one touch (here: none, or two), the move keeps zero start values
// rather than casting its start ray through the screen's corner, where the floor lies.
TEST(ObjektTouchPanel, MoveStartedWithoutASingleTouchKeepsZeroStartValues) {
  for (int prsty : {0, 2}) {
    GestoScena s;
    ASSERT_NE(s.panel, nullptr);
    for (int i = 0; i < prsty; ++i) s.input().Source().TouchDown(5 + i, {300.0f + 100 * i, 300});
    s.tw.Step();
    s.panel->ProvedPosun();
    for (int i = 0; i < prsty; ++i) s.input().Source().TouchUp(5 + i, {300.0f + 100 * i, 300});
    s.tw.Step(2);
    eng::Vec3 start = s.objekt->Position() + eng::Vec3{0.3f, 0, 0.2f};
    eng::Vec3 cil{0.5f, 0, 1.0f};
    // ProvedPosun is not called again: the move started above is still waiting, and this finger
    // drives it. An offset taken from this touch would leave the object at x 0.2, z 0.8 instead of
    // at cil.
    s.input().Source().TouchDown(0, s.NaObrazovce(start));
    s.tw.Step();
    s.input().Source().TouchMove(0, s.NaObrazovce(cil));
    s.tw.Step();
    EXPECT_NEAR(s.objekt->Position().x, cil.x, 0.01f) << prsty << " touches";
    EXPECT_NEAR(s.objekt->Position().z, cil.z, 0.01f) << prsty << " touches";
    s.input().Source().TouchUp(0, s.NaObrazovce(cil));
    s.tw.Step(2);
  }
}

TEST(ObjektTouchPanel, GestureFadesAndAutoConfirm) {
  GestoScena s;
  eng::SceneObject& g = s.tw.Create("Ikona", s.canvas);
  eng::Image& ikona = g.AddComponent<eng::Image>();
  eng::SceneObject& h = s.tw.Create("Vodítko", s.canvas);
  eng::Image& voditko = h.AddComponent<eng::Image>();
  voditko.color.a = 0;
  s.panel->rotace.schovej = {&ikona, nullptr};
  s.panel->rotace.zobraz = {&voditko};
  s.panel->rotace.autoPotvrd = true;
  s.input().Source().TouchDown(0, {100, 100});
  s.tw.Step();
  s.panel->ProvedRotaci();
  EXPECT_EQ(ikona.color.a, 0);
  EXPECT_EQ(voditko.color.a, 1);
  EXPECT_EQ(ikona.color.r, 1) << "only alpha changes";
  s.input().Source().TouchUp(0, {100, 100});
  s.tw.Step(2);
  EXPECT_EQ(ikona.color.a, 1);
  EXPECT_EQ(voditko.color.a, 0);
  EXPECT_EQ(s.PocetPanelu(), 0) << "confirmed when the finger lifted";
}

TEST(ObjektTouchPanel, SteppedResize) {
  struct Case {
    bool animace;
    float start, zmena, konec;
  };
  // The result is start plus step, held between 0.5 and 4, so 3.5 + 1 ends at 4. Only the last
  // case can show the second call being refused: another 0.25 would end at 1.5, while the other
  // cases already sit at a limit.
  for (Case c :
       {Case{false, 3.5f, 1, 4}, Case{true, 3.5f, 1, 4}, Case{true, 1, -2, 0.5f}, Case{false, 1, 0.25f, 1.25f}}) {
    GestoScena s;
    ASSERT_NE(s.panel, nullptr);
    eng::SceneObject& t = s.tw.Create("Text", s.canvas);
    eng::Text& text = t.AddComponent<eng::Text>();
    s.panel->velikost.text = {true, &text};
    s.panel->velikost.animace.aktivni = c.animace;
    s.objekt->SetLocalScale({c.start, c.start, c.start});
    s.panel->ProvedVelikost(c.zmena);
    s.panel->ProvedVelikost(c.zmena);  // refused while the first runs
    EXPECT_TRUE(s.panel->ZmenaVelikostiBezi());
    // Even without animation the change ends in a later frame, not inside the call, so it counts
    // as running until then.
    s.tw.Step(c.animace ? 60 : 2);
    EXPECT_FALSE(s.panel->ZmenaVelikostiBezi());
    EXPECT_FLOAT_EQ(s.objekt->LocalScale().y, c.konec);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(c.konec));
    EXPECT_EQ(text.text, expected);
  }
}

}  // namespace
}  // namespace tabletop::test

namespace tabletop::test {
namespace {

// The panel's turn button as content wires it: an EventTrigger whose pointer-down entry starts
// the gesture, so the finger that pressed it drives the turn.
TEST(ObjektTouchPanel, GestureStartsOnTheButtonsPointerDown) {
  TouchScena s;
  s.tw.Create("EventSystem").AddComponent<eng::EventSystem>();
  eng::SceneObject& tlacitko = s.tw.Create("Rotace", &s.panelSablona->Owner());
  eng::EnsureRectTransform(tlacitko).SetSizeDelta({80, 80});
  tlacitko.AddComponent<eng::Image>();
  eng::EventTrigger& trigger = tlacitko.AddComponent<eng::EventTrigger>();
  // The target panel is bound and handed to the callback. A lambda that captured the template
  // would start the gesture on the template, while the finger presses the button of the panel
  // copied from it.
  trigger.AddEntry(eng::EventTriggerType::PointerDown)
      .callback.Bind(s.panelSablona, [](ObjektTouchPanel& p, eng::BaseEventData&) { p.ProvedRotaci(); });

  ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
  s.tw.Step(2);
  s.TukniNa(a);
  ObjektTouchPanel* panel = a.PrirazenyPanel();
  ASSERT_NE(panel, nullptr);
  s.tw.Step(30);  // the panel sits over the object

  eng::Vec2 start = s.NaObrazovce(a.GetTransform().Position());
  s.input().Source().TouchDown(0, start);
  s.tw.Step();
  s.input().Source().TouchMove(0, start + eng::Vec2{50, 0});
  s.tw.Step();
  s.input().Source().TouchMove(0, start + eng::Vec2{100, 0});
  s.tw.Step();
  s.input().Source().TouchUp(0, start + eng::Vec2{100, 0});
  s.tw.Step(2);
  EXPECT_NEAR(a.posilanyObjekt->EulerAngles().y, 0.5f, 1e-3f);
  EXPECT_EQ(s.PocetPanelu(), 1) << "the touch on the panel selected nothing behind it";
}

}  // namespace
}  // namespace tabletop::test
