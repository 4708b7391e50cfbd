// Applying a level: the record chosen, effects by graphics device, antialiasing, fog, the camera
// volume, and the quality objects and materials.
#include "KvalitaScena.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "quality/KvalitaMaterial.h"
#include "quality/KvalitaObjekt.h"
#include "quality/KvalitaObjekt_V2.h"

namespace tabletop::test {
namespace {

using Efekty = KvalitaManager::Stupne::Efekty;
using Typ = Efekty::TypGrafiky;
using AA = KvalitaManager::Stupne::AntialiasingOverride;

// Sets the version string alone, since that is what the choice of effects is tested against; the
// rest of the profile keeps its defaults.
eng::DeviceProfile Verze(const char* verze) {
  eng::DeviceProfile p;
  p.graphicsDeviceVersion = verze;
  return p;
}

// NastavGrafiku with a level stores that level unchanged and clamps only when it picks the record:
// 3 is stored, but the system's limit of 2 makes L2 the record applied, even though the manager
// has five. Without an argument it works from the stored level, so -7 gives L0 and 99 gives L2.
TEST(KvalitaManager, AppliesTheClampedRecordAndKeepsTheForcedLevel) {
  KvalitaScena s;
  KvalitaSystem& ks = s.System();  // PocetStupnuGrafiky 2
  ks.Init();
  KvalitaManager& m = s.Manager(5);
  m.NastavGrafiku(3);
  EXPECT_EQ(s.Ulozeno(), 3) << "the forced level is stored as asked";
  EXPECT_TRUE(s.tw.log.Contains("KvalitaManager: Stupen [L2]"));
  EXPECT_EQ(eng::QualitySettings::Of(s.w).GetQualityLevel(), 2);

  // Hand-set values outside the table never index outside it.
  for (int stored : {-7, 99}) {
    // Cleared on each pass, because the "Stupen [L2]" line from the first call would otherwise
    // satisfy the check for 99.
    s.tw.log.Clear();
    ks.SetStupenGrafiky(stored);
    m.NastavGrafiku();
    EXPECT_TRUE(s.tw.log.Contains(stored < 0 ? "Stupen [L0]" : "Stupen [L2]")) << stored;
  }
  EXPECT_TRUE(m.Init());
}

// An ES 3 device takes the OpenGLES3 entry, an ES 2 device the OpenGLES2 entry, and a device that
// is neither, here Vulkan, falls back to the first Zakladni entry. The flags in each case say
// which of the three lights must end up on.
TEST(KvalitaManager, EffectsAreChosenByTheGraphicsDevice) {
  struct Case {
    const char* verze;
    bool zakladni, es2, es3;
  };
  const Case cases[] = {
      {"OpenGL ES 3.2", false, false, true},
      {"OpenGL ES 2.0", false, true, false},
      {"Vulkan 1.1", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verze);
    KvalitaScena s(Verze(c.verze));
    s.System().Init();
    eng::Light& zakladni = s.tw.Create("Zakladni").AddComponent<eng::Light>();
    eng::Light& druhyZakladni = s.tw.Create("Zakladni 2").AddComponent<eng::Light>();
    eng::Light& es2 = s.tw.Create("ES2").AddComponent<eng::Light>();
    eng::Light& es3 = s.tw.Create("ES3").AddComponent<eng::Light>();
    eng::Light& jinyStupen = s.tw.Create("Jiny").AddComponent<eng::Light>();
    KvalitaManager& m = s.Manager(2, [&](KvalitaManager& k) {
      // Belongs to level 0 while level 1 is applied, so it shows that switching off covers the
      // other levels' lists too.
      k.stupne[0].efekty = {{Typ::Zakladni, {&jinyStupen}}};
      k.stupne[1].efekty = {{Typ::Zakladni, {&zakladni}},
                            {Typ::OpenGLES2, {&es2}},
                            {Typ::OpenGLES3, {&es3, {}}},
                            {Typ::Zakladni, {&druhyZakladni}}};
    });
    m.NastavGrafiku(1);
    EXPECT_EQ(zakladni.Enabled(), c.zakladni);
    EXPECT_EQ(es2.Enabled(), c.es2);
    EXPECT_EQ(es3.Enabled(), c.es3);
    EXPECT_FALSE(druhyZakladni.Enabled()) << "later Zakladni entries are ignored";
    EXPECT_FALSE(jinyStupen.Enabled()) << "every listed effect of every level is switched off first";
    EXPECT_TRUE(s.tw.log.Contains("KvalitaManager: Zapinam Light"));
    EXPECT_EQ(s.tw.log.Contains("<color=red>KM: Efekt je null!</color>"), c.es3) << "the empty slot is logged";
  }
}

// First the override with no manual choice: x8 on level 1 reaches the quality settings. Then the
// same override on level 5 with manual antialiasing active, where neither it nor the preset may
// win.
TEST(KvalitaManager, AntialiasingOverrideAndTheManualChoice) {
  {
    KvalitaScena s;
    s.System().Init();
    KvalitaManager& m = s.Manager(6, [](KvalitaManager& k) { k.stupne[1].antialiasingOverride = AA::x8; });
    m.NastavGrafiku(1);
    EXPECT_EQ(eng::QualitySettings::Of(s.w).AntiAliasing(), 8);
    EXPECT_TRUE(s.tw.log.Contains("KVALITA: AA 8"));
  }
  // Manual antialiasing on: the level's x8 is ignored, and the preset switch (Ultra copies 4x
  // into the live value) does not replace the player's 2x.
  KvalitaScena s;
  // Stored before the system is created, so the choice is already there when Init runs. The value
  // is an index, not a sample count: 1 stands for 2x, as 1 << 1 = 2.
  s.prefs.SetInt(KvalitaSystem::kKlicManualniAA, 1);
  s.prefs.SetInt(KvalitaSystem::kKlicManualniAADefault, 1);
  s.System([](KvalitaSystem& k) {
     k.antialiasing.aktivni = true;
     // Six tiers make 5 the highest level, so the request for level 5 below is not clamped to a
     // lower preset.
     k.defaultniGrafika = CpuTiery(6);
   }).Init();
  s.tw.Step();
  KvalitaManager& m = s.Manager(6, [](KvalitaManager& k) { k.stupne[5].antialiasingOverride = AA::x8; });
  m.NastavGrafiku(5);
  EXPECT_EQ(eng::QualitySettings::Of(s.w).GetQualityLevel(), 5);
  EXPECT_EQ(eng::QualitySettings::Of(s.w).AntiAliasing(), 2);
  EXPECT_FALSE(s.tw.log.Contains("KVALITA: AA 8"));
}

// Fog is on only if the scene had it on and the level does not set fogDeaktivni. Off in the scene
// stays off at a level that allows fog; on in the scene goes off at level 0 and returns at level
// 1.
TEST(KvalitaManager, FogFollowsTheScenesOwnSwitchAndTheVolumeTakesTheProfile) {
  KvalitaScena s;
  s.System().Init();
  eng::RenderSettings& render = eng::RenderSettings::Of(s.w);
  render.fog = false;
  auto profil = std::make_shared<eng::PostProcessProfile>();
  profil->vignette.enabled = true;
  KvalitaManager& m = s.Manager(2, [&](KvalitaManager& k) { k.stupne[1].profil = profil; });
  m.NastavGrafiku(1);
  EXPECT_FALSE(render.fog) << "scene fog off stays off";
  eng::Camera* kamera = eng::Camera::Main(s.w);
  ASSERT_NE(kamera, nullptr);
  EXPECT_EQ(eng::PostProcessVolume::Active(kamera), profil.get());
  // Level 0 has no profile, so the volume must be switched off rather than keep showing the
  // profile of level 1.
  m.NastavGrafiku(0);
  EXPECT_EQ(eng::PostProcessVolume::Active(kamera), nullptr) << "no profile: volume off";

  KvalitaScena f;
  f.System().Init();
  // Set before any level is applied. Level 0 turns the live switch off, so the manager can restore
  // it only from the value it captured earlier.
  eng::RenderSettings::Of(f.w).fog = true;
  KvalitaManager& mf = f.Manager(2, [](KvalitaManager& k) { k.stupne[0].fogDeaktivni = true; });
  mf.NastavGrafiku(0);
  EXPECT_FALSE(eng::RenderSettings::Of(f.w).fog);
  mf.NastavGrafiku(1);
  EXPECT_TRUE(eng::RenderSettings::Of(f.w).fog) << "the captured scene fog comes back";
}

// The frame passes before Init, so the manager must hold back instead of applying an undetected
// level. Init then triggers it directly, with no further Step. Three records make 2 the highest
// index, so the detected 12 becomes L2.
TEST(KvalitaManager, AppliesOnItsFirstFrameOnlyAfterTheQualitySystemsInit) {
  KvalitaScena s;
  KvalitaSystem& ks = s.System();
  s.Manager(3);
  s.tw.Step();
  EXPECT_FALSE(s.tw.log.Contains("KvalitaManager: Stupen")) << "Init has not run";
  ks.Init();
  EXPECT_TRUE(s.tw.log.Contains("KvalitaManager: Stupen [L2]")) << "Init applies the detected level (12, clamped)";
}

// Both generations of quality object and the material swapper read the stored level when Proved is
// called. minimalniStupenGrafiky is inclusive: at 2 normalni is shown and invertni hidden, at 1
// the reverse.
TEST(KvalitaObjekty, ShowHideByLevelAndPlatformAndSwapMaterials) {
  KvalitaScena s;
  KvalitaSystem& ks = s.System();
  eng::SceneObject& normalni = s.tw.Create("Normalni");
  eng::SceneObject& invertni = s.tw.Create("Invertni");
  KvalitaObjekt_V2& v2 = s.tw.Create("V2").AddComponent<KvalitaObjekt_V2>();
  v2.nastaveni.minimalniStupenGrafiky = 2;
  v2.nastaveni.umozniZobrazeni = true;
  v2.komponenty.normalni = &normalni;
  v2.komponenty.invertni = &invertni;
  eng::SceneObject& prvni = s.tw.Create("Prvni");
  KvalitaObjekt& k1 = prvni.AddComponent<KvalitaObjekt>();
  // Showing is allowed below, so the Desktop restriction alone is what keeps this object hidden.
  k1.omezeni = KvalitaObjekt::Omezeni::Desktop;
  k1.umozniZobrazeni = true;
  eng::SceneObject& mobil = s.tw.Create("Mobil");
  KvalitaObjekt_V2& jenDesktop = mobil.AddComponent<KvalitaObjekt_V2>();
  jenDesktop.nastaveni.omezeni = KvalitaObjekt_V2::Omezeni::Desktop;

  auto puvodni = std::make_shared<eng::Material>("Puvodni", eng::Color::White());
  auto nova = std::make_shared<eng::Material>("Nova", eng::Color::White());
  eng::MeshRenderer* r = nullptr;
  KvalitaMaterial* km = nullptr;
  {
    eng::World::Batch batch(s.w);  // the material is remembered on creation, after the settings
    eng::SceneObject& o = s.tw.Create("Mesh");
    r = &o.AddComponent<eng::MeshRenderer>();
    r->SetSharedMaterial(puvodni);
    km = &o.AddComponent<KvalitaMaterial>();
    km->typPorovnani = KvalitaMaterial::TypPorovnani::vyssi;
    km->stupenGrafiky = 2;
    km->novyMaterial = nova;
    km->meshRenderer = r;
  }

  // Climbs through all levels and then drops from 3 back to 2, so the original material must be
  // restored as well as replaced.
  for (int stupen : {0, 1, 2, 3, 2}) {
    SCOPED_TRACE(stupen);
    ks.SetStupenGrafiky(stupen);
    v2.Proved();
    k1.Proved();
    jenDesktop.Proved();
    km->Proved();
    EXPECT_EQ(normalni.ActiveSelf(), stupen >= 2);
    EXPECT_EQ(invertni.ActiveSelf(), stupen < 2);
    EXPECT_FALSE(prvni.ActiveSelf()) << "first generation: Desktop objects always hidden";
    EXPECT_FALSE(mobil.ActiveSelf()) << "not a desktop";
    EXPECT_EQ(r->SharedMaterial(), stupen > 2 ? nova : puvodni) << "vyssi 2: only level 3 swaps";
  }
}

}  // namespace
}  // namespace tabletop::test
