#pragma once
// The sandbox with AR switched off: no AR session or rig is set up; the simulated room is a
// plain 3-D scene seen through an ordinary camera ("Main Camera", KameraOrbit) that the player
// circles round the coffee table, whose top is a virtual collider ("Stul", layer "Stul"). The
// floor and car placers then place on that collider (the car also on the floor) with a tap.
#include "platform/core/World.h"

namespace tabletop {
class AR_Instance;
}

namespace tabletop::content {

inline constexpr int kVrstvaStul = 10;  // "Stul": the table top as a virtual collider
// The room surface that becomes the collider.
inline constexpr const char* kPlochaStolu = "coffee-table/top";

void PostavBezAR(eng::World& world, AR_Instance& placerPodlahy, AR_Instance& placerAut);

}  // namespace tabletop::content
