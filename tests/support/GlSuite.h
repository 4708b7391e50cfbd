#pragma once
// The offscreen renderer a suite of pixel tests shares, made once per suite under a (virtual)
// display. A test is skipped, with the reason, only when no OpenGL 3.3 context can be had.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/Offscreen.h"

namespace eng {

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
