#pragma once
// "Diorama", the second way to play: a ready-made track built large (a road loop with ramps, a
// bridge over a stream and a race gate, on a 30 m x 18 m board), put onto the real table by
// AR_Meritko. Pointing the phone at the table positions it without a tap; the size and turn
// sliders scale and turn it about its reference point "ARPosun"; the size is stored. Reached
// from the menu ("Ready-made track").
#include "platform/core/World.h"

namespace tabletop::content {

inline constexpr const char* kDioramaScene = "Diorama";
inline constexpr int kVrstvaDiorama = 10;  // "Diorama": drawn once the track is positioned

void BuildDiorama(eng::World& world);

}  // namespace tabletop::content
