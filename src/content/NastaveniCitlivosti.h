#pragma once
// The steering-sensitivity row that the menu's and the sandbox's settings both show: one stored
// key (kKlicCitlivostRizeni), one range and one label, so the value set in one place is the
// value shown in the other and the one the game applies (Engine multiplies the car's steering
// rate by the stored value).
#include "content/UiKit.h"

namespace tabletop {
class GUISliderNastaveni;
}

namespace tabletop::content {

inline constexpr float kCitlivostMin = 0.5f;  // 50 %
inline constexpr float kCitlivostMax = 2.0f;  // 200 %

// A slider row "Citlivost" under parent, bound to the stored value (default 1 = 100 %): every
// change is stored and its label reads value x 100 followed by "%".
GUISliderNastaveni& MakeCitlivost(eng::World& world, eng::SceneObject& parent, const Layout& layout);

}  // namespace tabletop::content
