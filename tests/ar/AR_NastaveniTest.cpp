/*
 * Exercises AR_Nastaveni in a simulated world: direct calls of the tracking setter, start-up under
 * several settings and device profiles, the repeating poll, and the choice among raycast hits.
 * Tests of the component alone build it on a bare TestWorld, while the others take the rig, the
 * session and the simulated platform from SpineScena. A Sonda on its own object counts the events,
 * and its totals add up over the whole test. Listeners have to be bound before the first setter
 * call or world step, because the very first result already fires an event.
 */
#include "ar/AR_Nastaveni.h"

#include <gtest/gtest.h>

#include "SpineScena.h"
#include "platform/ar/ArOcclusionManager.h"
#include "platform/ar/ArRaycastManager.h"
#include "platform/prefs/Prefs.h"

namespace tabletop::test {
namespace {

// Counts the calls of each event list through scene-bound listeners on a probe.
struct Sonda : eng::Component {
  // nalazeny belongs to the misspelt event list. Navaz does not bind it, so a test that needs this
  // counter binds it itself.
  int hledam = 0, nalezeny = 0, nalazeny = 0, inicializace = 0;
};

// Bind before the first result is set: a listener added later misses that event, and the totals
// expected for its list are then one too high.
void Navaz(AR_Nastaveni& n, Sonda& s) {
  n.metody.trackyHledam.Bind(&s, [](Sonda& x) { ++x.hledam; });
  n.metody.trackyNalezeny.Bind(&s, [](Sonda& x) { ++x.nalezeny; });
  n.metody.inicializace.Bind(&s, [](Sonda& x) { ++x.inicializace; });
}

TEST(AR_NastaveniTrackuji, SetterFiresOnFirstCallAndOnChangesOnly) {
  struct Krok {
    bool hodnota;
    int hledam, nalezeny;  // totals after the call
    bool trackuji;
  };
  // The first call fires whatever its value; repeats fire nothing; each change fires once.
  const std::vector<Krok> kroky = {
      {false, 1, 0, false}, {false, 1, 0, false}, {true, 1, 1, true},
      {true, 1, 1, true},   {false, 2, 1, false}, {true, 2, 2, true},
  };
  eng::test::TestWorld w;
  AR_Nastaveni& n = w.Create("AR").AddComponent<AR_Nastaveni>();
  Sonda& s = w.Create("Sonda").AddComponent<Sonda>();
  Navaz(n, s);
  // Empty is a state of its own, different from a stored false. The first row of the table depends
  // on it: going from empty to false counts as a change and fires trackyHledam.
  EXPECT_FALSE(n.TrackNastaven().has_value());
  for (size_t i = 0; i < kroky.size(); ++i) {
    // False leads to trackyHledam and true to trackyNalezeny. At step 4, for example, the value
    // goes from true to false, so hledam rises from 1 to 2 and nalezeny stays at 1.
    n.Trackuji(kroky[i].hodnota);
    EXPECT_EQ(s.hledam, kroky[i].hledam) << "step " << i;
    EXPECT_EQ(s.nalezeny, kroky[i].nalezeny) << "step " << i;
    EXPECT_EQ(n.Trackuji(), kroky[i].trackuji) << "step " << i;
    // An empty optional never equals a bool, so this checks both that a value is stored and which
    // one it is.
    EXPECT_EQ(n.TrackNastaven(), kroky[i].trackuji) << "step " << i;
  }
  // Six calls give four log lines, two of each kind, because the two repeated values log nothing
  // either.
  EXPECT_EQ(w.log.Count("AR: Hledam tracky ..."), 2);
  EXPECT_EQ(w.log.Count("AR: Nasel jsem tracky"), 2);
}

TEST(AR_NastaveniTrackuji, OldMisspeltListFiresOnlyWithSceneListenersAndWarns) {
  eng::test::TestWorld w;
  AR_Nastaveni& n = w.Create("AR").AddComponent<AR_Nastaveni>();
  Sonda& s = w.Create("Sonda").AddComponent<Sonda>();
  int zaBehu = 0;
  // Added with AddListener and not with Bind, so it belongs to the run-time listeners, which do
  // not make the old list count as used.
  n.metody.trackyNalazeny.AddListener([&zaBehu] { ++zaBehu; });
  n.Trackuji(true);
  EXPECT_EQ(zaBehu, 0) << "run-time listeners alone do not count as bound";
  EXPECT_FALSE(w.log.Contains("TRACKY NALAZENY"));

  // A fresh component is needed here: n already holds true, and a repeated true would fire
  // nothing.
  AR_Nastaveni& m = w.Create("AR2").AddComponent<AR_Nastaveni>();
  m.metody.trackyNalazeny.Bind(&s, [](Sonda& x) { ++x.nalazeny; });
  m.Trackuji(true);
  EXPECT_EQ(s.nalazeny, 1);
  // The log is shared by both components, so a count of one also shows that the first one gave no
  // warning.
  EXPECT_EQ(w.log.Count("<color=red>Mas tam metody TRACKY NALAZENY, dej do opravene metody!</color>"), 1);
}

// AR off: nothing of AR is set up, and with nothing to track the flag reads true at once.
TEST(AR_NastaveniStart, ArModeOffSetsUpNothingAndReportsTracking) {
  SpineScena s;
  // Switched off before the first step, so that the start-up code run by the stepping already sees
  // AR as off.
  AR_System::_ar = false;
  eng::SceneObject& kamera = s.tw.Create("Main Camera");
  kamera.SetTag("MainCamera");
  kamera.AddComponent<eng::Camera>();
  Sonda& sonda = s.tw.Create("Sonda").AddComponent<Sonda>();
  Navaz(*s.nastaveni, sonda);
  // Two seconds cover several poll intervals, so a poll started by mistake would show up in the
  // counts below.
  s.tw.StepSeconds(2);
  EXPECT_TRUE(kamera.ActiveSelf());
  EXPECT_FALSE(s.session->Enabled());
  EXPECT_EQ(sonda.inicializace, 0);
  EXPECT_EQ(s.nastaveni->TrackNastaven(), true);
  EXPECT_EQ(sonda.nalezeny, 1);
  // Zero here means the flag went straight from empty to true without passing through false.
  EXPECT_EQ(sonda.hledam, 0);
  EXPECT_EQ(s.nastaveni->ARKamera(), nullptr);
}

TEST(AR_NastaveniStart, SetsUpFromTemplatesHidesTheOrdinaryCameraAndAppliesOcclusion) {
  SpineScena::Volby v;
  v.sablony = true;
  SpineScena s(v);
  // Stored before the step below, because occlusion is applied during that first step.
  eng::Prefs(s.tw.world).SetInt(AR_Nastaveni::AROcclusionKey, 1);
  eng::SceneObject& kamera = s.tw.Create("Main Camera");
  kamera.SetTag("MainCamera");
  kamera.AddComponent<eng::Camera>();
  Sonda& sonda = s.tw.Create("Sonda").AddComponent<Sonda>();
  Navaz(*s.nastaveni, sonda);
  // One frame is enough to copy the templates and fill in the component references. The session
  // takes longer and is waited for separately at the end.
  s.tw.Step();

  EXPECT_FALSE(kamera.ActiveSelf());
  EXPECT_EQ(sonda.inicializace, 1);
  eng::ArRig* rig = s.ZivyRig();
  ASSERT_NE(rig, nullptr);
  EXPECT_NE(rig, s.rig) << "the inactive template is copied, not used";
  EXPECT_TRUE(rig->Owner().ActiveInHierarchy());
  ASSERT_NE(s.nastaveni->ARSessionKomponenta(), nullptr);
  EXPECT_NE(s.nastaveni->ARSessionKomponenta(), s.session);
  EXPECT_EQ(s.nastaveni->ARPlaneManagerKomponenta(), rig->GetComponent<eng::ArPlaneManager>());
  EXPECT_EQ(s.nastaveni->ARRaycastManagerKomponenta(), rig->GetComponent<eng::ArRaycastManager>());
  ASSERT_NE(s.nastaveni->ARKamera(), nullptr);
  EXPECT_EQ(&s.nastaveni->ARKamera()->Owner().GetTransform(), s.nastaveni->ARKameraTransform());
  ASSERT_NE(s.nastaveni->AROcclusionManagerKomponenta(), nullptr);
  EXPECT_TRUE(s.nastaveni->AROcclusionManagerKomponenta()->Enabled());

  // The session is enabled by the start-up routine once availability is known.
  for (int i = 0; i < 120 && s.platform().SessionState() != eng::ArSessionState::SessionTracking; ++i) s.tw.Step();
  // The wait above gives up after 120 frames, so a session that never starts tracking fails here
  // instead of hanging the test.
  EXPECT_EQ(s.platform().SessionState(), eng::ArSessionState::SessionTracking);
  EXPECT_TRUE(s.nastaveni->ARSessionKomponenta()->Enabled());
}

TEST(AR_NastaveniStart, OcclusionOffWithoutTheStoredKeyAndExistingObjectsKept) {
  SpineScena s;
  s.tw.Step();
  // Without templates the rig already in the scene is used as it is, the opposite of the template
  // case, where a copy takes its place.
  EXPECT_EQ(s.ZivyRig(), s.rig);
  EXPECT_EQ(s.nastaveni->ARSessionKomponenta(), s.session);
  ASSERT_NE(s.nastaveni->AROcclusionManagerKomponenta(), nullptr);
  EXPECT_FALSE(s.nastaveni->AROcclusionManagerKomponenta()->Enabled());
  // A total of one shows that no second rig was created beside the existing one.
  EXPECT_EQ(s.tw.world.FindObjectsOfType<eng::ArRig>(true).size(), 1u);
}

TEST(AR_NastaveniStart, MissingCameraIsLoggedAndTheRoutineGoesOn) {
  SpineScena s;
  // Removed before the first step, so the start-up routine never sees an AR camera.
  s.tw.world.DestroyImmediate(&s.rig->GetCamera()->Owner());
  s.tw.Step();
  EXPECT_TRUE(s.tw.log.Contains("<color=red>AR Kamera nebyla nalezena!</color>"));
  EXPECT_NE(s.nastaveni->ARPlaneManagerKomponenta(), nullptr);
  // Occlusion depends on the camera and stays null without it, while the plane manager above is
  // still found.
  EXPECT_EQ(s.nastaveni->AROcclusionManagerKomponenta(), nullptr);
  s.tw.StepSeconds(1.5f);
  // A stored false, not an empty value, proves that the poll has run at least once.
  EXPECT_EQ(s.nastaveni->TrackNastaven(), false) << "the poll runs without a camera";
}

TEST(AR_NastaveniStart, AvailabilityOutcomesPerDeviceProfile) {
  struct Pripad {
    eng::ArSupport podpora;
    // Expected messages in the order they appear. A failed install gives two: the update notice
    // for 2 seconds, then the failure for 8.
    std::vector<std::pair<std::string, float>> zpravy;  // text, display seconds
    bool poll;                                          // the tracking poll runs
  };
  const std::string instalace = "Your device supports AR, but requires a software update.";
  const std::vector<Pripad> pripady = {
      {eng::ArSupport::Supported, {}, true},
      {eng::ArSupport::NeedsInstall, {{instalace, 2}}, true},
      {eng::ArSupport::NeedsInstallFails,
       {{instalace, 2}, {"The software update failed, or you declined the update.", 8}},
       false},
      {eng::ArSupport::Unsupported, {{"Your device is not supported.", 8}}, false},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(std::string(eng::ToString(p.podpora)));
    SpineScena::Volby v;
    v.profil.arSupport = p.podpora;
    v.dialogy = true;
    SpineScena s(v);
    s.tw.StepSeconds(3);
    auto zpravy = s.Dialogy();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(zpravy.size(), p.zpravy.size());
    for (size_t i = 0; i < zpravy.size(); ++i) {
      EXPECT_EQ(zpravy[i].first, p.zpravy[i].first);
      EXPECT_FLOAT_EQ(zpravy[i].second, p.zpravy[i].second);
    }
    // Having a value is enough as evidence of the poll, since a poll stores its answer even when
    // it finds nothing.
    EXPECT_EQ(s.nastaveni->TrackNastaven().has_value(), p.poll);
    EXPECT_EQ(s.session->Enabled(), p.poll);
  }
}

TEST(AR_NastaveniPoll, FindsTrackingOnTheTableAndPollsOnScaledTime) {
  SpineScena s;
  Sonda& sonda = s.tw.Create("Sonda").AddComponent<Sonda>();
  Navaz(*s.nastaveni, sonda);
  ASSERT_TRUE(s.NajdiStul());
  EXPECT_EQ(sonda.hledam, 1) << "the first poll found nothing and fired once";
  EXPECT_EQ(sonda.nalezeny, 1);
  EXPECT_EQ(s.tw.log.Count("AR: Hledam tracky ..."), 1);
  bool nejakaTrackuje = false;
  // At least one plane in the Tracking state is what makes the flag true; planes that are only
  // Limited do not count.
  for (eng::ArPlane* p : s.nastaveni->ARPlaneManagerKomponenta()->Trackables())
    nejakaTrackuje |= p->GetTrackingState() == eng::TrackingState::Tracking;
  EXPECT_TRUE(nejakaTrackuje);

  // Frozen game time: a tracking loss is not noticed.
  s.tw.SetTimeScale(0);
  s.platform().BeginTrackingLoss();
  s.tw.StepSeconds(3);
  EXPECT_TRUE(s.nastaveni->Trackuji());
  EXPECT_EQ(sonda.hledam, 1);
  // Game time again: noticed within one poll interval.
  s.tw.SetTimeScale(1);
  // Slightly more than the poll interval of about half a second, so at least one poll falls inside
  // it.
  s.tw.StepSeconds(0.55f);
  EXPECT_FALSE(s.nastaveni->Trackuji());
  EXPECT_EQ(sonda.hledam, 2);
  // Polls that keep giving the same answer fire nothing.
  s.tw.StepSeconds(2);
  EXPECT_EQ(sonda.hledam, 2);
  s.platform().EndTrackingLoss();
  s.tw.StepSeconds(0.55f);
  EXPECT_TRUE(s.nastaveni->Trackuji());
  EXPECT_EQ(sonda.nalezeny, 2);
}

TEST(AR_NastaveniPoll, LimitedPlanesDoNotCount) {
  SpineScena s;
  s.platform().Discovery().Settings().trackingCells = 100000;  // planes never leave Limited
  s.platform().FollowPath(eng::ArDevicePath::Sweep(kOkoStul, kStul, 0.08f, 2.0f, 60));
  s.tw.StepSeconds(5);
  // Without this check the test could pass for the wrong reason, namely that no plane was found at
  // all.
  ASSERT_FALSE(s.nastaveni->ARPlaneManagerKomponenta()->Trackables().empty());
  EXPECT_FALSE(s.nastaveni->Trackuji());
  EXPECT_EQ(s.nastaveni->TrackNastaven(), false);
}

TEST(AR_NastaveniTest, VratAktivniHitPrefersTheFirstHitOnAnActiveObject) {
  eng::test::TestWorld w;
  eng::SceneObject& a = w.Create("A");
  eng::SceneObject& b = w.Create("B");
  eng::SceneObject& c = w.Create("C");
  // The id tells which hit came back: 1 stands for A, 2 for B and 3 for C.
  auto hit = [](eng::SceneObject* o, uint64_t id) {
    eng::ArRaycastHit h;
    h.trackableId = {id};
    h.trackable = o;
    return h;
  };
  struct Pripad {
    std::vector<bool> aktivni;  // A, B, C
    uint64_t ocekavany;
  };
  // With A inactive the search moves on to hit 2. With all three inactive there is nothing better,
  // so the result falls back to the first hit, id 1.
  const std::vector<Pripad> pripady = {
      {{true, true, true}, 1}, {{false, true, true}, 2}, {{false, false, true}, 3}, {{false, false, false}, 1}};
  std::vector<eng::ArRaycastHit> hits = {hit(&a, 1), hit(&b, 2), hit(&c, 3)};
  for (const Pripad& p : pripady) {
    a.SetActive(p.aktivni[0]);
    b.SetActive(p.aktivni[1]);
    c.SetActive(p.aktivni[2]);
    EXPECT_EQ(AR_Nastaveni::VratAktivniHit(hits).trackableId.value, p.ocekavany);
  }
  // A hit whose object is gone counts as inactive.
  a.SetActive(true);
  // The hit without an object comes first on purpose: getting 8 shows it was passed over, whereas
  // a plain fallback to the first hit would give 7.
  std::vector<eng::ArRaycastHit> bezObjektu = {hit(nullptr, 7), hit(&a, 8)};
  EXPECT_EQ(AR_Nastaveni::VratAktivniHit(bezObjektu).trackableId.value, 8u);
}

}  // namespace
}  // namespace tabletop::test
