/*
 * Keeps one table of layer names for the whole process, built on first use, and turns names into
 * indices and masks by scanning it.
 */
#include "platform/core/Layers.h"

#include <array>

namespace eng::layers {
namespace {
std::array<std::string, kCount>& Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
bool BuiltIn(int layer) { return layer <= 7; }
}  // namespace

int NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return "";
  return Names()[static_cast<size_t>(layer)];
}

bool Define(int layer, std::string_view name) {
  if (layer < 0 || layer >= kCount || BuiltIn(layer)) return false;
  Names()[static_cast<size_t>(layer)] = std::string(name);
  return true;
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  // An unknown name gives -1, for which Bit returns 0; "Water" and "UI" give 16 | 32 = 48.
  for (auto n : names) m |= Bit(NameToLayer(n));
  return m;
}

}  // namespace eng::layers
