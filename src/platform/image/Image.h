#pragma once
// Picture files to and from pixels, for the whole engine: PNG and JPEG decoding with the size
// checked before any pixel is decoded, and PNG encoding. Pixels are RGBA8, rows top to bottom.
// Textures are made from these in platform/render/Texture.h; screenshots and downloads go
// through them too, so every picture the program reads or writes passes one decoder and one
// encoder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::image {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

struct DecodeResult {
  Image image;
  std::string error;  // why nothing was decoded; empty on success
  explicit operator bool() const { return error.empty(); }
};

// Pictures larger than this on a side are refused when the caller sets no smaller limit.
inline constexpr int kMaxSide = 16384;

// Decodes a PNG or JPEG. Pictures wider or taller than maxSide pixels (or empty) are refused
// from their header, before decoding; damaged data is refused, never half decoded.
DecodeResult Decode(const uint8_t* data, size_t size, int maxSide = kMaxSide);
// Reads and decodes a file.
DecodeResult DecodeFile(const std::string& path, int maxSide = kMaxSide);

// PNG file bytes of rgba (width * height * 4 bytes); empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
// Writes the PNG to path; false (and nothing left behind) when it cannot be written.
bool SavePng(const uint8_t* rgba, int width, int height, const std::string& path);

}  // namespace eng::image
