// The scenario script parser: a file given on the command line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Options.h"
#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tabletop::ScenarioParse p = tabletop::ParseScenario(std::string_view(reinterpret_cast<const char*>(data), size));
  int64_t last = 0;
  for (const auto& c : p.commands) {
    if (c.frame < 1 || c.frame > tabletop::kMaxFrames || c.frame < last || c.words.empty()) __builtin_trap();
    last = c.frame;
  }
  return 0;
}
