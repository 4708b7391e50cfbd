#pragma once
// The screen: size in pixels, orientation, safe area, DPI and the sleep timeout. The window
// runner writes the size when the window changes; the headless runner sets it from the device
// profile or the command line. Pixel coordinates have their origin at the bottom-left.
#include "platform/core/World.h"
#include "platform/math/Geometry.h"

namespace eng {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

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
  // The orientation asked for (AutoRotation lets the device turn within the allowed ones).
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = false;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  // Seconds until the display sleeps, or kNeverSleep / kSystemSetting.
  int sleepTimeout = kSystemSetting;
  // Refresh rate of the display the window runner found (headless: 60).
  int refreshRate = 60;

  // The area not covered by notches and rounded corners; the whole screen unless set.
  Rect SafeArea() const { return safeAreaSet_ ? safeArea_ : Rect(0, 0, static_cast<float>(width), static_cast<float>(height)); }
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
  Rect safeArea_;
  bool safeAreaSet_ = false;
};

}  // namespace eng
