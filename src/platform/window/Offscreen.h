#pragma once
// Rendering without a visible window: a hidden window gives the OpenGL context (on a virtual
// display when there is no display, see VirtualDisplay.h) and the GL renderer draws the world
// at the Screen's size. What the headless runner's screenshots and the pixel tests use; the
// picture is the one the window runner shows.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GlRenderer;
class Window;
class World;

class OffscreenRenderer {
 public:
  // nullptr with the reason when no display or no OpenGL 3.3 is available.
  static std::unique_ptr<OffscreenRenderer> Create(std::string* error);
  ~OffscreenRenderer();

  // Renders the world's current state at its Screen size; RGBA rows top to bottom.
  std::vector<uint8_t> Render(World& world, int& width, int& height);
  // Renders and writes a PNG; false (logged) on failure.
  bool Capture(World& world, const std::string& path);
  GlRenderer& Renderer() { return *renderer_; }

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace eng
