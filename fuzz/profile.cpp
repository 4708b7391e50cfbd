// The device profile loader (JSON).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/DeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A function-local static runs its initialiser once, on the first input, so the empty sink stays
  // in place for all later inputs.
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)eng::ParseDeviceProfile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
