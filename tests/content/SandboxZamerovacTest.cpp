// The object placer's aim mark: where it lies, its colour on a spot a tap would place on and
// on one the placer refuses (pinned in the renderer's pixels), a refused tap's flash, and the
// see-through ghost of the object on the mark (in pixels too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GlSuite.h"
#include "TestWorld.h"
#include "ar/AR_Instance.h"
#include "ar/AR_Nastaveni.h"
#include "ar/AR_System.h"
#include "ar/AR_Zamerovac.h"
#include "content/SandboxScene.h"
#include "content/SandboxZamerovac.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/window/Offscreen.h"

namespace tabletop::test {
namespace {

constexpr int kSirka = 540, kVyska = 960;

// A camera looking down at a 1.0 x 0.6 m floor (the placer's layer) lying on a wider board
// that is no floor, an object placer with one entry, and the sandbox's aim mark for it.
struct ScenaZamerovace {
  explicit ScenaZamerovace(eng::test::TestWorld& tw) : w(tw.world) {
    AR_System::_ar = false;  // no session to wait for: tracking from the first frame
    eng::Screen& screen = w.Service<eng::Screen>();
    screen.width = kSirka;
    screen.height = kVyska;
    tw.Create("AR").AddComponent<AR_Nastaveni>();
    eng::SceneObject& oko = tw.Create("Kamera");
    oko.SetTag("MainCamera");
    kamera = &oko.AddComponent<eng::Camera>();
    kamera->clearFlags = eng::CameraClearFlags::SolidColor;
    kamera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    oko.GetTransform().SetPosition({0, 0.9f, -0.7f});
    oko.GetTransform().SetRotation(eng::Quat::LookRotation(eng::Vec3{0, 0, 0.1f} - eng::Vec3{0, 0.9f, -0.7f}));

    deska = &Kvadr(tw, "Deska", {0, -0.02f, 0}, {3, 0.02f, 3}, {0.45f, 0.3f, 0.2f, 1}, 0);
    podlaha = &Kvadr(tw, "Podlaha", {0, 0, 0}, {1, 0.02f, 0.6f}, eng::Color::White(), content::kVrstvaPodlaha);
    sablona = &Kvadr(tw, "Kostka", {0, 2, 0}, {0.05f, 0.05f, 0.05f}, {0.2f, 0.3f, 0.9f, 1}, 9);
    sablona->SetActive(false);

    placer = &tw.Create("Placer").AddComponent<AR_Instance>();
    placer->predInstanci.collider.vrstva = eng::layers::Bit(content::kVrstvaPodlaha);
    AR_Instance::Objekt o;
    o.nazev = "Kostka";
    o.nastaveni.typ = AR_Instance::Objekt::Nastaveni::TypInstance::Collider;
    o.objekt.push_back(&sablona->GetTransform());
    placer->objekt.push_back(o);
    zamerovac = &content::PostavZamerovac(w, *placer);
    zamerovac->odmitnuto.AddListener([this] { ++odmitnuti; });
    tw.Step(2);
  }

  static eng::SceneObject& Kvadr(eng::test::TestWorld& tw, const std::string& jmeno, eng::Vec3 kde, eng::Vec3 velikost,
                                 eng::Color barva, int vrstva) {
    eng::SceneObject& o = eng::CreatePrimitive(tw.world, eng::PrimitiveType::Cube);
    o.SetName(jmeno);
    o.SetLayer(vrstva);
    o.GetTransform().SetPosition(kde);
    o.GetTransform().SetLocalScale(velikost);
    o.AddComponent<eng::BoxCollider>();
    eng::Material& m = o.GetComponent<eng::MeshRenderer>()->GetMaterial();
    m.color = barva;
    m.lit = false;  // the colours come out as set
    return o;
  }

  // The screen point of a point on the top of the floor (y 0.01) or of the board (y -0.01).
  eng::Vec2 Bod(eng::Vec3 svet) const {
    eng::Vec3 s = kamera->WorldToScreenPoint(svet);
    return {s.x, s.y};
  }
  void Miri(eng::Vec2 bod) { w.Service<eng::Input>().Source().MouseMove(bod); }
  eng::Transform& Znacka() const { return zamerovac->znacka->GetTransform(); }
  bool ZnackaVidet() const { return zamerovac->znacka->Enabled(); }

  eng::World& w;
  eng::Camera* kamera = nullptr;
  eng::SceneObject* deska = nullptr;
  eng::SceneObject* podlaha = nullptr;
  eng::SceneObject* sablona = nullptr;
  AR_Instance* placer = nullptr;
  AR_Zamerovac* zamerovac = nullptr;
  int odmitnuti = 0;
};

const eng::Vec3 kNaPodlaze{0.3f, 0.01f, 0.1f};
const eng::Vec3 kVedlePodlahy{0.2f, -0.01f, 0.5f};  // on the board, past the floor's far edge

TEST(SandboxZamerovacTest, FollowsTheAimGreenOnTheFloorRedBesideItHiddenWithoutAPick) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  s.Miri(s.Bod(kNaPodlaze));
  tw.Step();
  EXPECT_FALSE(s.ZnackaVidet()) << "no pick pending: no mark";
  EXPECT_EQ(s.zamerovac->StavZnacky(), AR_Zamerovac::Stav::Skryto);

  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  ASSERT_TRUE(s.ZnackaVidet());
  EXPECT_EQ(s.zamerovac->StavZnacky(), AR_Zamerovac::Stav::Platne);
  EXPECT_NEAR(eng::Vec3::Distance(s.Znacka().Position(), kNaPodlaze), 0, 0.005f) << "lies where the pointer aims";

  s.Miri(s.Bod(kVedlePodlahy));
  tw.Step();
  EXPECT_EQ(s.zamerovac->StavZnacky(), AR_Zamerovac::Stav::Odmitnuto);
  EXPECT_NEAR(eng::Vec3::Distance(s.Znacka().Position(), kVedlePodlahy), 0, 0.005f);

  // Pointing into the empty dark over the board's far edge: nothing to lie on.
  s.Miri({kSirka * 0.5f, kVyska - 2.0f});
  tw.Step();
  EXPECT_FALSE(s.ZnackaVidet());
  EXPECT_EQ(s.odmitnuti, 0) << "aiming is no tap";
}

TEST(SandboxZamerovacTest, ARefusedTapFlashesAndShakesTheMarkWhereItFellAndTheNextTapPlaces) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  eng::InputSource& in = s.w.Service<eng::Input>().Source();

  const eng::Vec2 vedle = s.Bod(kVedlePodlahy);
  in.TouchDown(0, vedle);
  tw.Step();
  EXPECT_EQ(s.odmitnuti, 1) << "the refused tap is reported once";
  EXPECT_TRUE(s.zamerovac->Blika());
  EXPECT_EQ(s.placer->CekajiciPozadavky(), 1) << "the pick still waits";
  in.TouchUp(0, vedle);
  // The pointer goes back over the floor, the flash stays at the refused spot and shakes.
  s.Miri(s.Bod(kNaPodlaze));
  float nejvic = 0;
  for (int i = 0; i < 10; ++i) {
    tw.Step();
    EXPECT_EQ(s.zamerovac->StavZnacky(), AR_Zamerovac::Stav::Odmitnuto);
    nejvic = std::max(nejvic, std::abs(s.Znacka().Position().x - kVedlePodlahy.x));  // sideways on the screen
    EXPECT_LT(eng::Vec3::Distance(s.Znacka().Position(), kVedlePodlahy), 0.02f);
  }
  EXPECT_GT(nejvic, 0.002f) << "the mark shakes";
  tw.StepSeconds(s.zamerovac->odmitnuti.cas);
  EXPECT_FALSE(s.zamerovac->Blika());
  EXPECT_EQ(s.zamerovac->StavZnacky(), AR_Zamerovac::Stav::Platne) << "back to following the pointer";
  EXPECT_NEAR(s.Znacka().LocalScale().x, std::max(0.035f, s.zamerovac->PolomerPudorysu()), 1e-4f) << "back to its size";

  const eng::Vec2 na = s.Bod(kNaPodlaze);
  in.TouchDown(0, na);
  tw.Step();
  in.TouchUp(0, na);
  tw.Step();
  EXPECT_EQ(s.odmitnuti, 1) << "a tap on the floor is no refusal";
  EXPECT_EQ(s.placer->CekajiciPozadavky(), 0);
  ASSERT_NE(s.placer->PosledniInstance(), nullptr);
  EXPECT_NEAR(s.placer->PosledniInstance()->Position().x, kNaPodlaze.x, 0.005f);
  EXPECT_FALSE(s.ZnackaVidet()) << "placed: the mark is gone";
}

TEST(SandboxZamerovacTest, TheRingEnclosesTheFootprintOfTheObjectAPickPlaces) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  // A long wall: 0.4 m by 0.2 m seen from above.
  s.sablona->GetTransform().SetLocalScale({0.4f, 0.05f, 0.2f});
  s.Miri(s.Bod(kNaPodlaze));
  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  ASSERT_TRUE(s.ZnackaVidet());
  EXPECT_NEAR(s.zamerovac->PolomerPudorysu(), std::hypot(0.2f, 0.1f), 1e-3f);
  EXPECT_NEAR(s.Znacka().LocalScale().x, std::hypot(0.2f, 0.1f), 1e-3f) << "the ring shows the room it needs";
  // A small one keeps the ring's own size.
  s.sablona->GetTransform().SetLocalScale({0.02f, 0.02f, 0.02f});
  tw.Step();
  EXPECT_NEAR(s.Znacka().LocalScale().x, 0.035f, 1e-4f);
}

TEST(SandboxZamerovacTest, AGhostOfTheObjectStandsOnTheRingTurnedAsItWillBePlaced) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  AR_Instance::Objekt& o = s.placer->objekt[0];
  o.rotace.automaticky = true;  // as the sandbox's objects: facing the player, then half round
  o.rotace.offset = 180;
  o.pozice.offset = 0.025f;
  s.Miri(s.Bod(kNaPodlaze));
  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  eng::SceneObject* duch = s.zamerovac->Duch();
  ASSERT_NE(duch, nullptr);
  EXPECT_TRUE(duch->ActiveInHierarchy());
  EXPECT_NEAR(eng::Vec3::Distance(duch->GetTransform().Position(), kNaPodlaze + eng::Vec3{0, 0.025f, 0}), 0, 0.005f)
      << "on the aim point, at the entry's height";
  EXPECT_TRUE(duch->GetComponentsInChildren<eng::Collider>(true).empty()) << "meshes only: nothing to hit";
  const auto dily = duch->GetComponentsInChildren<eng::MeshRenderer>(true);
  ASSERT_EQ(dily.size(), 1u) << "one part per renderer of the template";
  const eng::Material& m = *dily[0]->SharedMaterial();
  EXPECT_TRUE(m.IsTransparent());
  EXPECT_NEAR(m.color.g, s.zamerovac->barvaPlatne.g, 1e-4f);
  EXPECT_LT(m.color.a, 0.6f) << "see-through";
  const eng::Quat natoceni = duch->GetTransform().Rotation();

  s.Miri(s.Bod(kVedlePodlahy));
  tw.Step();
  EXPECT_NEAR(m.color.r, s.zamerovac->barvaOdmitnuto.r, 1e-4f) << "red where the tap would be refused";
  EXPECT_EQ(s.zamerovac->Duch(), duch) << "built once for the pick";

  const eng::Vec2 na = s.Bod(kNaPodlaze);
  s.Miri(na);
  tw.Step();
  eng::InputSource& in = s.w.Service<eng::Input>().Source();
  in.TouchDown(0, na);
  tw.Step();
  in.TouchUp(0, na);
  tw.Step();
  ASSERT_NE(s.placer->PosledniInstance(), nullptr);
  EXPECT_LT(eng::Quat::Angle(s.placer->PosledniInstance()->Rotation(), natoceni), 1.0f)
      << "placed the way the ghost stood";
  EXPECT_FALSE(duch->ActiveSelf()) << "placed: the ghost is gone";
}

// The mark's colour as the renderer draws it: the dot in its middle, under the pointer.
class SandboxZamerovacPixelTest : public eng::GlSuite {
 protected:
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
  }
  eng::Color Pixel(eng::World& w, eng::Vec2 bod) {
    int sirka = 0, vyska = 0;
    std::vector<uint8_t> px = renderer_->Render(w, sirka, vyska);
    EXPECT_EQ(sirka, kSirka);
    const int x = std::clamp(static_cast<int>(bod.x), 0, sirka - 1);
    const int y = std::clamp(vyska - 1 - static_cast<int>(bod.y), 0, vyska - 1);  // rows top down
    const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(sirka) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

TEST_F(SandboxZamerovacPixelTest, GreenOnASpotThatPlacesRedOnARefusedOne) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  s.zamerovac->duch = false;  // the ring alone: the see-through ghost over it is tested apart
  const eng::Vec2 na = s.Bod(kNaPodlaze), vedle = s.Bod(kVedlePodlahy);
  s.Miri(na);
  tw.Step();
  const eng::Color bezVyberu = Pixel(s.w, na);
  EXPECT_GT(bezVyberu.r, 0.5f) << "no pick: the floor itself";
  EXPECT_GT(bezVyberu.b, 0.5f);

  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  const eng::Color zelena = Pixel(s.w, na);
  EXPECT_GT(zelena.g, 0.75f) << zelena.r << " " << zelena.g << " " << zelena.b;
  EXPECT_LT(zelena.r, 0.4f);
  EXPECT_LT(zelena.b, 0.5f);

  s.Miri(vedle);
  tw.Step();
  const eng::Color cervena = Pixel(s.w, vedle);
  EXPECT_GT(cervena.r, 0.8f) << cervena.r << " " << cervena.g << " " << cervena.b;
  EXPECT_LT(cervena.g, 0.35f);
  EXPECT_LT(cervena.b, 0.35f);
  // Where the mark left, the floor shows again.
  const eng::Color podlaha = Pixel(s.w, na);
  EXPECT_GT(podlaha.b, 0.5f) << "the mark follows the pointer, it leaves nothing behind";
}

float Kanal(const eng::Color& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

// The ghost as the renderer draws it: over the ring where the pointer aims, see-through (its
// pixel lies between what is under it and the ghost drawn opaque, by its alpha), following the
// aim, and gone when the pick ends.
TEST_F(SandboxZamerovacPixelTest, TheGhostIsDrawnSeeThroughOnTheRingAndGoesWithThePick) {
  eng::test::TestWorld tw;
  ScenaZamerovace s(tw);
  // A tall block standing on the floor, so that its top half is seen over the floor beyond the
  // ring lying around its foot.
  s.sablona->GetTransform().SetLocalScale({0.05f, 0.12f, 0.05f});
  s.placer->objekt[0].pozice.offset = 0.06f;
  const eng::Vec3 jinde{-0.25f, 0.01f, -0.1f};
  s.Miri(s.Bod(kNaPodlaze));
  tw.Step();
  // A point high on the ghost's front, and the same point of where it will stand after the aim
  // moves.
  const eng::Vec3 vysoko{0, 0.1f, -0.024f};
  const eng::Vec2 telo = s.Bod(kNaPodlaze + vysoko);
  const eng::Vec2 teloJinde = s.Bod(jinde + vysoko);
  const eng::Color podlaha = Pixel(s.w, telo), podlahaJinde = Pixel(s.w, teloJinde);

  s.placer->ProvedInstanci("Kostka");
  tw.Step(2);
  ASSERT_NE(s.zamerovac->Duch(), nullptr);
  const eng::Color sDuchem = Pixel(s.w, telo);
  s.zamerovac->duch = false;
  tw.Step();
  const eng::Color bezDucha = Pixel(s.w, telo);  // the ring (or the floor) under the ghost
  s.zamerovac->duch = true;
  const float alfa = s.zamerovac->pruhlednostDucha;
  s.zamerovac->pruhlednostDucha = 1;
  tw.Step();
  const eng::Color plny = Pixel(s.w, telo);  // the ghost drawn opaque
  s.zamerovac->pruhlednostDucha = alfa;
  tw.Step();
  auto popis = [](const eng::Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  };
  SCOPED_TRACE("with " + popis(sDuchem) + ", under " + popis(bezDucha) + ", opaque " + popis(plny));
  float rozdil = 0;
  for (int k = 0; k < 3; ++k) rozdil += std::fabs(Kanal(plny, k) - Kanal(bezDucha, k));
  ASSERT_GT(rozdil, 0.3f) << "the opaque ghost stands out from what is under it";
  // How far each channel went from what is under it towards the opaque ghost: the same share in
  // every channel (a see-through layer, not another colour), and that share is the ghost's
  // alpha: one layer, its back faces not blended behind its front (with them it would be
  // 1 - (1 - alpha)^2, about 0.62).
  float podil[3];
  for (int k = 0; k < 3; ++k)
    podil[k] = (Kanal(sDuchem, k) - Kanal(bezDucha, k)) / (Kanal(plny, k) - Kanal(bezDucha, k));
  EXPECT_NEAR(podil[1], alfa, 0.04f);
  EXPECT_NEAR(podil[0], podil[1], 0.05f);
  EXPECT_NEAR(podil[2], podil[1], 0.05f);
  EXPECT_GT(plny.g, plny.r) << "green on a spot that places";

  // The ghost follows the aim: the floor where it stood, the ghost where it went.
  s.Miri(s.Bod(jinde));
  tw.Step();
  const eng::Color opustene = Pixel(s.w, telo);
  const eng::Color novy = Pixel(s.w, teloJinde);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Kanal(opustene, k), Kanal(podlaha, k), 0.02f) << "channel " << k;
  EXPECT_GT(std::fabs(novy.r - podlahaJinde.r) + std::fabs(novy.b - podlahaJinde.b), 0.2f)
      << popis(novy) << " against the floor's " << popis(podlahaJinde);

  // The pick ends (taken back): nothing of the ghost or the ring is drawn.
  s.placer->ZrusPozadavky();
  tw.Step();
  const eng::Color potom = Pixel(s.w, teloJinde);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Kanal(potom, k), Kanal(podlahaJinde, k), 0.02f) << "channel " << k;
  EXPECT_FALSE(s.zamerovac->Duch()->ActiveInHierarchy());
}

}  // namespace
}  // namespace tabletop::test
