/*
 * Builds a hidden window and a GL renderer on its context, then turns world state into pixels or a
 * PNG. Create brings things up in the order display, window, renderer, and the destructor takes
 * the last two down in reverse.
 */
#include "platform/window/Offscreen.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/VirtualDisplay.h"
#include "platform/window/Window.h"

namespace eng {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string* error) {
  // Must come first: SDL looks for DISPLAY when the window is opened.
  if (!EnsureDisplay(error)) return nullptr;
  WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  o.width = 64;
  o.height = 64;
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->window_ = Window::Open(o, error);
  if (!r->window_) return nullptr;
  // Window::Open leaves its context current, which the renderer is created on. On failure, r's
  // destructor closes the window.
  r->renderer_ = GlRenderer::Create(error);
  if (!r->renderer_) return nullptr;
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();  // needs the context, which the window owns
  window_.reset();
}

std::vector<uint8_t> OffscreenRenderer::Render(World& world, int& width, int& height) {
  Screen& screen = world.Service<Screen>();
  // The UI lays out for the screen the picture has.
  if (UiSystem* ui = world.FindService<UiSystem>()) {
    Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Set only on a change, so repeated captures at one size leave the UI's size alone.
    if (ui->ScreenSize() != size) ui->SetScreenSize(size);
  }
  renderer_->Render(world, screen.width, screen.height);
  return renderer_->ReadPixels(width, height);
}

bool OffscreenRenderer::Capture(World& world, const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = Render(world, w, h);
  return GlRenderer::SavePng(path, w, h, pixels);
}

}  // namespace eng
