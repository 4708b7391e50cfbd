/*
 * Turns encoded pictures or raw RGBA bytes into textures and back, and cuts sprites out of them.
 * The loading paths decode first and then meet in FromImage, which makes a texture of the
 * picture's size and moves the bytes in through SetPixels. The pixel buffer stays width * height *
 * 4 bytes long, which the indexing in GetPixel and SetPixel relies on, and each write after
 * construction raises the version.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {

namespace {
// Clamps before scaling, so 1.5 gives 255 and -1 gives 0; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// The buffer is sized from the clamped members, not from the arguments, so width_ and height_ must
// stay declared before pixels_.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
}

std::shared_ptr<Texture> Texture::FromImage(image::Image picture, std::string name) {
  if (picture.width <= 0 || picture.height <= 0) return nullptr;
  auto tex = std::make_shared<Texture>(picture.width, picture.height);
  tex->name = std::move(name);
  tex->SetPixels(std::move(picture.rgba));
  return tex;
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const uint8_t* data, size_t size, std::string name) {
  if (data == nullptr || size == 0) {
    Log::Error("Texture: nothing to decode for '" + name + "'");
    return nullptr;
  }
  image::DecodeResult r = image::Decode(data, size);
  if (!r) {
    Log::Error("Texture: cannot decode '" + name + "' | " + r.error);
    return nullptr;
  }
  return FromImage(std::move(r.image), std::move(name));
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
  image::DecodeResult r = image::DecodeFile(path);
  if (!r) {
    Log::Error("Texture: cannot decode '" + path + "' | " + r.error);
    return nullptr;
  }
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // With no dot, find_last_of gives npos and substr keeps the whole name; "a/b.tar.png" is named
  // "b.tar".
  return FromImage(std::move(r.image), base.substr(0, base.find_last_of('.')));
}

ImageDecodeResult DecodeImage(const uint8_t* data, size_t size, int maxSide, const std::string& name) {
  ImageDecodeResult out;
  image::DecodeResult r = image::Decode(data, size, maxSide);
  if (!r) out.error = std::move(r.error);
  else out.texture = Texture::FromImage(std::move(r.image), name);
  return out;
}

std::vector<uint8_t> EncodePng(const Texture& texture) {
  return image::EncodePng(texture.Pixels().data(), texture.Width(), texture.Height());
}

bool SavePng(const Texture& texture, const std::string& path) {
  return image::SavePng(texture.Pixels().data(), texture.Width(), texture.Height(), path);
}

const std::shared_ptr<Texture>& Texture::WhiteTexture() {
  // Built on the first call and then shared by every caller, so a write to its pixels would show
  // wherever it is used.
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1, Color::White());
    t->name = "white";
    return t;
  }();
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  // Coordinates outside the picture read the nearest edge pixel, whatever wrapMode says, whereas
  // SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

void Texture::Reinitialize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  ++version_;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  // A refused buffer leaves both the pixels and the version as they were.
  if (rgba.size() != pixels_.size()) {
    Log::Error("Texture: SetPixels size mismatch on '" + name + "'");
    return false;
  }
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  // The size has to be read before the texture is moved into the other overload.
  Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Create(std::move(texture), r, {0.5f, 0.5f}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // Must come before the move below, because the fallback name is read through the texture
  // pointer.
  s->name = name.empty() ? texture->name : std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

Rect Sprite::UvRect() const {
  if (!texture) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // A 64 x 32 rect at (64, 0) in a 256 x 128 texture gives (0.25, 0, 0.25, 0.25). Texture sizes
  // are at least 1, so the divisors are never zero.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace eng
