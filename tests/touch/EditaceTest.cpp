// The editing helpers of the manipulation panel: the outline of the selected object, the
// two-finger pinch and twist, the push-out of overlaps and the undoable delete.
#include <gtest/gtest.h>

#include <cmath>

#include "TouchScena.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "touch/ObjektTouchDvaPrsty.h"
#include "touch/ObjektTouchObrys.h"
#include "touch/ObjektTouchPanelMisto.h"
#include "touch/ObjektTouchVytlaceni.h"
#include "touch/ObjektTouchZpet.h"

namespace tabletop::test {
namespace {

float Yaw(const eng::Transform& t) {
  float y = t.EulerAngles().y;
  return y > 180 ? y - 360 : y;
}

// The touch scene with the helpers on the panel template and two boxes: A at the origin and B
// one metre to the right.
struct EditaceScena : TouchScena {
  EditaceScena() {
    eng::SceneObject& sablona = panelSablona->Owner();
    sablona.AddComponent<ObjektTouchObrys>();
    dvaPrsty = &sablona.AddComponent<ObjektTouchDvaPrsty>();
    vytlaceni = &sablona.AddComponent<ObjektTouchVytlaceni>();
    vytlaceni->prekazky = eng::layers::Bit(kObjekty) | eng::layers::Bit(kPodlaha);
    panelSablona->posun.vrstva = eng::layers::Bit(kPodlaha);
    a = &Krabice("A", {0, 0, 0});
    b = &Krabice("B", {1, 0, 0});
    eng::SceneObject& mesh = tw.Create("Mesh", &a->posilanyObjekt->Owner());
    mesh.AddComponent<eng::MeshFilter>(eng::Mesh::Builtin(eng::PrimitiveType::Cube));
    renderer = &mesh.AddComponent<eng::MeshRenderer>();
    tw.Step(2);
  }
  ObjektTouchPanel* Vyber(ObjektTouchCollider& tc) {
    TukniNa(tc);
    return tc.PrirazenyPanel();
  }
  // Two fingers from start positions to end positions over three frames, each along an arc
  // about the point between them (as a hand pinches and twists), then lifted.
  void DvaPrsty(eng::Vec2 a0, eng::Vec2 b0, eng::Vec2 a1, eng::Vec2 b1, bool zvednout = true) {
    auto& src = input().Source();
    const eng::Vec2 c = (a0 + b0) * 0.5f;
    auto oblouk = [c](eng::Vec2 z, eng::Vec2 k, float t) {
      eng::Vec2 u = z - c, v = k - c;
      float uhel0 = std::atan2(u.y, u.x), uhel1 = std::atan2(v.y, v.x);
      float d = std::remainder(uhel1 - uhel0, 2 * 3.14159265f);
      float uhel = uhel0 + d * t, r = u.Magnitude() + (v.Magnitude() - u.Magnitude()) * t;
      return c + eng::Vec2{r * std::cos(uhel), r * std::sin(uhel)};
    };
    src.TouchDown(0, a0);
    src.TouchDown(1, b0);
    tw.Step();
    for (int i = 1; i <= 3; ++i) {
      float t = static_cast<float>(i) / 3;
      src.TouchMove(0, oblouk(a0, a1, t));
      src.TouchMove(1, oblouk(b0, b1, t));
      tw.Step();
    }
    if (!zvednout) return;
    src.TouchUp(0, a1);
    src.TouchUp(1, b1);
    tw.Step(2);
  }

  ObjektTouchCollider* a = nullptr;
  ObjektTouchCollider* b = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  // On the panel template: what a test sets here every panel copies.
  ObjektTouchDvaPrsty* dvaPrsty = nullptr;
  ObjektTouchVytlaceni* vytlaceni = nullptr;
};

TEST(ObjektTouchObrys, MarksTheSelectedObjectWhileItsPanelLives) {
  EditaceScena s;
  EXPECT_EQ(s.renderer->outline.a, 0);
  ObjektTouchPanel* panel = s.Vyber(*s.a);
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(s.renderer->outline.a, 0) << "selected: outlined";
  // Selecting B closes A's panel (one panel at a time): A's outline goes with it.
  s.manager->panel.pouzeJeden = true;
  s.Vyber(*s.b);
  s.tw.Step();
  EXPECT_EQ(s.renderer->outline.a, 0);
  ASSERT_NE(s.b->PrirazenyPanel(), nullptr);
  s.b->PrirazenyPanel()->ProvedPotvrzeni();
  s.Vyber(*s.a);
  ASSERT_NE(s.a->PrirazenyPanel(), nullptr);
  EXPECT_GT(s.renderer->outline.a, 0);
  s.a->PrirazenyPanel()->ProvedPotvrzeni();
  s.tw.Step();
  EXPECT_EQ(s.renderer->outline.a, 0) << "confirmed: the outline is gone";
}

TEST(ObjektTouchDvaPrsty, PinchScalesAndTwistTurns) {
  struct Case {
    float pomer;    // end distance / start distance of the fingers
    float twist;    // degrees the line between the fingers turns on screen, anticlockwise
    float meritko;  // expected scale on every axis
    float yaw;      // expected yaw of the object
  };
  const Case cases[] = {
      {2, 0, 2, 0},    {1.5f, 0, 1.5f, 0}, {0.25f, 0, 0.5f, 0},  // clamped to velikost.min
      {10, 0, 4, 0},                                             // clamped to velikost.max
      {1, 90, 1, -90}, {1, -45, 1, 45},    {1.2f, 30, 1.2f, -30},
  };
  for (const Case& c : cases) {
    EditaceScena s;
    ObjektTouchPanel* panel = s.Vyber(*s.a);
    ASSERT_NE(panel, nullptr);
    eng::Transform* o = panel->Objekt();
    eng::Vec2 stred = s.NaObrazovce(o->Position() + eng::Vec3{0, 0.2f, 0});
    const float r0 = 60, r1 = r0 * c.pomer, u = c.twist * 3.14159265f / 180;
    eng::Vec2 konec{r1 * std::cos(u), r1 * std::sin(u)};
    s.DvaPrsty(stred - eng::Vec2{r0, 0}, stred + eng::Vec2{r0, 0}, stred - konec, stred + konec);
    EXPECT_NEAR(o->LocalScale().x, c.meritko, 1e-3f) << c.pomer << " " << c.twist;
    EXPECT_NEAR(o->LocalScale().y, c.meritko, 1e-3f) << c.pomer << " " << c.twist;
    EXPECT_NEAR(Yaw(*o), c.yaw, 0.05f) << c.pomer << " " << c.twist;
    EXPECT_FALSE(panel->GetComponent<ObjektTouchDvaPrsty>()->Bezi()) << "the fingers lifted: the gesture ended";
    EXPECT_EQ(s.PocetPanelu(), 1) << "the panel stays open";
  }
}

TEST(ObjektTouchDvaPrsty, FingersAwayFromTheObjectOrOneFingerLeaveItAlone) {
  EditaceScena s;
  ObjektTouchPanel* panel = s.Vyber(*s.a);
  ASSERT_NE(panel, nullptr);
  eng::Transform* o = panel->Objekt();
  // Both fingers on B's side of the screen, spanning nothing of A.
  eng::Vec2 bStred = s.NaObrazovce(s.b->posilanyObjekt->Position() + eng::Vec3{0.6f, 0.2f, 0});
  s.DvaPrsty(bStred - eng::Vec2{20, 0}, bStred + eng::Vec2{20, 0}, bStred - eng::Vec2{80, 0},
             bStred + eng::Vec2{80, 0});
  EXPECT_NEAR(o->LocalScale().x, 1, 1e-6f);
  EXPECT_NEAR(Yaw(*o), 0, 1e-3f);
  // One finger after the other lifted ends the gesture; what the first pair did stays.
  eng::Vec2 stred = s.NaObrazovce(o->Position() + eng::Vec3{0, 0.2f, 0});
  s.DvaPrsty(stred - eng::Vec2{50, 0}, stred + eng::Vec2{50, 0}, stred - eng::Vec2{75, 0}, stred + eng::Vec2{75, 0},
             false);
  ObjektTouchDvaPrsty* gesto = panel->GetComponent<ObjektTouchDvaPrsty>();
  EXPECT_TRUE(gesto->Bezi());
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-3f);
  s.input().Source().TouchUp(1, stred + eng::Vec2{75, 0});
  s.tw.Step();
  EXPECT_FALSE(gesto->Bezi());
  s.input().Source().TouchMove(0, stred - eng::Vec2{200, 0});
  s.tw.Step();
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-3f) << "a single finger does not pinch";
  s.input().Source().TouchUp(0, stred - eng::Vec2{200, 0});
  s.tw.Step();
}

TEST(ObjektTouchDvaPrsty, MarksWhatTheFingersDo) {
  EditaceScena s;
  eng::SceneObject& g = s.tw.Create("Znacky", s.canvas);
  eng::Image& velikost = g.AddComponent<eng::Image>();
  eng::SceneObject& h = s.tw.Create("Znacky2", s.canvas);
  eng::Image& rotace = h.AddComponent<eng::Image>();
  velikost.color.a = rotace.color.a = 0;
  velikost.raycastTarget = rotace.raycastTarget = false;
  s.dvaPrsty->velikostZobraz = {&velikost};
  s.dvaPrsty->rotaceZobraz = {&rotace};
  ObjektTouchPanel* panel = s.Vyber(*s.a);
  ASSERT_NE(panel, nullptr);
  eng::Vec2 stred = s.NaObrazovce(panel->Objekt()->Position() + eng::Vec3{0, 0.2f, 0});
  // A pure pinch: the resize mark only.
  s.DvaPrsty(stred - eng::Vec2{50, 0}, stred + eng::Vec2{50, 0}, stred - eng::Vec2{80, 0}, stred + eng::Vec2{80, 0},
             false);
  EXPECT_EQ(velikost.color.a, 1);
  EXPECT_EQ(rotace.color.a, 0);
  s.input().Source().TouchUp(0, stred - eng::Vec2{80, 0});
  s.input().Source().TouchUp(1, stred + eng::Vec2{80, 0});
  s.tw.Step();
  EXPECT_EQ(velikost.color.a, 0) << "hidden again when the fingers lift";
  // A pure twist: the turn mark only.
  s.DvaPrsty(stred - eng::Vec2{50, 0}, stred + eng::Vec2{50, 0}, stred - eng::Vec2{0, 50}, stred + eng::Vec2{0, 50},
             false);
  EXPECT_EQ(velikost.color.a, 0);
  EXPECT_EQ(rotace.color.a, 1);
}

TEST(ObjektTouchVytlaceni, AnObjectMovedIntoAnotherGoesToTheNearestFreeSpot) {
  EditaceScena s;
  eng::SceneObject& mesh = s.tw.Create("Mesh", &s.b->posilanyObjekt->Owner());
  mesh.AddComponent<eng::MeshFilter>(eng::Mesh::Builtin(eng::PrimitiveType::Cube));
  eng::MeshRenderer& vzhled = mesh.AddComponent<eng::MeshRenderer>();
  ObjektTouchPanel* panel = s.Vyber(*s.b);
  ASSERT_NE(panel, nullptr);
  eng::Transform* o = panel->Objekt();
  // Drag B (0.4 m wide) until it stands 10 cm right of A's centre: 30 cm deep in A. The
  // nearest free spot is 30 cm further right, touching A's right side.
  eng::Vec3 start = o->Position();
  eng::Vec3 cil{0.1f, 0, 0};
  s.input().Source().TouchDown(0, s.NaObrazovce(start));
  s.tw.Step();
  panel->ProvedPosun();
  s.input().Source().TouchMove(0, s.NaObrazovce(cil));
  s.tw.Step();
  EXPECT_NEAR(o->Position().x, 0.1f, 0.01f) << "while the finger is down the object follows it";
  s.tw.Step();
  EXPECT_TRUE(panel->GetComponent<ObjektTouchVytlaceni>()->Prekryva());
  EXPECT_GT(vzhled.outline.r, 0.9f);
  EXPECT_LT(vzhled.outline.g, 0.5f) << "the outline turns red while the object is in the way";
  s.input().Source().TouchUp(0, s.NaObrazovce(cil));
  s.tw.Step(2);
  EXPECT_FALSE(panel->GetComponent<ObjektTouchVytlaceni>()->Prekryva());
  EXPECT_GT(vzhled.outline.g, 0.7f) << "pushed out: yellow again";
  EXPECT_NEAR(o->Position().x, 0.4f, 0.01f);
  EXPECT_NEAR(o->Position().z, 0.0f, 0.01f);
  EXPECT_NEAR(o->Position().y, 0.0f, 1e-4f) << "pushed sideways only";
  EXPECT_TRUE(panel->GetComponent<ObjektTouchVytlaceni>()->Volno(*o, eng::Vec3::Zero()));
  EXPECT_NEAR(s.a->posilanyObjekt->Position().x, 0.0f, 1e-6f) << "the other object stays";
}

TEST(ObjektTouchVytlaceni, ARimKeepsTheObjectOnItsSide) {
  EditaceScena s;
  // A rim along x = 2.9 on the floor's layer; the floor ends at x = 3.
  eng::SceneObject& okraj = s.tw.Create("Okraj");
  okraj.SetLayer(TouchScena::kPodlaha);
  okraj.GetTransform().SetPosition({2.9f, 0.05f, 0});
  okraj.AddComponent<eng::BoxCollider>().SetSize({0.05f, 0.1f, 6});
  ObjektTouchPanel* panel = s.Vyber(*s.b);
  ASSERT_NE(panel, nullptr);
  eng::Transform* o = panel->Objekt();
  // Put straight onto the rim, its centre past it: beyond the rim there is only 5 cm of floor
  // for a 40 cm box, and no floor past that, so it comes back inside.
  o->SetPosition({2.95f, 0, 0});
  s.tw.Step(2);
  EXPECT_NEAR(o->Position().x, 2.875f - 0.2f, 0.01f);
  EXPECT_TRUE(panel->GetComponent<ObjektTouchVytlaceni>()->Volno(*o, eng::Vec3::Zero()));
}

// An object let go in a low, wide obstacle with no free spot beside it within reach goes up
// onto it; onto something with a moving rigid body (the car) it never goes.
TEST(ObjektTouchVytlaceni, AnObjectInALowWideObstacleGoesUpOntoIt) {
  EditaceScena s;
  eng::SceneObject& deska = s.tw.Create("Deska");
  deska.SetLayer(TouchScena::kObjekty);
  deska.GetTransform().SetPosition({1, 0.025f, 1.5f});
  deska.AddComponent<eng::BoxCollider>().SetSize({1.6f, 0.05f, 1.6f});
  ObjektTouchPanel* panel = s.Vyber(*s.b);
  ASSERT_NE(panel, nullptr);
  eng::Transform* o = panel->Objekt();
  ObjektTouchVytlaceni& v = *panel->GetComponent<ObjektTouchVytlaceni>();
  // B (40 cm) put in the 5 cm board's middle: 1 m to its sides, beyond the 60 cm reach.
  o->SetPosition({1, 0, 1.5f});
  s.tw.Step(2);
  EXPECT_NEAR(o->Position().y, 0.05f, 0.003f) << "on top of the board";
  EXPECT_NEAR(o->Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o->Position().z, 1.5f, 1e-4f);
  EXPECT_TRUE(v.Volno(*o, eng::Vec3::Zero()));
  EXPECT_FALSE(v.Prekryva());

  // The same board as a body that moves (as the car does): nothing goes up onto it.
  deska.AddComponent<eng::Rigidbody>();
  o->SetPosition({1, 0, 1.5f});
  EXPECT_FALSE(v.Vytlac(*o));
  EXPECT_NEAR(o->Position().y, 0.0f, 1e-6f);
}

TEST(ObjektTouchVytlaceni, TouchingIsNotOverlappingAndTheFirstPoseIsKept) {
  EditaceScena s;
  // B put against A's side before it is selected: touching, not overlapping, so it stays.
  s.b->posilanyObjekt->SetPosition({0.4f, 0, 0});
  ObjektTouchPanel* panel = s.Vyber(*s.b);
  ASSERT_NE(panel, nullptr);
  s.tw.Step(2);
  EXPECT_NEAR(s.b->posilanyObjekt->Position().x, 0.4f, 1e-6f);
  // A pose it already had when the panel opened is not pushed, even when it overlaps: the
  // player has not moved it yet.
  panel->ProvedPotvrzeni();
  s.tw.Step();
  s.b->posilanyObjekt->SetPosition({0.3f, 0, 0});
  s.tw.Step();
  ASSERT_NE(s.Vyber(*s.b), nullptr);
  s.tw.Step(2);
  EXPECT_NEAR(s.b->posilanyObjekt->Position().x, 0.3f, 1e-6f);
}

// The undo of a delete: the object made again from its template where it was, for a few
// seconds only.
struct ZpetScena : EditaceScena {
  ZpetScena() {
    sablona = &Krabice("Krabice", {0, 0, -2});
    sablona->posilanyObjekt->Owner().SetActive(false);
    rodic = &tw.Create("Podlozka");
    rodic->GetTransform().SetPosition({0.5f, 0, 0.5f});
    eng::SceneObject& kopie = tw.world.Instantiate(sablona->posilanyObjekt->Owner(), rodic);
    kopie.SetActive(true);
    kopie.GetTransform().SetLocalPosition({0.3f, 0, -0.2f});
    kopie.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 35, 0));
    kopie.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    objekt = &kopie.GetTransform();
    eng::SceneObject& chip = tw.Create("Chip", canvas);
    eng::SceneObject& z = tw.Create("Zpet");
    z.SetActive(false);
    zpet = &z.AddComponent<ObjektTouchZpet>();
    zpet->sablony = {sablona->posilanyObjekt};
    zpet->zobraz = {&chip};
    z.SetActive(true);
    this->chip = &chip;
    tw.Step(2);
  }
  ObjektTouchCollider* Collider() { return objekt->Owner().GetComponentInChildren<ObjektTouchCollider>(); }

  ObjektTouchCollider* sablona = nullptr;
  eng::SceneObject* rodic = nullptr;
  eng::SceneObject* chip = nullptr;
  eng::Transform* objekt = nullptr;
  ObjektTouchZpet* zpet = nullptr;
};

TEST(ObjektTouchZpet, UndoRestoresTheDeletedObjectWithItsTransform) {
  ZpetScena s;
  EXPECT_FALSE(s.chip->ActiveSelf()) << "no chip before a delete";
  ObjektTouchPanel* panel = s.Vyber(*s.Collider());
  ASSERT_NE(panel, nullptr);
  eng::Ref<eng::SceneObject> stary(s.objekt->Owner());
  s.zpet->Smaz(*panel);
  s.tw.Step();
  EXPECT_FALSE(stary) << "the delete itself is the panel's: the object is destroyed";
  EXPECT_EQ(s.PocetPanelu(), 0);
  EXPECT_TRUE(s.zpet->Nabizi());
  EXPECT_TRUE(s.chip->ActiveSelf());

  s.tw.StepSeconds(2);
  eng::Transform* novy = s.zpet->Vrat();
  ASSERT_NE(novy, nullptr);
  EXPECT_EQ(novy->Owner().Name(), "Krabice(Clone)");
  EXPECT_EQ(novy->Parent(), &s.rodic->GetTransform());
  EXPECT_NEAR(eng::Vec3::Distance(novy->LocalPosition(), {0.3f, 0, -0.2f}), 0, 1e-5f);
  EXPECT_NEAR(novy->LocalRotation().EulerAngles().y, 35, 1e-3f);
  EXPECT_NEAR(novy->LocalScale().x, 1.5f, 1e-6f);
  EXPECT_TRUE(novy->Owner().ActiveInHierarchy());
  EXPECT_FALSE(s.zpet->Nabizi());
  EXPECT_FALSE(s.chip->ActiveSelf());
  EXPECT_EQ(s.zpet->Vrat(), nullptr) << "one delete, one undo";

  // The object made again is selectable like the one deleted.
  s.tw.Step(2);
  ObjektTouchCollider* tc = novy->Owner().GetComponentInChildren<ObjektTouchCollider>();
  ASSERT_NE(tc, nullptr);
  EXPECT_NE(s.Vyber(*tc), nullptr);
}

TEST(ObjektTouchZpet, TheOfferEndsAfterItsTime) {
  ZpetScena s;
  ObjektTouchPanel* panel = s.Vyber(*s.Collider());
  ASSERT_NE(panel, nullptr);
  s.zpet->Smaz(*panel);
  s.tw.StepSeconds(3.8f);
  EXPECT_TRUE(s.zpet->Nabizi());
  s.tw.StepSeconds(0.4f);
  EXPECT_FALSE(s.zpet->Nabizi());
  EXPECT_FALSE(s.chip->ActiveSelf());
  EXPECT_EQ(s.zpet->Vrat(), nullptr);
  EXPECT_EQ(s.tw.world.FindObjectsOfType<ObjektTouchCollider>().size(), 2u) << "A and B only: nothing came back";
}

TEST(ObjektTouchZpet, AnObjectWithoutATemplateIsDeletedWithoutAnOffer) {
  ZpetScena s;
  // An earlier delete's offer ends too: it is no longer the latest delete.
  ObjektTouchPanel* prvni = s.Vyber(*s.Collider());
  ASSERT_NE(prvni, nullptr);
  s.zpet->Smaz(*prvni);
  s.tw.Step();
  ASSERT_TRUE(s.zpet->Nabizi());
  ObjektTouchPanel* panel = s.Vyber(*s.a);
  ASSERT_NE(panel, nullptr);
  eng::Ref<eng::SceneObject> a(s.a->posilanyObjekt->Owner());
  s.zpet->Smaz(*panel);
  s.tw.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(s.zpet->Nabizi());
  EXPECT_FALSE(s.chip->ActiveSelf());
}

}  // namespace
}  // namespace tabletop::test

namespace tabletop::test {
namespace {

eng::Rect PanelNaObrazovce(ObjektTouchPanel& p) {
  auto c = p.GetComponent<eng::RectTransform>()->GetWorldCorners();
  return eng::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

// The panel hangs below its object unless something it must keep clear of is there: then it
// takes another side, and it never covers the object itself.
TEST(ObjektTouchPanelMisto, ThePanelTakesASideClearOfTheObjectAndTheCar) {
  for (bool autoPod : {false, true}) {
    EditaceScena s;
    ObjektTouchPanelMisto& misto = s.panelSablona->Owner().AddComponent<ObjektTouchPanelMisto>();
    misto.vyhniTag = "Player";
    eng::SceneObject& auto_ = s.tw.Create("Auto");
    auto_.SetTag("Player");
    // Right below A on the screen (nearer the camera), or far away at the side.
    auto_.GetTransform().SetPosition(autoPod ? eng::Vec3{0, 0, -0.7f} : eng::Vec3{-2.5f, 0, 2});
    auto_.GetTransform().SetLocalScale({0.5f, 0.3f, 0.5f});
    auto_.AddComponent<eng::MeshFilter>(eng::Mesh::Builtin(eng::PrimitiveType::Cube));
    auto_.AddComponent<eng::MeshRenderer>();
    ObjektTouchPanel* panel = s.Vyber(*s.a);
    ASSERT_NE(panel, nullptr);
    s.tw.Step(60);  // the panel glides to its place
    ObjektTouchPanelMisto* m = panel->GetComponent<ObjektTouchPanelMisto>();
    eng::Rect objekt, autoRect;
    ASSERT_TRUE(m->ObdelnikNaObrazovce(*panel->Objekt(), objekt));
    ASSERT_TRUE(m->ObdelnikNaObrazovce(auto_.GetTransform(), autoRect));
    eng::Rect p = PanelNaObrazovce(*panel);
    EXPECT_FALSE(p.Overlaps(objekt)) << autoPod;
    EXPECT_FALSE(p.Overlaps(autoRect)) << autoPod;
    EXPECT_EQ(m->Zvolena() == ObjektTouchPanelMisto::Strana::Pod, !autoPod);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.XMax(), 1600);
  }
}

}  // namespace
}  // namespace tabletop::test
