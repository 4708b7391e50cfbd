// The WAV reader: sound files.
#include <cstddef>
#include <cstdint>

#include "platform/audio/Wav.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Log lines are dropped from the first input on; the static makes the swap happen once per
  // process.
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)eng::DecodeWav(data, size, "fuzz");
  return 0;
}
