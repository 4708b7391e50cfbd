/*
 * Converts PNG or JPEG bytes to RGBA8 pixels and RGBA8 pixels to PNG bytes, in memory or through a
 * file. Decode picks a codec from the leading bytes and hands it the result's own fields to fill;
 * both codecs read the header, check the size against maxSide, and then allocate and decode. A
 * failure comes back as text in the result's error, with the image reset. The file functions add
 * reading or writing around the in-memory ones.
 */
#include "platform/image/Image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

// Every picture is decoded by libpng and libjpeg-turbo, the maintained and fuzzed decoders of
// the system: downloaded pictures are untrusted bytes, and the game's own files take the same
// road. stb is compiled here, once, only to encode PNG.
#include <png.h>
#include <turbojpeg.h>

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
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng::image {

namespace {

// Takes long long so that libpng's unsigned sizes and turbojpeg's ints both fit. A 20000 x 10
// picture with a limit of 16384 gives "picture size 20000x10 outside 1..16384".
std::string SizeError(long long w, long long h, int maxSide) {
  return "picture size " + std::to_string(w) + "x" + std::to_string(h) + " outside 1.." + std::to_string(maxSide);
}

bool DecodePng(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& pixels, int& w, int& h,
               std::string& error) {
  png_image image{};
  // libpng's simplified API wants a zeroed struct with the version set before the first call;
  // without it the read is refused.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = std::string("not a picture: ") + image.message;
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide)) {
    error = SizeError(image.width, image.height, maxSide);
    // A successful begin leaves read state attached to image, so leaving before finish_read has to
    // free it.
    png_image_free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which depends on it: 2 x 3 pixels of RGBA need
  // 24 bytes. It also makes libpng convert grey, palette or 16-bit files to 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  pixels.assign(PNG_IMAGE_SIZE(image), 0);
  // A row stride of 0 means tightly packed rows. On success finish_read releases the read state
  // itself.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = std::string("cannot decode picture: ") + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, int maxSide, std::vector<uint8_t>& pixels, int& w, int& h,
                std::string& error) {
  tjhandle tj = tjInitDecompress();
  if (tj == nullptr) {
    error = "cannot start the JPEG decoder";
    return false;
  }
  // Destroys the handle on every return below. The error texts are copied into a std::string
  // before that happens, since tjGetErrorStr2 points at memory the library owns.
  struct Release {
    tjhandle tj;
    ~Release() { tjDestroy(tj); }
  } release{tj};
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colourspace) != 0) {
    error = std::string("not a picture: ") + tjGetErrorStr2(tj);
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = SizeError(w, h, maxSide);
    return false;
  }
  // Widened before multiplying: with a larger maxSide, 30000 x 30000 x 4 is 3.6 billion, more than
  // an int holds.
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  // A damaged stream is refused, not decoded into a half-grey picture.
  if (tjDecompress2(tj, data, static_cast<unsigned long>(size), pixels.data(), w, 0, h, TJPF_RGBA,
                    TJFLAG_STOPONWARNING) != 0) {
    error = std::string("cannot decode picture: ") + tjGetErrorStr2(tj);
    return false;
  }
  return true;
}

}  // namespace

DecodeResult Decode(const uint8_t* data, size_t size, int maxSide) {
  DecodeResult r;
  if (data == nullptr || size == 0) {
    r.error = "no picture data";
    return r;
  }
  // Also keeps the codecs' casts of size to unsigned long lossless where that type has 32 bits.
  if (size > static_cast<size_t>(INT32_MAX)) {
    r.error = "picture data too large";
    return r;
  }
  static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length tests come first, so a buffer shorter than a signature is not read past its end.
  const bool png = size >= 8 && std::equal(kPngSignature, kPngSignature + 8, data);
  const bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
  if (!png && !jpeg) {
    r.error = "not a picture: neither PNG nor JPEG";
    return r;
  }
  Image& im = r.image;
  if (!(png ? DecodePng(data, size, maxSide, im.rgba, im.width, im.height, r.error)
            : DecodeJpeg(data, size, maxSide, im.rgba, im.width, im.height, r.error))) {
    // DecodeResult counts as a success when error is empty, so a failure must carry some text.
    if (r.error.empty()) r.error = "cannot decode picture";
    // The codec may already have written a size or some pixels; none of it reaches the caller.
    r.image = Image{};
  }
  return r;
}

DecodeResult DecodeFile(const std::string& path, int maxSide) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DecodeResult r;
    r.error = "cannot open " + path;
    return r;
  }
  // An empty file gives zero bytes, which Decode reports as "no picture data". The extra
  // parentheses keep this from parsing as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes.data(), bytes.size(), maxSide);
}

namespace {
// The stb writer's callback: context is the vector EncodePng passes in, and data is only borrowed
// for the call.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> out;
  if (rgba == nullptr || width <= 0 || height <= 0) return out;
  const int ok = stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba, width * 4);
  // Drops partial output, so an empty vector is the one sign of failure.
  if (!ok) out.clear();
  return out;
}

bool SavePng(const uint8_t* rgba, int width, int height, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
  if (bytes.empty()) return false;
  {
    // A failed open leaves the stream in a failed state, so the test after write covers it too.
    // The inner scope closes the file before the remove, because Windows does not normally delete
    // an open file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
  }
  std::remove(path.c_str());
  return false;
}

}  // namespace eng::image
