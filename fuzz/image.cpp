// The picture decoder that downloaded images go through.
#include <cstddef>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/services/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)eng::DecodeImage(data, size, 1024, "fuzz");
  return 0;
}
