/*
 * Decides which way the screen shows from two stored inputs, the game's request and the way the
 * device is held. SetOrientation and TurnDevice store their input before acting on it, consult the
 * permissions only for automatic rotation, and leave the turn to TurnScreen, which keeps the size
 * in step with the orientation. StartIn sets the state directly.
 */
#include "platform/render/Screen.h"

#include <utility>

namespace eng {

bool Screen::Allowed(ScreenOrientation o) const {
  switch (o) {
    case ScreenOrientation::Portrait: return autorotateToPortrait;
    case ScreenOrientation::PortraitUpsideDown: return autorotateToPortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft: return autorotateToLandscapeLeft;
    case ScreenOrientation::LandscapeRight: return autorotateToLandscapeRight;
    case ScreenOrientation::AutoRotation: return false;
  }
  return false;
}

void Screen::TurnScreen(ScreenOrientation o) {
  if (o == ScreenOrientation::AutoRotation || o == orientation_) return;
  orientation_ = o;
  // A landscape screen is wider than high, a portrait one higher than wide.
  if (IsLandscape(o) != (width > height) && width != height) {
    // Reached only when the shape disagrees with the new orientation: 540 x 960 becomes 960 x 540
    // in landscape, while a turn from landscape-left to landscape-right swaps nothing.
    std::swap(width, height);
    std::swap(nativeResolution.width, nativeResolution.height);
    // The covered parts move with the turn; the platform reports them again for the new
    // orientation, until then the whole screen is safe.
    safeAreaSet_ = false;
  }
}

void Screen::SetOrientation(ScreenOrientation o) {
  requested_ = o;
  if (o != ScreenOrientation::AutoRotation) TurnScreen(o);
  else if (Allowed(device_)) TurnScreen(device_);
}

void Screen::TurnDevice(ScreenOrientation o) {
  if (o == ScreenOrientation::AutoRotation) return;
  // Recorded even when the screen may not follow, so that a later SetOrientation(AutoRotation) can
  // turn to it.
  device_ = o;
  if (requested_ == ScreenOrientation::AutoRotation && Allowed(o)) TurnScreen(o);
}

void Screen::StartIn(ScreenOrientation o, int w, int h) {
  // A square size counts as portrait here.
  if (o == ScreenOrientation::AutoRotation) o = w > h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  orientation_ = o;
  device_ = o;
  width = w;
  height = h;
  nativeResolution = {w, h, nativeResolution.refreshRate};
}

// For an unknown name the result is false and out keeps its old value.
bool Screen::ParseOrientation(const std::string& name, ScreenOrientation& out) {
  if (name == "portrait") out = ScreenOrientation::Portrait;
  else if (name == "portrait-down") out = ScreenOrientation::PortraitUpsideDown;
  else if (name == "landscape-left") out = ScreenOrientation::LandscapeLeft;
  else if (name == "landscape-right") out = ScreenOrientation::LandscapeRight;
  else return false;
  return true;
}

const char* Screen::OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait-down";
    case ScreenOrientation::LandscapeLeft: return "landscape-left";
    case ScreenOrientation::LandscapeRight: return "landscape-right";
    case ScreenOrientation::AutoRotation: return "auto";
  }
  return "auto";
}

}  // namespace eng
