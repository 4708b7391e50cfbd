// The room file loader (JSON).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ar/ArRoom.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The initialiser runs on the first call only; later inputs find the log sink already replaced
  // by one that drops every line.
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)eng::ParseRoom(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
