#pragma once
// The screen: size in pixels, orientation, safe area, DPI and the sleep timeout. The window
// runner writes the size when the window changes; the headless runner sets it from the device
// profile or the command line. Pixel coordinates have their origin at the bottom-left.
//
// Orientation: the device is held one of four ways (TurnDevice: the player or a scenario turns
// the phone); the screen shows one of the four (Orientation). While the game lets it rotate
// (SetOrientation(AutoRotation), the default) the screen follows the device into every
// orientation its autorotateTo* permission allows; a fixed orientation set by the game turns
// the screen there at once and keeps it there whatever the device does. A turn between
// portrait and landscape swaps width and height (a landscape screen is wider than high); the
// window runner resizes its window to follow.
#include <string>

#include "platform/core/World.h"
#include "platform/math/Geometry.h"

namespace eng {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen : public WorldService {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  explicit Screen(World&) {}

  int width = 540;
  int height = 960;
  float dpi = 320;
  bool fullScreen = false;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;

  // The orientation the screen shows now: one of the four fixed ones, never AutoRotation.
  ScreenOrientation Orientation() const { return orientation_; }
  // What the game asked for: AutoRotation (follow the device) or a fixed orientation.
  ScreenOrientation RequestedOrientation() const { return requested_; }
  // The game's request. A fixed orientation turns the screen there now; AutoRotation turns it
  // to the device's orientation when that one is allowed, else leaves it where it is.
  void SetOrientation(ScreenOrientation o);
  // How the device is held (never AutoRotation).
  ScreenOrientation DeviceOrientation() const { return device_; }
  // The device is turned: the screen follows while it rotates automatically and the
  // orientation is allowed. AutoRotation is not a way to hold a device and is ignored.
  void TurnDevice(ScreenOrientation o);
  // Orientation and size for a start-up that knows how the screen stands (no rotation rules
  // applied, nothing swapped): the device is held the same way.
  void StartIn(ScreenOrientation o, int w, int h);
  static bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
  }
  // Parses "portrait", "portrait-down", "landscape-left", "landscape-right".
  static bool ParseOrientation(const std::string& name, ScreenOrientation& out);
  // The name ParseOrientation reads ("auto" for AutoRotation).
  static const char* OrientationName(ScreenOrientation o);
  // Seconds until the display sleeps, or kNeverSleep / kSystemSetting.
  int sleepTimeout = kSystemSetting;
  // Refresh rate of the display the window runner found (headless: 60).
  int refreshRate = 60;

  // The area not covered by notches and rounded corners; the whole screen unless set.
  Rect SafeArea() const {
    return safeAreaSet_ ? safeArea_ : Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  }
  void SetSafeArea(Rect r) {
    safeArea_ = r;
    safeAreaSet_ = true;
  }
  // Changes the rendering resolution (the window runner scales the picture to its window).
  void SetResolution(int w, int h, bool full) {
    width = w > 0 ? w : width;
    height = h > 0 ? h : height;
    fullScreen = full;
  }
  Resolution CurrentResolution() const { return {width, height, refreshRate}; }
  // The size of the device's display before any SetResolution (what the window has).
  Resolution nativeResolution{540, 960, 60};
  bool IsLandscape() const { return width > height; }

 private:
  bool Allowed(ScreenOrientation o) const;
  void TurnScreen(ScreenOrientation o);

  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
  ScreenOrientation device_ = ScreenOrientation::Portrait;
  Rect safeArea_;
  bool safeAreaSet_ = false;
};

}  // namespace eng
