#pragma once
// Picture files to and from textures: PNG and JPEG decoding with the size checked before any
// pixel is decoded, and PNG encoding (screenshots).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

struct ImageDecodeResult {
  std::shared_ptr<Texture> texture;  // null on failure
  std::string error;
  explicit operator bool() const { return texture != nullptr; }
};

// Decodes a PNG or JPEG. Pictures wider or taller than maxSide pixels (or empty) are refused
// from their header, before decoding.
ImageDecodeResult DecodeImage(const uint8_t* data, size_t size, int maxSide, const std::string& name = "");

// The texture as PNG file bytes (RGBA, rows top to bottom); empty on failure.
std::vector<uint8_t> EncodePng(const Texture& texture);
// Writes the PNG to path; false (and nothing left behind) when it cannot be written.
bool SavePng(const Texture& texture, const std::string& path);

}  // namespace eng
