#pragma once
// The 32 named layers and layer masks. Built-in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI". The names are a project-wide table; content defines
// its own layers from 8 on.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

using LayerMask = uint32_t;

namespace layers {
inline constexpr int kCount = 32;
inline constexpr LayerMask kEverything = 0xFFFFFFFFu;
inline constexpr LayerMask kNothing = 0u;
// Every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);

// -1 for an unknown or empty name.
int NameToLayer(std::string_view name);
// "" for an unnamed layer or an index outside 0..31.
std::string LayerToName(int layer);
// Names a layer; refuses (returns false) built-in slots and indices outside 0..31.
bool Define(int layer, std::string_view name);
// Mask of the named layers; unknown names are ignored.
LayerMask GetMask(std::initializer_list<std::string_view> names);
inline LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
inline bool Contains(LayerMask mask, int layer) { return (mask & Bit(layer)) != 0; }
}  // namespace layers

}  // namespace eng
