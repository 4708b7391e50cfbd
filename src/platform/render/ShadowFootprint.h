#pragma once
// Where an object meets what it stands on, seen from above: what a blob shadow is sized from.
// An object's box is a poor stand-in for that: a loop standing on its base, an arch or a gate
// fills a large box but touches the ground on a small part of it.
#include "platform/math/Geometry.h"
#include "platform/math/Mat4.h"

namespace eng {

class Mesh;

// The world bounds of the mesh's vertices (through localToWorld) in its lowest slice: the
// bottom fifth of its height, at most kShadowSliceMax metres (at least kShadowSliceMin). A
// box or a ramp gives its whole base, a ball the cap it sits on, a loop the foot of its ring.
// The result's y extent is the slice's. A mesh without vertices gives empty bounds at the
// origin of localToWorld.
inline constexpr float kShadowSliceMax = 0.025f;
inline constexpr float kShadowSliceMin = 0.005f;
Bounds ShadowFootprint(const Mesh& mesh, const Mat4& localToWorld);

}  // namespace eng
