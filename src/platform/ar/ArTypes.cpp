/*
 * Turns trackable ids and the AR enums into text. Each enum overload returns a string literal, so
 * the pointer stays valid for the whole program and must not be freed. A value that matches no
 * case falls out of its switch to a fallback text, so the result is never null.
 */
#include "platform/ar/ArTypes.h"

namespace eng {

// Plain decimal digits; the invalid id gives "0".
std::string TrackableId::ToString() const { return std::to_string(value); }

const char* ToString(TrackingState state) {
  switch (state) {
    case TrackingState::None: return "None";
    case TrackingState::Limited: return "Limited";
    case TrackingState::Tracking: return "Tracking";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default case
  // in the switch, compilers can warn when a new state is not handled.
  return "?";
}

const char* ToString(NotTrackingReason reason) {
  switch (reason) {
    case NotTrackingReason::None: return "None";
    case NotTrackingReason::Initializing: return "Initializing";
    case NotTrackingReason::Relocalizing: return "Relocalizing";
    case NotTrackingReason::InsufficientLight: return "InsufficientLight";
    case NotTrackingReason::InsufficientFeatures: return "InsufficientFeatures";
    case NotTrackingReason::ExcessiveMotion: return "ExcessiveMotion";
  }
  return "?";
}

const char* ToString(PlaneAlignment alignment) {
  switch (alignment) {
    case PlaneAlignment::None: return "None";
    case PlaneAlignment::HorizontalUp: return "HorizontalUp";
    case PlaneAlignment::HorizontalDown: return "HorizontalDown";
    case PlaneAlignment::Vertical: return "Vertical";
    case PlaneAlignment::NotAxisAligned: return "NotAxisAligned";
  }
  return "?";
}

// The values are flags, and only combinations that have an enumerator get a name: polygon, bounds
// and infinity together are 7, "Planes", but polygon with feature point is 9 and gives "Mixed".
const char* ToString(TrackableType type) {
  switch (type) {
    case TrackableType::None: return "None";
    case TrackableType::PlaneWithinPolygon: return "PlaneWithinPolygon";
    case TrackableType::PlaneWithinBounds: return "PlaneWithinBounds";
    case TrackableType::PlaneWithinInfinity: return "PlaneWithinInfinity";
    case TrackableType::FeaturePoint: return "FeaturePoint";
    case TrackableType::Planes: return "Planes";
    case TrackableType::All: return "All";
  }
  return "Mixed";
}

const char* ToString(ArSessionState state) {
  switch (state) {
    case ArSessionState::None: return "None";
    case ArSessionState::Unsupported: return "Unsupported";
    case ArSessionState::CheckingAvailability: return "CheckingAvailability";
    case ArSessionState::NeedsInstall: return "NeedsInstall";
    case ArSessionState::Installing: return "Installing";
    case ArSessionState::Ready: return "Ready";
    case ArSessionState::SessionInitializing: return "SessionInitializing";
    case ArSessionState::SessionTracking: return "SessionTracking";
  }
  return "?";
}

}  // namespace eng
