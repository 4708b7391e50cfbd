/*
 * Steps the phone through its four orientations and carries a new drawable size over to the
 * Screen.
 */
#include "platform/window/WindowScreen.h"

namespace eng {

ScreenOrientation QuarterTurn(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return ScreenOrientation::LandscapeLeft;
    case ScreenOrientation::LandscapeLeft: return ScreenOrientation::PortraitUpsideDown;
    case ScreenOrientation::PortraitUpsideDown: return ScreenOrientation::LandscapeRight;
    default: return ScreenOrientation::Portrait;
  }
}

void FitScreenToDrawable(Screen& screen, Vec2Int d, int refreshRate) {
  if (d.x <= 0 || d.y <= 0) return;
  // A portrait screen given 1920 x 1080 turns to landscape left; one already landscape right stays
  // so. A square never turns it.
  if (d.x != d.y && (d.x > d.y) != Screen::IsLandscape(screen.Orientation()))
    screen.TurnDevice(d.x > d.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
  // Tested again because TurnDevice may have left the orientation unchanged.
  if ((d.x > d.y) == Screen::IsLandscape(screen.Orientation())) {
    screen.width = d.x;
    screen.height = d.y;
    screen.nativeResolution = {d.x, d.y, refreshRate};
  }
}

}  // namespace eng
