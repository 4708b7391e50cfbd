#pragma once
// Small records shared by the simulated AR platform: trackable ids, poses, tracking states,
// plane alignments, raycast hit types and session states. Session space is the room's own
// frame (metres, left-handed, Y up); the rig maps it into the world.
#include <cstdint>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

// Identity of one trackable (plane, point cloud, feature point, anchor). 0 is "none".
struct TrackableId {
  uint64_t value = 0;
  constexpr bool operator==(const TrackableId&) const = default;
  constexpr auto operator<=>(const TrackableId&) const = default;
  constexpr bool IsValid() const { return value != 0; }
  static constexpr TrackableId Invalid() { return {}; }
  std::string ToString() const;
};

struct ArPose {
  Vec3 position;
  Quat rotation;
  Vec3 Forward() const { return rotation * Vec3::Forward(); }
  Vec3 Up() const { return rotation * Vec3::Up(); }
  Vec3 Right() const { return rotation * Vec3::Right(); }
  // The same pose turned about its own view axis (forward): positive degrees turn the right
  // side down, as a steering wheel turned right. Look-at poses have no roll; this adds it.
  ArPose Rolled(float degrees) const { return {position, rotation * Quat::AngleAxis(-degrees, Vec3::Forward())}; }
  constexpr bool operator==(const ArPose&) const = default;
};

enum class TrackingState { None, Limited, Tracking };
const char* ToString(TrackingState state);

// Why the device is not tracking (only meaningful while the session reports Limited).
enum class NotTrackingReason {
  None,
  Initializing,
  Relocalizing,
  InsufficientLight,
  InsufficientFeatures,
  ExcessiveMotion
};
const char* ToString(NotTrackingReason reason);

enum class PlaneAlignment { None, HorizontalUp, HorizontalDown, Vertical, NotAxisAligned };
const char* ToString(PlaneAlignment alignment);
inline bool IsHorizontal(PlaneAlignment a) {
  return a == PlaneAlignment::HorizontalUp || a == PlaneAlignment::HorizontalDown;
}
inline bool IsVertical(PlaneAlignment a) { return a == PlaneAlignment::Vertical; }

// Which planes the plane manager looks for (flags).
enum class PlaneDetectionMode : uint32_t { None = 0, Horizontal = 1, Vertical = 2, Everything = 3 };
inline constexpr bool HasFlag(PlaneDetectionMode m, PlaneDetectionMode f) {
  return (static_cast<uint32_t>(m) & static_cast<uint32_t>(f)) != 0;
}

// What a raycast tests against, and the kind of each hit (flags).
enum class TrackableType : uint32_t {
  None = 0,
  PlaneWithinPolygon = 1,   // inside the plane's boundary polygon
  PlaneWithinBounds = 2,    // inside the plane's bounding rectangle (plane space)
  PlaneWithinInfinity = 4,  // anywhere on the plane's infinite extension
  FeaturePoint = 8,         // near a feature point of the point cloud
  Planes = 7,
  All = 15,
};
inline constexpr TrackableType operator|(TrackableType a, TrackableType b) {
  return static_cast<TrackableType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline constexpr TrackableType operator&(TrackableType a, TrackableType b) {
  return static_cast<TrackableType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline constexpr bool HasFlag(TrackableType m, TrackableType f) { return (m & f) != TrackableType::None; }
const char* ToString(TrackableType type);

// States of an AR session, in the order a healthy start goes through them.
enum class ArSessionState {
  None,                  // nothing asked yet
  Unsupported,           // the device cannot run AR
  CheckingAvailability,  // availability check running
  NeedsInstall,          // AR services must be installed (or the install failed / was declined)
  Installing,            // install running
  Ready,                 // AR can run; the session is not running
  SessionInitializing,   // running, looking for its first pose
  SessionTracking,       // running and tracking
};
const char* ToString(ArSessionState state);

}  // namespace eng
