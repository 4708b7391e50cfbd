/*
 * Runs AR placement against a simulated tracked table and checks what ends up in the scene. Each
 * test makes an inactive template, hands it to a placer component, files a request by name, lets
 * at least one frame pass and then taps the screen or presses a key. The fixture has to find the
 * table and aim the camera at it first, because tap positions come from projecting a tracked
 * plane's centre onto the screen. Results are read back through copies found by tag and name, the
 * placer's count of pending requests and the anchors on placed objects.
 */
#include "ar/AR_Instance.h"

#include <gtest/gtest.h>

#include "SpineScena.h"
#include "platform/ar/ArPlane.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace tabletop::test {
namespace {

// Differs from layer 0, so the preview test can tell a collider's own layer from the one it gets
// while pointing.
constexpr int kVrstvaAuta = 9;

using Umisteni = AR_Instance::PredInstanciNastaveni::UmisteniTyp;

class AR_InstanceTest : public ::testing::Test {
 protected:
  // The fatal assertion matters here: when it fails inside SetUp, GoogleTest skips the test body,
  // so no test goes on to use a plane that was not found.
  void SetUp() override {
    s.pointCloud->trackovani.autoSchovani.aktivni = false;
    ASSERT_TRUE(s.NajdiStul());
    // Stopped before the aim is set, so that the path cannot carry the device away from the table
    // in later frames.
    s.platform().StopPath();
    DivejSeNaStul();
  }
  // The step after the aim lets a frame run with the new pose before a test projects points
  // through the camera.
  void DivejSeNaStul() {
    s.DivejSeDolu(kStul);
    s.tw.Step();
  }
  // An inactive template "Auto" tagged "Player": a box collider on a layer of its own, with a
  // child that has one too.
  eng::SceneObject& Sablona(const char* nazev = "Auto") {
    eng::SceneObject& o = s.tw.Create(nazev);
    o.SetTag("Player");
    o.SetLayer(kVrstvaAuta);
    o.AddComponent<eng::BoxCollider>().SetSize({0.1f, 0.05f, 0.2f});
    eng::SceneObject& kolo = s.tw.Create("Kolo", &o);
    kolo.SetLayer(kVrstvaAuta);
    kolo.AddComponent<eng::BoxCollider>().SetSize({0.02f, 0.02f, 0.02f});
    o.SetActive(false);
    return o;
  }
  // Makes a new placer with a single entry holding a single template. The entry name is what
  // requests are matched against and need not equal the template's own name. Each call gives a
  // separate placer, so pending requests are counted per placer.
  AR_Instance& Placer(eng::SceneObject& sablona, const std::string& nazev = "Auto") {
    AR_Instance& p = s.tw.Create("Placer").AddComponent<AR_Instance>();
    AR_Instance::Objekt o;
    o.nazev = nazev;
    o.objekt.push_back(&sablona.GetTransform());
    p.objekt.push_back(o);
    return p;
  }
  // The template carries the same tag as its copies, so the exact name, the template's name plus
  // "(Clone)", is what keeps it out of the result.
  std::vector<eng::SceneObject*> Kopie(const std::string& nazev = "Auto(Clone)") {
    std::vector<eng::SceneObject*> out;
    for (eng::SceneObject* o : s.tw.world.FindObjectsWithTag("Player"))
      if (o->Name() == nazev) out.push_back(o);
    return out;
  }
  eng::Vec2 StredStolu() { return s.NaObrazovce(StulPlane()->Center()); }
  // Gives the first horizontal plane being tracked, or null when there is none. StredStolu uses
  // the result directly, so it may be called only once the table is tracked.
  eng::ArPlane* StulPlane() {
    for (eng::ArPlane* p : s.nastaveni->ARPlaneManagerKomponenta()->Trackables())
      if (eng::IsHorizontal(p->Alignment())) return p;
    return nullptr;
  }

  SpineScena s;
};

TEST_F(AR_InstanceTest, FingerTapPlacesOnTheTrackedTableAtTheHitPlusOffset) {
  eng::SceneObject& sablona = Sablona();
  AR_Instance& p = Placer(sablona);
  p.objekt[0].pozice.offset = 0.05f;
  int pred = 0, po = 0;
  p.predInstanci.metoda.AddListener([&pred] { ++pred; });
  p.poInstanci.metoda.AddListener([&po] { ++po; });
  // No entry has this name, so the placer falls back to its first one, yet PosledniNazev later
  // returns the name exactly as it was requested.
  p.ProvedInstanci("neznamy nazev: the first entry");
  s.tw.Step(2);
  // The "before" callback has already run once here, with nothing placed, while the "after"
  // callback is counted only once the tap has made the copy.
  EXPECT_EQ(pred, 1);
  EXPECT_TRUE(Kopie().empty()) << "nothing without a tap";

  s.Tukni(StredStolu());
  std::vector<eng::SceneObject*> auta = Kopie();
  ASSERT_EQ(auta.size(), 1u);
  // The table top lies at 0.45 and the entry's offset adds 0.05, so the copy is expected at a
  // height of 0.50.
  EXPECT_NEAR(auta[0]->GetTransform().Position().y, 0.45f + 0.05f, 0.002f);
  EXPECT_NE(auta[0]->GetComponent<eng::ArAnchor>(), nullptr) << "parent set: anchored to the spot";
  EXPECT_EQ(p.PosledniInstance(), &auta[0]->GetTransform());
  EXPECT_EQ(p.PosledniNazev(), "neznamy nazev: the first entry");
  EXPECT_EQ(po, 1);
  EXPECT_EQ(p.CekajiciPozadavky(), 0);
  EXPECT_EQ(auta[0]->Layer(), kVrstvaAuta);
}

TEST_F(AR_InstanceTest, HitAcceptanceByPlaneAlignment) {
  // The wall in front of the desk: a vertical plane beside the table's horizontal one.
  const eng::Vec3 oko{0.8f, 1.4f, 1.5f}, stena{0.8f, 1.3f, 2.5f};
  s.platform().FollowPath(eng::ArDevicePath::Sweep(oko, stena, 0.08f, 2.0f, 3));
  s.tw.StepSeconds(3);
  eng::ArPlane* zed = nullptr;
  for (eng::ArPlane* pl : s.nastaveni->ARPlaneManagerKomponenta()->Trackables())
    if (eng::IsVertical(pl->Alignment())) zed = pl;
  ASSERT_NE(zed, nullptr);
  ASSERT_NE(StulPlane(), nullptr);

  struct Pripad {
    bool horizontalni, vertikalni, naZed;
    bool umisteno;
  };
  // Columns are: horizontal planes accepted, vertical planes accepted, aim at the wall, placement
  // expected. The second row accepts horizontal planes only and aims at the wall, so nothing is
  // placed. The last row accepts neither kind, so even the table is refused.
  const std::vector<Pripad> pripady = {
      {true, false, false, true},  {true, false, true, false}, {false, true, true, true},
      {false, true, false, false}, {true, true, true, true},   {false, false, false, false},
  };
  eng::SceneObject& sablona = Sablona();
  for (size_t i = 0; i < pripady.size(); ++i) {
    const Pripad& c = pripady[i];
    AR_Instance& p = Placer(sablona);
    p.predInstanci.pointCloud.plochy.horizontalni = c.horizontalni;
    p.predInstanci.pointCloud.plochy.vertikalni = c.vertikalni;
    eng::Vec3 cil;
    if (c.naZed) {
      s.platform().SetDevicePose({oko, eng::Quat::LookRotation(zed->Center() - oko)});
      cil = zed->Center();
    } else {
      s.DivejSeDolu(StulPlane()->Center());
      cil = StulPlane()->Center();
    }
    s.tw.Step();
    // Copies from earlier rows stay in the scene, so each row is judged by how many its own tap
    // adds.
    size_t pred = Kopie().size();
    EXPECT_FALSE(p.CilDotyku(s.NaObrazovce(cil))) << "nothing pending, no target; case " << i;
    p.ProvedInstanci("Auto");
    s.tw.Step();
    // What the placer says a tap there would land on is what the tap then does.
    const auto cilDotyku = p.CilDotyku(s.NaObrazovce(cil));
    EXPECT_EQ(cilDotyku.has_value(), c.umisteno) << "case " << i;
    if (cilDotyku) {
      EXPECT_LT(eng::Vec3::Distance(cilDotyku->bod, cil), 0.01f) << "case " << i;
    }
    s.Tukni(s.NaObrazovce(cil));
    EXPECT_EQ(Kopie().size() - pred, c.umisteno ? 1u : 0u) << "case " << i;
    // A refused tap does not use up the request, which stays pending.
    EXPECT_EQ(p.CekajiciPozadavky(), c.umisteno ? 0 : 1) << "case " << i;
    // Removed with its request, because a request left over from a refused row could otherwise be
    // met by a later row's tap and spoil that row's count.
    s.tw.world.Destroy(&p.Owner());
    s.tw.Step();
  }
}

TEST_F(AR_InstanceTest, TapOnTheUiNeverPlacesAFingerObject) {
  eng::SceneObject& canvas = s.tw.Create("Canvas");
  eng::EnsureRectTransform(canvas);
  canvas.AddComponent<eng::Canvas>();
  eng::SceneObject& tlacitko = s.tw.Create("Tlacitko", &canvas);
  // Large enough to lie over the screen position of the table centre, which is where both taps
  // land.
  eng::EnsureRectTransform(tlacitko).SetSizeDelta({1600, 900});
  tlacitko.AddComponent<eng::Image>();

  AR_Instance& p = Placer(Sablona());
  p.ProvedInstanci("Auto");
  s.tw.Step();
  s.Tukni(StredStolu());
  s.tw.Step(3);
  EXPECT_TRUE(Kopie().empty());
  // The UI swallowed the tap but not the request, so the second tap can place without another call
  // to ProvedInstanci.
  EXPECT_EQ(p.CekajiciPozadavky(), 1);

  tlacitko.SetActive(false);
  s.Tukni(StredStolu());
  EXPECT_EQ(Kopie().size(), 1u) << "the same request places once the UI is gone";
}

TEST_F(AR_InstanceTest, OneTapSatisfiesEveryPendingRequestUnlessThePlacerMergesThem) {
  struct Pripad {
    bool slucovat;
    size_t auta;
  };
  for (const Pripad c : {Pripad{false, 2}, Pripad{true, 1}}) {
    SCOPED_TRACE(c.slucovat);
    // The template name changes with the case because the first case's copies are still in the
    // world during the second. The entry name stays "Auto", so the requests are the same in both.
    AR_Instance& p = Placer(Sablona(c.slucovat ? "Sloucene" : "Nezavisle"), "Auto");
    p.slucovatPozadavky = c.slucovat;
    p.ProvedInstanci("Auto");
    p.ProvedInstanci("Auto");
    // Two requests are filed in both cases. Without merging, 2 are pending and one tap makes 2
    // copies; with merging, the count is 1 and so is the number of copies.
    EXPECT_EQ(p.CekajiciPozadavky(), static_cast<int>(c.auta));
    s.tw.Step(2);
    s.Tukni(StredStolu());
    EXPECT_EQ(Kopie(c.slucovat ? "Sloucene(Clone)" : "Nezavisle(Clone)").size(), c.auta);
    EXPECT_EQ(p.CekajiciPozadavky(), 0);
    // A second tap makes nothing more: nothing is pending.
    s.Tukni(StredStolu());
    EXPECT_EQ(Kopie(c.slucovat ? "Sloucene(Clone)" : "Nezavisle(Clone)").size(), c.auta);
  }
}

TEST_F(AR_InstanceTest, PointingPreviewSwapsColliderLayersAndRestoresThemOnConfirmation) {
  AR_Instance& p = Placer(Sablona());
  // In this mode the copy exists as soon as a request is pending and follows the aim. The
  // confirmation fixes that same object in place instead of making another.
  p.predInstanci.umisteni = Umisteni::Ukazanim;
  p.objekt[0].rotace.offset = 30;  // automaticky off
  p.ProvedInstanci("Auto");
  s.tw.Step(3);
  std::vector<eng::SceneObject*> auta = Kopie();
  ASSERT_EQ(auta.size(), 1u) << "the preview object exists while pointing";
  eng::SceneObject& auto_ = *auta[0];
  EXPECT_EQ(auto_.Layer(), 0);
  EXPECT_EQ(auto_.Child(0)->Layer(), 0);
  EXPECT_NEAR(auto_.GetTransform().Position().y, 0.45f, 0.002f);
  // The offset turn is taken from the base rotation every frame: it does not add up.
  s.tw.Step(10);
  EXPECT_NEAR(auto_.GetTransform().EulerAngles().y, 30, 0.01f);

  // Pointing at the ceiling: no plane in view, the preview is parked out of sight, and a
  // confirmation there is not taken.
  eng::Vec3 oko = kStul + eng::Vec3(0, 0.3f, 0);
  s.platform().SetDevicePose({oko, eng::Quat::LookRotation(eng::Vec3(0, 1, 0.01f))});
  s.tw.Step();
  // The preview is moved far down rather than deactivated or destroyed, so the reference taken
  // above remains valid for the rest of the test.
  EXPECT_FLOAT_EQ(auto_.GetTransform().Position().y, -10000);
  // Press and release get a frame each, so that one frame sees the key go down.
  s.input().Source().KeyDown(eng::Key::Space);
  s.tw.Step();
  s.input().Source().KeyUp(eng::Key::Space);
  s.tw.Step();
  EXPECT_EQ(auto_.Layer(), 0) << "still previewing";
  EXPECT_EQ(p.CekajiciPozadavky(), 1);
  // The anchor comes only with a confirmed placement, so a preview must not have one.
  EXPECT_EQ(auto_.GetComponent<eng::ArAnchor>(), nullptr);

  // Back on the table: a key press confirms wherever the touch is.
  DivejSeNaStul();
  s.input().Source().KeyDown(eng::Key::Space);
  s.tw.Step();
  s.input().Source().KeyUp(eng::Key::Space);
  s.tw.Step();
  EXPECT_EQ(p.CekajiciPozadavky(), 0);
  EXPECT_EQ(auto_.Layer(), kVrstvaAuta);
  EXPECT_EQ(auto_.Child(0)->Layer(), kVrstvaAuta);
  EXPECT_NEAR(auto_.GetTransform().Position().y, 0.45f, 0.002f);
  EXPECT_NEAR(auto_.GetTransform().EulerAngles().y, 30, 0.01f);
  EXPECT_NE(auto_.GetComponent<eng::ArAnchor>(), nullptr);
}

TEST_F(AR_InstanceTest, AutomaticRotationFacesTheCameraThenTurnsByTheOffset) {
  AR_Instance& p = Placer(Sablona());
  p.objekt[0].rotace.automaticky = true;
  p.objekt[0].rotace.offset = 90;
  // The camera stands off to one side of the spot, not straight above it.
  eng::Vec3 cil = StulPlane()->Center();
  // The sideways part is needed because a camera directly above the spot would give no horizontal
  // direction to face.
  eng::Vec3 oko = cil + eng::Vec3(-0.3f, 0.3f, 0);
  s.platform().SetDevicePose({oko, eng::Quat::LookRotation(cil - oko)});
  s.tw.Step();
  p.ProvedInstanci("Auto");
  s.tw.Step();
  s.Tukni(s.NaObrazovce(cil));
  ASSERT_EQ(Kopie().size(), 1u);
  eng::Transform& t = Kopie()[0]->GetTransform();
  // Facing the camera means +Z towards -X; the 90 degree turn then points +Z at +Z.
  EXPECT_NEAR(t.Forward().z, 1, 0.02f);
  // The camera is 0.3 above the spot as well as beside it, and that height must not tip the
  // object: it turns about the vertical only.
  EXPECT_NEAR(t.Up().y, 1, 1e-4f);
}

TEST_F(AR_InstanceTest, MovingTheTemplateItselfReplacesItsAnchor) {
  eng::SceneObject& podlaha = Sablona("Podlaha");
  AR_Instance& p = Placer(podlaha, "Podlaha");
  // Makes the placer activate and move the template itself instead of copying it, so a second
  // placement meets the anchor left by the first.
  p.objekt[0].nastaveni.instance = false;
  p.ProvedInstanci("Podlaha");
  s.tw.Step();
  s.Tukni(StredStolu());
  EXPECT_TRUE(podlaha.ActiveSelf());
  eng::ArAnchor* prvni = podlaha.GetComponent<eng::ArAnchor>();
  ASSERT_NE(prvni, nullptr);
  // Becomes empty when the anchor is destroyed, which lets the test ask about the old anchor
  // without touching a raw pointer that may no longer be valid.
  eng::Ref<eng::ArAnchor> prvniRef = prvni;

  p.ProvedInstanci("Podlaha");
  s.tw.Step();
  // Shifted sideways so that the second placement lands on a different spot of the same table.
  s.Tukni(StredStolu() + eng::Vec2(40, 0));
  s.tw.Step();
  EXPECT_FALSE(prvniRef) << "the old anchor is removed";
  std::vector<eng::ArAnchor*> kotvy = podlaha.GetComponents<eng::ArAnchor>();
  EXPECT_EQ(kotvy.size(), 1u) << "and a new one added";
  EXPECT_TRUE(Kopie("Podlaha(Clone)").empty());
}

TEST_F(AR_InstanceTest, MeshRendererRulesFollowThePendingPlacement) {
  eng::SceneObject& podlaha = s.tw.Create("Podlaha");
  podlaha.SetTag("Podlaha");
  auto& r = podlaha.AddComponent<eng::MeshRenderer>();
  AR_Instance& p = Placer(Sablona());
  AR_Instance::MeshRendererNastaveni pravidlo;  // tag "Podlaha", shown only while pending
  pravidlo.zobrazeni = AR_Instance::MeshRendererNastaveni::TypZobrazeni::Zobraz;
  // The vector stores a copy, so the rule has to be filled in before this line.
  p.predInstanci.pointCloud.meshRenderer.push_back(pravidlo);
  // Starts disabled, so that finding it enabled two frames later can only be the rule's work.
  r.SetEnabled(false);
  p.ProvedInstanci("Auto");
  s.tw.Step(2);
  EXPECT_TRUE(r.Enabled());
  s.Tukni(StredStolu());
  EXPECT_FALSE(r.Enabled());
}

}  // namespace
}  // namespace tabletop::test
