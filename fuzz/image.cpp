// The picture decoder that every picture (downloads included) goes through.
#include <cstddef>
#include <cstdint>

#include "platform/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)eng::image::Decode(data, size, 1024);
  return 0;
}
