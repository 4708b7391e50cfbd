/*
 * Taps boxes on a simulated screen and checks the panel that opens, the object it belongs to and
 * the two UI objects the manager swaps. Each test builds its own TouchScena, places boxes with
 * Krabice and steps a few frames before tapping, because a box created in the frame of the tap is
 * not selected. Results are read from the panel count, the active flags and the counters that
 * Sleduj hooks to a box's events. Where an effect arrives a frame or more after the call, a Step
 * stands before the check.
 */
#include <gtest/gtest.h>

#include "TouchScena.h"
#include "platform/ui/Graphic.h"

namespace tabletop::test {
namespace {

struct Pocitadlo : eng::Component {
  int oznaceni = 0;
  int potvrzeni = 0;
  int zobrazPanel = 0;
};

// Both listeners hold the counter by reference, so it must live as long as the collider can raise
// these events. The tests keep it on a separate object, "Sledovac", which survives when a box is
// destroyed.
void Sleduj(ObjektTouchCollider& tc, Pocitadlo& p) {
  tc.metody.oznaceni.AddListener([&p] { ++p.oznaceni; });
  tc.metody.potvrzeni.AddListener([&p] { ++p.potvrzeni; });
}

TEST(ObjektTouchManager, OpensOnePanelForTheTouchedObject) {
  TouchScena s;
  ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
  eng::SceneObject& sledovac = s.tw.Create("Sledovac");
  Pocitadlo& p = sledovac.AddComponent<Pocitadlo>();
  Sleduj(a, p);
  s.manager->metodyZobrazPanel.Bind(&p, [](Pocitadlo& q) { ++q.zobrazPanel; });
  EXPECT_FALSE(s.zobrazUI->ActiveSelf()) << "hidden on creation";
  s.tw.Step(2);

  s.TukniNa(a);
  ASSERT_EQ(s.PocetPanelu(), 1);
  ObjektTouchPanel* panel = a.PrirazenyPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Objekt(), a.posilanyObjekt.Get());
  EXPECT_EQ(panel->ObjektTouchCollider(), &a);
  EXPECT_EQ(panel->Owner().Parent(), s.rodic);
  EXPECT_EQ(ObjektTouchPanel::instance.Get(), panel);
  EXPECT_EQ(s.manager->PosledniObjekt(), a.posilanyObjekt.Get());
  EXPECT_EQ(p.oznaceni, 1);
  EXPECT_EQ(p.zobrazPanel, 1);
  EXPECT_TRUE(s.zobrazUI->ActiveSelf());
  EXPECT_FALSE(s.schovejUI->ActiveSelf());

  // The second tap hits an object that already has its panel, so neither the panel count nor the
  // selection counter may move.
  s.TukniNa(a);
  EXPECT_EQ(s.PocetPanelu(), 1) << "an object has at most one panel";
  EXPECT_EQ(p.oznaceni, 1);

  // The panel floats toward the object's screen position.
  s.tw.Step(60);
  // The panel's position is compared directly with a screen point in pixels. Sixty frames let the
  // gradual movement settle to within one pixel.
  eng::Vec2 cil = s.NaObrazovce(a.posilanyObjekt->Position());
  EXPECT_NEAR(panel->GetTransform().Position().x, cil.x, 1.0f);
  EXPECT_NEAR(panel->GetTransform().Position().y, cil.y, 1.0f);
}

// Each case leaves the scene with no panel after one tap on the box.
struct NicCase {
  const char* name;
  // Runs one frame before tukni, so whatever it changes is already in place when the tap begins.
  void (*priprav)(TouchScena&, ObjektTouchCollider&);
  void (*tukni)(TouchScena&, ObjektTouchCollider&);
};

// Every entry breaks one condition for selecting and leaves the rest as TouchScena sets them up.
// The last one, for example, sets the mask to layer 0 while the boxes are on layer 21.
const NicCase kNic[] = {
    {"first frame of the object", [](TouchScena& s, ObjektTouchCollider&) {},
     [](TouchScena& s, ObjektTouchCollider& a) {
       // A new object is created in the frame the tap begins.
       ObjektTouchCollider& b = s.Krabice("B", {1, 0, 0});
       // No Step lies between creating B and this touch, so B's first frame is also the frame of
       // the tap. A is two frames older and is not touched.
       s.input().Source().TouchDown(0, s.NaObrazovce(b.GetTransform().Position()));
       s.tw.Step();
       s.input().Source().TouchUp(0, {});
       s.tw.Step();
     }},
    {"touch over a UI graphic",
     [](TouchScena& s, ObjektTouchCollider& a) {
       eng::SceneObject& tlacitko = s.tw.Create("Tlacitko", s.canvas);
       eng::RectTransform& rt = eng::EnsureRectTransform(tlacitko);
       // Anchors at the corner and a pivot in the middle make the anchored position a plain pixel
       // coordinate, so the 100 x 100 image is centred over the box's screen point.
       rt.SetAnchors({0, 0}, {0, 0});
       rt.SetPivot({0.5f, 0.5f});
       rt.SetAnchoredPosition(s.NaObrazovce(a.GetTransform().Position()));
       rt.SetSizeDelta({100, 100});
       tlacitko.AddComponent<eng::Image>();
     },
     [](TouchScena& s, ObjektTouchCollider& a) { s.TukniNa(a); }},
    {"two fingers", [](TouchScena& s, ObjektTouchCollider&) {},
     [](TouchScena& s, ObjektTouchCollider& a) {
       s.input().Source().TouchDown(0, s.NaObrazovce(a.GetTransform().Position()));
       // The second finger lands far from the box and in the same frame, so the number of touches
       // is what prevents the selection.
       s.input().Source().TouchDown(1, {10, 10});
       s.tw.Step();
       s.input().Source().TouchUp(0, {});
       s.input().Source().TouchUp(1, {});
       s.tw.Step();
     }},
    {"panel parent inactive", [](TouchScena& s, ObjektTouchCollider&) { s.rodic->SetActive(false); },
     [](TouchScena& s, ObjektTouchCollider& a) { s.TukniNa(a); }},
    {"object layer not in the mask",
     [](TouchScena& s, ObjektTouchCollider&) { s.manager->panel.zobrazeni = eng::layers::Bit(0); },
     [](TouchScena& s, ObjektTouchCollider& a) { s.TukniNa(a); }},
};

TEST(ObjektTouchManager, TouchesThatSelectNothing) {
  for (const NicCase& c : kNic) {
    TouchScena s;
    ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
    s.tw.Step(2);
    c.priprav(s, a);
    s.tw.Step();
    c.tukni(s, a);
    s.tw.Step();
    EXPECT_EQ(s.PocetPanelu(), 0) << c.name;
  }
}

TEST(ObjektTouchManager, OnlyOneClosesTheOtherPanelAndConfirmsIt) {
  // With pouzeJeden, tapping B closes A's panel and this counts as a confirmation of A. Without it
  // both panels stay open and A is not confirmed yet.
  for (bool pouzeJeden : {true, false}) {
    TouchScena s;
    s.manager->panel.pouzeJeden = pouzeJeden;
    ObjektTouchCollider& a = s.Krabice("A", {-0.6f, 0, 0});
    ObjektTouchCollider& b = s.Krabice("B", {0.6f, 0, 0});
    eng::SceneObject& sledovac = s.tw.Create("Sledovac");
    Pocitadlo& pa = sledovac.AddComponent<Pocitadlo>();
    Pocitadlo& pb = sledovac.AddComponent<Pocitadlo>();
    Sleduj(a, pa);
    Sleduj(b, pb);
    s.tw.Step(2);
    s.TukniNa(a);
    s.TukniNa(b);
    s.tw.Step(2);
    EXPECT_EQ(s.PocetPanelu(), pouzeJeden ? 1 : 2);
    EXPECT_EQ(a.PrirazenyPanel() != nullptr, !pouzeJeden);
    EXPECT_NE(b.PrirazenyPanel(), nullptr);
    EXPECT_EQ(pa.potvrzeni, pouzeJeden ? 1 : 0);
    EXPECT_EQ(s.manager->PosledniObjekt(), b.posilanyObjekt.Get());

    // In the first pass A was already confirmed when B was tapped, so its counter must stay at 1.
    // In the second pass this call raises it from 0 to 1.
    s.manager->ProvedZnicPanely();
    s.tw.Step(2);
    EXPECT_EQ(s.PocetPanelu(), 0);
    EXPECT_EQ(pa.potvrzeni, 1) << "exactly once per opened panel";
    EXPECT_EQ(pb.potvrzeni, 1);
    EXPECT_TRUE(s.zobrazUI->ActiveSelf()) << "close-all does not undo the UI swap";
  }
}

TEST(ObjektTouchManager, ConfirmAndDeleteActOnEveryPanel) {
  TouchScena s;
  ObjektTouchCollider& a = s.Krabice("A", {-0.6f, 0, 0});
  ObjektTouchCollider& b = s.Krabice("B", {0.6f, 0, 0});
  // These references turn false once the object is destroyed, so they can be tested after the
  // delete, when a plain pointer would dangle.
  eng::Ref<eng::SceneObject> rootA = &a.posilanyObjekt->Owner();
  eng::Ref<eng::SceneObject> rootB = &b.posilanyObjekt->Owner();
  eng::SceneObject& sledovac = s.tw.Create("Sledovac");
  Pocitadlo& pa = sledovac.AddComponent<Pocitadlo>();
  Sleduj(a, pa);
  s.tw.Step(2);
  s.TukniNa(a);
  s.manager->ProvedPotvrzeni();
  s.tw.Step(2);
  EXPECT_EQ(s.PocetPanelu(), 0);
  EXPECT_EQ(pa.potvrzeni, 1);
  // Confirming swaps the two UI objects back, unlike ProvedZnicPanely in the previous test.
  EXPECT_FALSE(s.zobrazUI->ActiveSelf());
  EXPECT_TRUE(s.schovejUI->ActiveSelf());

  s.TukniNa(a);
  s.TukniNa(b);
  ASSERT_EQ(s.PocetPanelu(), 2);
  int potvrzeniPredSmazanim = -1;
  // Records the state of A's root at the moment of confirmation: 1 if it is alive and not queued
  // for destruction, 0 if it is too late, and -1 if the listener never ran.
  a.metody.potvrzeni.AddListener([&] { potvrzeniPredSmazanim = rootA && !rootA->DestroyQueued() ? 1 : 0; });
  s.manager->ProvedSmazani();
  // One confirmation comes from ProvedPotvrzeni above and the second from the delete, already
  // within the call. The objects themselves go only with the next Step.
  EXPECT_EQ(pa.potvrzeni, 2) << "the delete confirms before the object goes";
  EXPECT_EQ(potvrzeniPredSmazanim, 1);
  s.tw.Step();
  EXPECT_FALSE(rootA);
  EXPECT_FALSE(rootB);
  EXPECT_EQ(s.PocetPanelu(), 0);
  s.tw.Step(3);
  EXPECT_EQ(pa.potvrzeni, 2) << "and only once";
}

TEST(ObjektTouchPanel, DeleteWithTheObjectGoneStillClosesWithoutSwap) {
  TouchScena s;
  ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
  s.tw.Step(2);
  s.TukniNa(a);
  ObjektTouchPanel* panel = a.PrirazenyPanel();
  ASSERT_NE(panel, nullptr);
  eng::Ref<ObjektTouchPanel> ref = panel;
  s.tw.world.Destroy(&a.posilanyObjekt->Owner());
  // After one frame the object is gone but the panel is still open, which is the state this test
  // needs. The next test shows that after two frames the panel has closed by itself.
  s.tw.Step();
  ASSERT_EQ(panel->Objekt(), nullptr);
  // Set by hand so that a swap back during ProvedSmazani would be visible as an active object.
  s.schovejUI->SetActive(false);
  panel->ProvedSmazani();
  s.tw.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(s.schovejUI->ActiveSelf()) << "no swap back without an object";
}

// Nothing is called on the panel here: it has to notice the loss of its object during the two
// frames and close on its own.
TEST(ObjektTouchPanel, APanelWhoseObjectIsDestroyedElsewhereClosesAndUndoesTheSwap) {
  TouchScena s;
  ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
  s.tw.Step(2);
  s.TukniNa(a);
  eng::Ref<ObjektTouchPanel> panel = a.PrirazenyPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(s.zobrazUI->ActiveSelf());
  s.tw.world.Destroy(&a.posilanyObjekt->Owner());  // as a layout load or a chaser does
  s.tw.Step(2);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(s.zobrazUI->ActiveSelf());
  EXPECT_TRUE(s.schovejUI->ActiveSelf());
}

// Snap points: a child of each root; B's point sits `mezera` to the right of A's.
TEST(ObjektTouchPanel, SnapsWithinToleranceOnly) {
  struct Case {
    float mezera;
    bool pritahne;
  };
  // A's point is at 0.3 and B's at 0.6 + mezera - 0.3, so the points are exactly mezera apart. The
  // cases place the tolerance at 0.02 or more but below 0.03.
  for (Case c : {Case{0.015f, true}, Case{0.02f, true}, Case{0.03f, false}}) {
    TouchScena s;
    ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
    ObjektTouchCollider& b = s.Krabice("B", {0.6f + c.mezera, 0, 0});
    eng::SceneObject& bodA = s.tw.Create("SnapA", &a.posilanyObjekt->Owner());
    bodA.GetTransform().SetLocalPosition({0.3f, 0, 0});
    eng::SceneObject& bodB = s.tw.Create("SnapB", &b.posilanyObjekt->Owner());
    bodB.GetTransform().SetLocalPosition({-0.3f, 0, 0});
    a.snap = {&bodA.GetTransform()};
    b.snap = {&bodB.GetTransform()};
    s.tw.Step(3);
    s.TukniNa(a);
    ASSERT_NE(a.PrirazenyPanel(), nullptr);
    a.PrirazenyPanel()->ProvedPotvrzeni();
    // Read without a Step, since the snap happens inside the confirmation. For a gap of 0.015 A
    // moves from 0 to 0.015 and the points meet.
    float x = a.posilanyObjekt->Position().x;
    if (c.pritahne) {
      EXPECT_NEAR(x, c.mezera, 1e-5f) << c.mezera;
      EXPECT_NEAR(eng::Vec3::Distance(bodA.GetTransform().Position(), bodB.GetTransform().Position()), 0, 1e-5f);
    } else {
      EXPECT_FLOAT_EQ(x, 0) << c.mezera;
    }
    EXPECT_FLOAT_EQ(b.posilanyObjekt->Position().x, 0.6f + c.mezera) << "the other object stays";
  }
}

// Near the screen's edge the panel stops short of following so that all of it stays visible.
TEST(ObjektTouchManager, PanelStaysOnTheScreenNearItsEdge) {
  TouchScena s;
  ObjektTouchCollider& a = s.Krabice("A", {0, 0, 0});
  s.tw.Step(2);
  s.TukniNa(a);
  ObjektTouchPanel* panel = a.PrirazenyPanel();
  ASSERT_NE(panel, nullptr);
  // Slide the object to the left until its screen point is 30 px from the edge.
  eng::Vec3 p = a.posilanyObjekt->Position();
  while (s.NaObrazovce(p).x > 30) p.x -= 0.05f;
  a.posilanyObjekt->SetPosition(p);
  s.tw.Step(90);
  auto c = panel->Owner().GetComponent<eng::RectTransform>()->GetWorldCorners();
  EXPECT_GE(c[0].x, -0.5f) << "the panel's left edge stays on the screen";
  EXPECT_LE(c[2].x, 1600.5f);
  // The template is 200 px wide, so with a centred pivot its position cannot go below about 100,
  // while the object's point is at most 30. The check then compares 100 with 80.
  EXPECT_GT(panel->GetTransform().Position().x, s.NaObrazovce(p).x + 50) << "it stopped short of the object";
}

}  // namespace
}  // namespace tabletop::test
