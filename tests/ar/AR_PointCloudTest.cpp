#include "ar/AR_PointCloud.h"

#include <gtest/gtest.h>

#include "SpineScena.h"
#include "platform/ar/ArPlane.h"
#include "platform/render/Renderer.h"

namespace tabletop::test {
namespace {

constexpr eng::LayerMask kMaskaZobrazeni = 0x0F;
constexpr eng::LayerMask kMaskaSchovani = 0xF0;

class AR_PointCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc().trackovani.maskaZobrazeniPC = kMaskaZobrazeni;
    pc().trackovani.maskaSchovaniPC = kMaskaSchovani;
    // Let the controller's first poll (which shows the visuals: nothing tracked yet) happen,
    // then start from hidden. The device holds still, so later polls give the same answer.
    for (int i = 0; i < 120 && !s.nastaveni->TrackNastaven().has_value(); ++i) s.tw.Step();
    ASSERT_EQ(s.nastaveni->TrackNastaven(), false);
    pc().SchovejPointCloud(true);
    s.tw.Step();
    ASSERT_FALSE(pc().Zobrazeno());
    s.tw.log.Clear();
  }
  AR_PointCloud& pc() { return *s.pointCloud; }
  eng::LayerMask Maska() { return s.nastaveni->ARKamera()->cullingMask; }
  bool Detekce() { return s.nastaveni->ARPlaneManagerKomponenta()->Enabled(); }

  SpineScena s;
};

TEST_F(AR_PointCloudTest, PriorityShowBlocksOrdinaryHidesUntilAPriorityHide) {
  struct Krok {
    const char* pozadavek;  // "Z" show, "S" hide, lower case ordinary, upper case priority
    bool zobrazeno;
    bool prioritni;
  };
  const std::vector<Krok> kroky = {
      {"z", true, false}, {"s", false, false}, {"Z", true, true},   {"s", true, true},
      {"z", true, true},  {"S", false, false}, {"s", false, false}, {"S", false, false},
  };
  for (size_t i = 0; i < kroky.size(); ++i) {
    char c = kroky[i].pozadavek[0];
    bool prioritni = c == 'Z' || c == 'S';
    if (c == 'z' || c == 'Z') pc().ZobrazPointCloud(prioritni);
    else pc().SchovejPointCloud(prioritni);
    s.tw.Step();
    EXPECT_EQ(pc().Zobrazeno(), kroky[i].zobrazeno) << "step " << i;
    EXPECT_EQ(pc().PrioritniAktivni(), kroky[i].prioritni) << "step " << i;
    EXPECT_EQ(Detekce(), kroky[i].zobrazeno) << "step " << i;
    EXPECT_EQ(Maska(), kroky[i].zobrazeno ? kMaskaZobrazeni : kMaskaSchovani) << "step " << i;
  }
  EXPECT_EQ(s.tw.log.Count("PointCloud: Zobrazuji prioritne"), 1);
  EXPECT_EQ(s.tw.log.Count("PointCloud: Schovavam prioritne"), 1);
}

TEST_F(AR_PointCloudTest, DelayedHideRunsOnRealTimeAndAShowCancelsIt) {
  pc().ZobrazPointCloud(false);
  s.tw.SetTimeScale(0);
  pc().SchovejPointCloud(2.0f);
  s.tw.StepSeconds(1.9f);
  EXPECT_TRUE(pc().Zobrazeno());
  s.tw.StepSeconds(0.2f);
  EXPECT_FALSE(pc().Zobrazeno()) << "real seconds, also while game time is stopped";
  EXPECT_EQ(Maska(), kMaskaSchovani);

  pc().ZobrazPointCloud(false);
  pc().SchovejPointCloud(1.0f);
  s.tw.StepSeconds(0.5f);
  pc().ZobrazPointCloud(false);
  EXPECT_FALSE(pc().SchovaniCeka());
  s.tw.StepSeconds(2);
  EXPECT_TRUE(pc().Zobrazeno());

  // A newer delayed hide replaces the pending one.
  pc().SchovejPointCloud(0.5f);
  pc().SchovejPointCloud(1.5f);
  s.tw.StepSeconds(1.0f);
  EXPECT_TRUE(pc().Zobrazeno());
  s.tw.StepSeconds(0.6f);
  EXPECT_FALSE(pc().Zobrazeno());
}

TEST_F(AR_PointCloudTest, InactiveComponentOnlyTracksPriorityAndCancelsDelayedHide) {
  pc().aktivni = false;
  pc().ZobrazPointCloud(true);
  EXPECT_FALSE(pc().Zobrazeno());
  EXPECT_TRUE(pc().PrioritniAktivni());
  pc().SchovejPointCloud(0.5f);
  pc().ZobrazPointCloud(false);
  EXPECT_FALSE(pc().SchovaniCeka());
  pc().SchovejPointCloud(true);
  EXPECT_FALSE(pc().PrioritniAktivni());
  EXPECT_FALSE(s.tw.log.Contains("PointCloud:"));
}

TEST(AR_PointCloudTracking, FoundHidesTwoRealSecondsLaterLostBeforeThatKeepsThemShown) {
  SpineScena s;
  ASSERT_TRUE(s.NajdiStul());
  AR_PointCloud& pc = *s.pointCloud;
  EXPECT_TRUE(pc.Zobrazeno()) << "shown while searching";
  EXPECT_TRUE(pc.SchovaniCeka());
  s.tw.StepSeconds(1.0f);
  // Lost before the hide fires: the pending hide is cancelled.
  s.nastaveni->Trackuji(false);
  EXPECT_FALSE(pc.SchovaniCeka());
  s.tw.StepSeconds(0.2f);
  s.platform().BeginTrackingLoss();
  s.tw.StepSeconds(3);
  EXPECT_TRUE(pc.Zobrazeno());

  s.platform().EndTrackingLoss();
  for (int i = 0; i < 120 && !s.nastaveni->Trackuji(); ++i) s.tw.Step();
  ASSERT_TRUE(s.nastaveni->Trackuji());
  s.tw.StepSeconds(1.9f);
  EXPECT_TRUE(pc.Zobrazeno());
  s.tw.StepSeconds(0.2f);
  EXPECT_FALSE(pc.Zobrazeno());
  for (eng::ArPlane* p : s.nastaveni->ARPlaneManagerKomponenta()->Trackables()) EXPECT_FALSE(p->Owner().ActiveSelf());
  EXPECT_FALSE(s.nastaveni->ARPlaneManagerKomponenta()->Enabled());
}

// Once the visuals have hidden themselves plane detection is off; a covered camera or a
// session reset must still switch back to searching and bring the visuals back.
TEST(AR_PointCloudTracking, LossAndResetAfterTheAutoHideAreNoticed) {
  SpineScena s;
  ASSERT_TRUE(s.NajdiStul());
  AR_PointCloud& pc = *s.pointCloud;
  s.tw.StepSeconds(2.5f);
  ASSERT_FALSE(pc.Zobrazeno());
  ASSERT_FALSE(s.nastaveni->ARPlaneManagerKomponenta()->Enabled());

  s.platform().BeginTrackingLoss();
  s.tw.StepSeconds(0.6f);
  EXPECT_FALSE(s.nastaveni->Trackuji()) << "the covered camera is noticed with detection off";
  EXPECT_TRUE(pc.Zobrazeno());
  EXPECT_TRUE(s.nastaveni->ARPlaneManagerKomponenta()->Enabled());
  s.platform().EndTrackingLoss();
  s.tw.StepSeconds(0.6f);
  ASSERT_TRUE(s.nastaveni->Trackuji());
  s.tw.StepSeconds(2.5f);
  ASSERT_FALSE(pc.Zobrazeno());

  s.nastaveni->ProvedReset();
  s.tw.StepSeconds(0.6f);
  EXPECT_FALSE(s.nastaveni->Trackuji()) << "a reset while hidden is noticed";
  EXPECT_TRUE(pc.Zobrazeno());
  EXPECT_EQ(s.tw.log.Count("AR: Hledam tracky ..."), 3);
}

// The platform's managers start enabled; before any request the display is what they do, so
// a hide as the first request (tracking found at the first poll) does hide the visuals.
TEST(AR_PointCloudTracking, StartsFromTheManagersRealState) {
  SpineScena s;
  s.tw.Step(2);
  eng::ArPlaneManager* planes = s.nastaveni->ARPlaneManagerKomponenta();
  ASSERT_NE(planes, nullptr);
  ASSERT_TRUE(planes->Enabled());
  AR_PointCloud& pc = *s.pointCloud;
  EXPECT_TRUE(pc.Zobrazeno());
  pc.SchovejPointCloud(false);
  EXPECT_FALSE(pc.Zobrazeno());
  EXPECT_FALSE(planes->Enabled());
  EXPECT_EQ(s.tw.log.Count("PointCloud: Schovavam"), 1);
  pc.ZobrazPointCloud(false);
  EXPECT_TRUE(planes->Enabled());
}

TEST(AR_PointCloudNejvetsi, OnlyTheLargestPlaneStaysShown) {
  SpineScena s;
  s.pointCloud->zobrazNejvetsi = true;
  s.pointCloud->trackovani.autoSchovani.aktivni = false;
  ASSERT_TRUE(s.NajdiStul());
  // Then the floor beside the table: a second, larger plane.
  s.platform().FollowPath(eng::ArDevicePath::Sweep({1.2f, 1.0f, 0.8f}, {1.2f, 0, 1.4f}, 0.3f, 2.0f, 8));
  s.tw.StepSeconds(8);
  std::vector<eng::ArPlane*> planes = s.nastaveni->ARPlaneManagerKomponenta()->Trackables();
  ASSERT_GE(planes.size(), 2u);
  eng::ArPlane* nejvetsi = planes[0];
  for (eng::ArPlane* p : planes)
    if (p->Size().x * p->Size().y > nejvetsi->Size().x * nejvetsi->Size().y) nejvetsi = p;
  s.tw.Step();
  for (eng::ArPlane* p : planes)
    EXPECT_EQ(p->Owner().ActiveSelf(), p == nejvetsi) << p->TrackableIdentifier().ToString();
}

}  // namespace
}  // namespace tabletop::test
