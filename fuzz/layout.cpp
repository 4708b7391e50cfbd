// The save-slot layout reader: any text a damaged or foreign slot may hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/EngineUlozNacti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto finite = [](eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  for (const auto& radek : tabletop::EngineUlozNacti::PrectiRadky(text)) {
    // Every accepted line holds a name and finite numbers.
    if (radek.jmeno.empty() || !finite(radek.pozice) || !finite(radek.rotace) ||
        (radek.meritko && !finite(*radek.meritko))) {
      __builtin_trap();
    }
  }
  return 0;
}
