#pragma once
// Textures (RGBA8 pixels held in memory, decoded from PNG or JPEG by platform/image) and
// sprites (a rectangle of a texture with a pivot). Both are shared assets held through std::shared_ptr; the GL
// renderer uploads a texture again whenever its Version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vec.h"

namespace eng {

// Point: the nearest texel. Bilinear: the four nearest texels of the nearest mipmap level.
// Trilinear: bilinear in the two nearest levels, blended (no visible step where the level
// changes, at about twice the sampling cost on a software rasteriser).
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
 public:
  // A width x height texture filled with fill (sizes below 1 become 1).
  Texture(int width, int height, Color fill = Color::White());

  // Decodes a PNG or JPEG file or buffer; nullptr (and a logged error naming the file and
  // the decoder's reason) when the data cannot be decoded.
  static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
  static std::shared_ptr<Texture> LoadFromMemory(const uint8_t* data, size_t size, std::string name = "");
  // A texture holding a decoded picture (nullptr for an empty one).
  static std::shared_ptr<Texture> FromImage(image::Image picture, std::string name = "");
  // One opaque white pixel: what an untextured material samples.
  static const std::shared_ptr<Texture>& WhiteTexture();

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Row 0 is the top row of the picture (as decoded); x right, y down.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Resizes and clears to transparent black.
  void Reinitialize(int width, int height);
  // width * height * 4 bytes, RGBA, rows top to bottom.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Replaces every pixel; the size must match width * height * 4 (refused and logged otherwise).
  bool SetPixels(std::vector<uint8_t> rgba);
  // Bumped on every change of the pixels.
  uint64_t Version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

// Picture files to and from textures, through platform/image.
struct ImageDecodeResult {
  std::shared_ptr<Texture> texture;  // null on failure
  std::string error;
  explicit operator bool() const { return texture != nullptr; }
};
// Decodes a PNG or JPEG; pictures wider or taller than maxSide pixels (or empty) are refused
// from their header, before decoding. Logs nothing: the caller reports the error.
ImageDecodeResult DecodeImage(const uint8_t* data, size_t size, int maxSide, const std::string& name = "");
// The texture as PNG file bytes; empty on failure.
std::vector<uint8_t> EncodePng(const Texture& texture);
// Writes the texture as a PNG; false (and nothing left behind) when it cannot be written.
bool SavePng(const Texture& texture, const std::string& path);

// A picture cut from a texture: rect in pixels (origin at the texture's bottom-left, as UI
// coordinates grow upward), pivot as a fraction of the rect.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // The whole texture as one sprite (nullptr for a null texture).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = "");
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, std::string name = "");
  Vec2 Size() const { return rect.Size(); }
  // Texture coordinates (0..1, v up) of the rect's corners.
  Rect UvRect() const;
};

}  // namespace eng
