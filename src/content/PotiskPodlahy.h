#pragma once
// The print on the sandbox's floor, a play mat: grass round a closed track (two straights and
// two bends) with white edges, a dashed centre line, red and white kerbs on the bends and a
// chequered start line, drawn in code at a millimetre per pixel over the floor's 1.0 x 0.6 m.
// Made once per run and shared; never modified after it is made.
#include <memory>

namespace eng {
class Texture;
}  // namespace eng

namespace tabletop::content {

inline constexpr int kPotiskSirka = 1000, kPotiskHloubka = 600;  // pixels: x along the floor's width

const std::shared_ptr<eng::Texture>& TexturaPotiskuPodlahy();

// The distance, in metres on the floor's top (origin at its centre), from the track's centre
// line; the track is 2 * kPolosirkaTrate wide.
float VzdalenostOdStredniCary(float x, float z);
inline constexpr float kPolosirkaTrate = 0.06f;

}  // namespace tabletop::content
