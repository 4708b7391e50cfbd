#include <gtest/gtest.h>

#include <vector>

#include "ArTestScene.h"

namespace eng::test {
namespace {

// A scene whose only plane is the coffee table, tracked.
struct TableScene : ArScene {
  TableScene() {
    EXPECT_TRUE(StartTracking(kTableEye, kTableTop));
    Look(kTableEye, kTableTop, 3);
    std::vector<ArPlane*> planes = this->planes().Trackables();
    EXPECT_EQ(planes.size(), 1u);
    table = planes.at(0);
  }
  // Screen point of a world point, as the camera sees it now.
  Vec2 Screen(Vec3 world) { return camera().WorldToScreenPoint(world).xy(); }
  ArPlane* table = nullptr;
};

// The middle of boundary edge i, pushed outwards (positive) or inwards (negative) by offset.
Vec3 EdgePoint(const ArPlane& plane, size_t i, float offset) {
  std::vector<Vec3> b = plane.WorldBoundary();
  Vec3 mid = (b[i] + b[(i + 1) % b.size()]) * 0.5f;
  Vec3 outward = Vec3::ProjectOnPlane(mid - plane.Center(), plane.Normal()).Normalized();
  return mid + outward * offset;
}

bool HitsPlane(const std::vector<ArRaycastHit>& hits, const ArPlane& plane, TrackableType type) {
  for (const ArRaycastHit& h : hits)
    if (h.trackableId == plane.TrackableIdentifier() && h.hitType == type) return true;
  return false;
}

TEST(ArRaycast, TapInsideThePolygonHitsAndJustOutsideOnlyTheInfinitePlane) {
  TableScene s;
  std::vector<ArRaycastHit> hits;
  size_t edges = s.table->Boundary().size();
  ASSERT_GE(edges, 3u);
  for (size_t i = 0; i < edges; ++i) {
    SCOPED_TRACE(i);
    Vec2 inside = s.Screen(EdgePoint(*s.table, i, -0.02f));
    Vec2 outside = s.Screen(EdgePoint(*s.table, i, 0.02f));

    ASSERT_TRUE(s.raycasts().Raycast(inside, hits, TrackableType::PlaneWithinPolygon));
    EXPECT_TRUE(HitsPlane(hits, *s.table, TrackableType::PlaneWithinPolygon));
    EXPECT_EQ(hits[0].trackable.Get(), &s.table->Owner());
    EXPECT_NEAR(hits[0].pose.position.y, 0.45f, 1e-3f);
    EXPECT_NEAR((hits[0].pose.rotation * Vec3::Up()).y, 1.0f, 1e-4f);

    EXPECT_FALSE(s.raycasts().Raycast(outside, hits, TrackableType::PlaneWithinPolygon));
    ASSERT_TRUE(s.raycasts().Raycast(outside, hits, TrackableType::PlaneWithinInfinity));
    EXPECT_TRUE(HitsPlane(hits, *s.table, TrackableType::PlaneWithinInfinity));
    // Asking for every plane kind reports the most specific one that holds.
    ASSERT_TRUE(s.raycasts().Raycast(inside, hits, TrackableType::Planes));
    EXPECT_EQ(hits[0].hitType, TrackableType::PlaneWithinPolygon);
  }
}

TEST(ArRaycast, BoundsCoverTheRectangleAroundThePolygon) {
  TableScene s;
  // A corner of the bounding rectangle lies outside a convex hull that is not a rectangle.
  std::vector<Vec2> b = s.table->Boundary();
  Vec2 half = s.table->Size() * 0.5f;
  std::vector<ArRaycastHit> hits;
  int checked = 0;
  for (Vec2 corner : {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(half.x, -half.y), Vec2(-half.x, -half.y)}) {
    Vec2 p = corner * 0.98f;
    if (s.table->ContainsInPolygon(p)) continue;
    Vec3 world = s.table->GetTransform().TransformPoint({p.x, 0, p.y});
    Ray down(world + Vec3(0, 0.3f, 0), Vec3::Down());
    EXPECT_FALSE(s.raycasts().Raycast(down, hits, TrackableType::PlaneWithinPolygon));
    ASSERT_TRUE(s.raycasts().Raycast(down, hits, TrackableType::PlaneWithinBounds | TrackableType::PlaneWithinPolygon));
    EXPECT_EQ(hits[0].hitType, TrackableType::PlaneWithinBounds);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the hull should not fill its rectangle exactly";
}

TEST(ArRaycast, HitsComeNearestFirst) {
  ArScene s;
  ASSERT_TRUE(s.StartTracking({0, 1.4f, -1.6f}, {0, 0.3f, 0.5f}));
  s.Look({0, 1.4f, -1.6f}, {0, 0.3f, 0.5f}, 5, 1.0f);
  // Straight down through the table: the table top, then the floor beneath it.
  Ray down({0.1f, 1.5f, 0.3f}, Vec3::Down());
  std::vector<ArRaycastHit> hits;
  ASSERT_TRUE(s.raycasts().Raycast(down, hits, TrackableType::PlaneWithinInfinity));
  ASSERT_GE(hits.size(), 2u) << Describe(s.planes().Trackables());
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  EXPECT_NEAR(hits[0].pose.position.y, 0.45f, 1e-3f);
  EXPECT_NEAR(hits[0].distance, 1.05f, 1e-3f);
  EXPECT_NEAR(hits[1].pose.position.y, 0.0f, 1e-3f);
  // A plane is never hit from behind: looking up from under the table finds nothing.
  EXPECT_FALSE(s.raycasts().Raycast(Ray({0.1f, 0.2f, 0.3f}, Vec3::Up()), hits, TrackableType::Planes));
}

TEST(ArRaycast, FeaturePointsAreHitNearTheirPosition) {
  TableScene s;
  ArPointCloud* cloud = s.points().Trackables().at(0);
  ASSERT_GT(cloud->Count(), 0);
  Vec3 p = cloud->WorldPosition(0);
  Vec3 eye = s.camera().GetTransform().Position();
  std::vector<ArRaycastHit> hits;
  ASSERT_TRUE(s.raycasts().Raycast(Ray(eye, p - eye), hits, TrackableType::FeaturePoint));
  EXPECT_EQ(hits[0].hitType, TrackableType::FeaturePoint);
  EXPECT_EQ(hits[0].trackable.Get(), &cloud->Owner());
  EXPECT_EQ(hits[0].trackableId, cloud->TrackableIdentifier());
  // Every feature point of the cloud carries an id and a confidence.
  ASSERT_EQ(cloud->Identifiers().size(), static_cast<size_t>(cloud->Count()));
  for (float c : cloud->ConfidenceValues()) {
    EXPECT_GT(c, 0.0f);
    EXPECT_LE(c, 1.0f);
  }
  // Far to the side of every point: no hit.
  EXPECT_FALSE(s.raycasts().Raycast(Ray(eye + Vec3(5, 0, 0), Vec3::Right()), hits, TrackableType::FeaturePoint));
}

}  // namespace
}  // namespace eng::test
