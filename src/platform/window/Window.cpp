/*
 * Wraps an SDL window and its OpenGL context in one owning object. Open acquires the leak-check
 * pause, the SDL subsystems, the window and the context in that order; each failure path gives
 * back what was already taken, and the destructor releases them in reverse. Between the two, the
 * owner calls Pump to drain SDL's queue and Swap to show what was drawn.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

namespace {
// The GL driver (llvmpipe's compiler above all) keeps allocations for the life of the process
// from modules it loads and unloads again before the leak check runs, so no suppression can
// name them. In sanitizer builds the leak check therefore looks away from what is allocated
// while a window and its GL context exist, as the GL tests do; runs without a window (every
// other test, the headless runner without pictures) are checked in full.
void DriverAllocationsBegin() {
#if defined(__SANITIZE_ADDRESS__)
  // Disable and enable must stay balanced: one Begin in Open is matched by one End, either in the
  // failure path or in the destructor.
  __lsan_disable();
#endif
}
void DriverAllocationsEnd() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  DriverAllocationsBegin();
  // Use this rather than fail once DriverAllocationsBegin has run, since it also ends the pause.
  auto failed = [&](const std::string& why) {
    DriverAllocationsEnd();
    return fail(why);
  };
  // "0" asks SDL not to request that the X11 window manager switch off its compositor for this
  // window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    return failed(std::string("SDL video: ") + SDL_GetError());
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* w =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (w == nullptr) {
    // The message is copied before the cleanup, because later SDL calls can replace the text
    // SDL_GetError returns.
    std::string why = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return failed(why);
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (ctx == nullptr) {
    std::string why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return failed(why);
  }
  SDL_GL_MakeCurrent(w, ctx);
  // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->context_ = ctx;
  return win;
}

Window::~Window() {
  // The context goes before its window, and both before the subsystems they depend on.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  DriverAllocationsEnd();
}

Vec2Int Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

Vec2Int Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height); }

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
  // SDL reports a rate of 0 when the display does not specify one; that and a failed lookup both
  // fall through to 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

WindowEvents Window::Pump(const std::function<void(const void*)>& onEvent) {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      out.quit = true;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        // One resize can raise both events, and a drag many; they collapse into a single flag, so
        // the caller should ask for the final size after Pump.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: out.resized = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.focusGained = true; break;
        case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
        default: break;
      }
      continue;
    }
    // Quit and window events were consumed above, so the callback does not see them.
    if (onEvent) onEvent(&e);
  }
  return out;
}

double Window::Seconds() const { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

}  // namespace eng
