#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its event pump and
// game controllers. One per process. Under a virtual display (Xvfb) a hidden window gives
// the context for offscreen screenshots.
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Vec.h"

namespace eng {

struct WindowOptions {
  std::string title = "Tabletop Drive";
  int width = 540;
  int height = 960;
  bool resizable = true;
  // No window on screen (screenshots, tests): the context still works.
  bool hidden = false;
  // Wait for the display's refresh on Swap.
  bool vsync = true;
};

// Window-level events the runner acts on (input events go to the input facility, see
// WindowInput.h).
struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool focusLost = false;
  bool focusGained = false;
};

class Window {
 public:
  // nullptr (and error set) without a display or without an OpenGL 3.3 core context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Window size in screen coordinates and the drawable size in pixels (they differ on
  // high-DPI displays).
  Vec2Int Size() const;
  Vec2Int DrawableSize() const;
  void SetSize(int width, int height);
  void SetTitle(const std::string& title);
  // Refresh rate of the display the window is on (60 when unknown).
  int RefreshRate() const;
  void Swap();

  // Takes every pending event: window ones are summarised in the result, the rest handed to
  // onEvent (an opaque pointer to the SDL event, for WindowInput).
  WindowEvents Pump(const std::function<void(const void* sdlEvent)>& onEvent);

  // Seconds since the window opened (a steady clock).
  double Seconds() const;

 private:
  Window() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace eng
