#pragma once
// The offscreen renderer a suite of pixel tests shares, made once per suite under a (virtual)
// display. A test is skipped, with the reason, only when no OpenGL 3.3 context can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/window/Offscreen.h"

namespace eng {

// A rendered frame: RGBA bytes as the offscreen renderer returns them, top row first.
struct Picture {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // x from the left, y from the bottom (screen convention); clamped to the picture.
  Color At(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

class GlSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    renderer_ = OffscreenRenderer::Create(&error).release();
    if (!renderer_) skipReason_ = "no OpenGL 3.3 available: " + error;
  }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }

  inline static OffscreenRenderer* renderer_ = nullptr;
  inline static std::string skipReason_;
};

}  // namespace eng
