/*
 * Turns PNG or JPEG bytes into an RGBA Texture, and a Texture back into PNG bytes or a file, using
 * the stb libraries. Decoding reads the header first, compares it with the caller's limit, and
 * only then lets stb allocate and decode the pixels. SavePng is built on EncodePng and takes an
 * empty byte vector as its sign of failure. The functions share no state of their own.
 */
#include "platform/services/ImageCodec.h"

#include <cstdio>
#include <fstream>

// Static copies of the stb functions: the renderer links its own, and both may end up in one
// program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

ImageDecodeResult DecodeImage(const uint8_t* data, size_t size, int maxSide, const std::string& name) {
  ImageDecodeResult r;
  if (data == nullptr || size == 0) {
    r.error = "no picture data";
    return r;
  }
  // stb takes the length as an int, so a larger size would turn negative or wrap in the casts
  // below.
  if (size > static_cast<size_t>(INT32_MAX)) {
    r.error = "picture data too large";
    return r;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    r.error = std::string("not a picture: ") + stbi_failure_reason();
    return r;
  }
  // Both ends are inclusive: with maxSide 4096 a 4096x1 picture passes and a 4097x1 one is
  // refused.
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    r.error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " outside 1.." + std::to_string(maxSide);
    return r;
  }
  int dw = 0, dh = 0;
  // The final 4 asks stb for RGBA whatever the file holds; channels receives the file's own count
  // and is not used further.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &dw, &dh, &channels, 4);
  if (pixels == nullptr) {
    r.error = std::string("cannot decode picture: ") + stbi_failure_reason();
    return r;
  }
  // The copy below is sized by w and h but the buffer by dw and dh, so a mismatch could read past
  // its end.
  if (dw != w || dh != h) {  // the header and the decoded data disagree: treat as corrupt
    stbi_image_free(pixels);
    r.error = "picture header does not match its data";
    return r;
  }
  auto texture = std::make_shared<Texture>(w, h);
  texture->name = name;
  // Widening to size_t before multiplying matters for big pictures: 30000 x 30000 x 4 is 3.6
  // billion, more than an int holds. The vector takes its own copy, so stb's buffer can be freed
  // right after.
  texture->SetPixels(std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
  stbi_image_free(pixels);
  r.texture = std::move(texture);
  return r;
}

namespace {
// The write callback for stb: context is the output vector, and each call appends, so the data may
// arrive in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Texture& texture) {
  std::vector<uint8_t> out;
  const int ok = stbi_write_png_to_func(AppendBytes, &out, texture.Width(), texture.Height(), 4,
                                        texture.Pixels().data(), texture.Width() * 4);
  // Bytes may have been appended before the failure; clearing them keeps the rule that empty means
  // failed.
  if (!ok) out.clear();
  return out;
}

bool SavePng(const Texture& texture, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(texture);
  if (bytes.empty()) return false;
  {
    // The inner block closes the stream before the remove below, so a partly written file is
    // deleted only once it is no longer open.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
  }
  std::remove(path.c_str());
  return false;
}

}  // namespace eng
