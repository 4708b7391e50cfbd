/*
 * Casts a ray against the planes and feature points the managers publish and returns the hits
 * nearest first. A screen point is turned into a world ray by the rig's camera and takes the same
 * path as a world ray. Intersections are computed in session space, while poses and distances are
 * reported in world space. The managers are looked up on this object first, then on the rig; a
 * missing one simply adds no hits.
 */
#include "platform/ar/ArRaycastManager.h"

#include <algorithm>

#include "platform/ar/ArGeometry.h"
#include "platform/ar/ArPlaneManager.h"
#include "platform/ar/ArPlatform.h"
#include "platform/ar/ArPointCloudManager.h"
#include "platform/ar/ArRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace eng {

bool ArRaycastManager::Raycast(Vec2 screenPoint, std::vector<ArRaycastHit>& hits, TrackableType types) {
  // Cleared before any early return, so a failed cast never leaves old hits behind.
  hits.clear();
  ArRig* rig = GetComponent<ArRig>();
  if (rig == nullptr) rig = ArPlatform::Get(GetWorld()).MainRig();
  Camera* cam = rig ? rig->GetCamera() : nullptr;
  if (cam == nullptr) return false;
  return Raycast(cam->ScreenPointToRay(screenPoint), hits, types);
}

bool ArRaycastManager::Raycast(const Ray& worldRay, std::vector<ArRaycastHit>& hits, TrackableType types) {
  hits.clear();
  ArRig* rig = GetComponent<ArRig>();
  if (rig == nullptr) rig = ArPlatform::Get(GetWorld()).MainRig();
  if (rig == nullptr) return false;

  // Work in session space, where the trackables' data lives; report in world space.
  Vec3 origin = rig->WorldToSessionPoint(worldRay.origin);
  // Converting two points and subtracting cancels the rig's position. For a rig moved 5 along x, a
  // ray from (5, 0, 0) towards +z gives (0, 0, 0) and (0, 0, 1), so the direction stays (0, 0, 1).
  Vec3 ahead = rig->WorldToSessionPoint(worldRay.origin + worldRay.direction);
  Ray ray(origin, ahead - origin);
  if (ray.direction == Vec3::Zero()) return false;
  auto addHit = [&](TrackableId id, ArPose sessionPose, TrackableType type, SceneObject* object) {
    ArRaycastHit h;
    h.trackableId = id;
    h.sessionPose = sessionPose;
    h.pose = rig->SessionToWorld(sessionPose);
    // Measured between world points, so hits on planes and on feature points sort on the same
    // scale.
    h.distance = Vec3::Distance(worldRay.origin, h.pose.position);
    h.hitType = type;
    h.trackable = object;
    hits.push_back(h);
  };

  if (HasFlag(types, TrackableType::Planes)) {
    ArPlaneManager* planes = GetComponent<ArPlaneManager>();
    if (planes == nullptr) planes = rig->GetComponent<ArPlaneManager>();
    if (planes != nullptr) {
      for (ArPlane* plane : planes->Trackables()) {
        const ArPose& pose = plane->SessionPose();
        Vec3 n = plane->SessionNormal();
        // Planes are hit only from the side their normal faces: a floor is missed from below, and
        // so is one seen exactly edge-on.
        if (Vec3::Dot(ray.direction, n) >= 0.0f) continue;
        auto t = argeom::RayPlane(ray, pose.position, n);
        if (!t) continue;
        Vec3 p = ray.GetPoint(*t);
        // Undoes the plane's pose to reach plane space; y is dropped because the hit lies on the
        // plane.
        Vec3 local = Quat::Inverse(pose.rotation) * (p - pose.position);
        Vec2 planar{local.x, local.z};
        TrackableType type = TrackableType::None;
        // One hit per plane, with the tightest requested type that matches. A point outside the
        // polygon but inside the rectangle reports PlaneWithinBounds if that was asked for, else
        // PlaneWithinInfinity if that was.
        if (HasFlag(types, TrackableType::PlaneWithinPolygon) && plane->ContainsInPolygon(planar))
          type = TrackableType::PlaneWithinPolygon;
        else if (HasFlag(types, TrackableType::PlaneWithinBounds) && plane->ContainsInBounds(planar))
          type = TrackableType::PlaneWithinBounds;
        else if (HasFlag(types, TrackableType::PlaneWithinInfinity)) type = TrackableType::PlaneWithinInfinity;
        if (type != TrackableType::None)
          addHit(plane->TrackableIdentifier(), {p, pose.rotation}, type, &plane->Owner());
      }
    }
  }

  if (HasFlag(types, TrackableType::FeaturePoint)) {
    ArPointCloudManager* clouds = GetComponent<ArPointCloudManager>();
    if (clouds == nullptr) clouds = rig->GetComponent<ArPointCloudManager>();
    if (clouds != nullptr) {
      for (ArPointCloud* cloud : clouds->Trackables()) {
        const auto& positions = cloud->Positions();
        for (Vec3 p : positions) {
          // Projects the point on the ray, then compares its offset from it with
          // featurePointRadius. For a ray from the origin along +z, the point (0.03, 0, 2)
          // projects to 2 and is 0.03 off.
          float along = Vec3::Dot(p - ray.origin, ray.direction);
          if (along < 0.0f) continue;
          if (Vec3::Distance(ray.GetPoint(along), p) > featurePointRadius) continue;
          addHit(cloud->TrackableIdentifier(), {p, Quat::Identity()}, TrackableType::FeaturePoint, &cloud->Owner());
        }
      }
    }
  }

  // Stable, so at equal distance planes stay ahead of feature points, in the order they were
  // added.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const ArRaycastHit& a, const ArRaycastHit& b) { return a.distance < b.distance; });
  return !hits.empty();
}

}  // namespace eng
