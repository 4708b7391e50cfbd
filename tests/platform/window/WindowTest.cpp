// The desktop window on a display: its size, and the pump that sorts window events from input.
// Under no display at all a private virtual one is started; without one the tests skip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/VirtualDisplay.h"
#include "platform/window/Window.h"

namespace eng {
namespace {

struct OnADisplay : ::testing::Test {
  std::unique_ptr<Window> window;
  void SetUp() override {
    std::string error;
    if (!EnsureDisplay(&error)) GTEST_SKIP() << "no display: " << error;
    WindowOptions o;
    o.width = 320;
    o.height = 480;
    o.hidden = true;
    o.vsync = false;
    window = Window::Open(o, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
  }
};

TEST_F(OnADisplay, TheWindowHasTheSizeAskedForAndTurnsWhenResized) {
  EXPECT_EQ(window->Size().x, 320);
  EXPECT_EQ(window->Size().y, 480);
  EXPECT_GT(window->DrawableSize().x, 0);
  EXPECT_GT(window->RefreshRate(), 0);
  window->SetSize(480, 320);  // the phone turned: the runner swaps the sides
  window->Pump(nullptr);
  EXPECT_EQ(window->Size().x, 480);
  EXPECT_EQ(window->Size().y, 320);
}

TEST_F(OnADisplay, ThePumpSummarisesWindowEventsAndHandsOnTheRest) {
  window->Pump(nullptr);  // whatever the window's creation queued
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  Push(key);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_RESIZED));
  std::vector<Uint32> handed;
  WindowEvents ev = window->Pump([&](const void* e) { handed.push_back(static_cast<const SDL_Event*>(e)->type); });
  EXPECT_TRUE(ev.focusLost);
  EXPECT_TRUE(ev.resized);
  EXPECT_FALSE(ev.quit);
  EXPECT_EQ(handed, std::vector<Uint32>{SDL_KEYDOWN}) << "window events never reach the controls";

  // Closing the window and the system's quit both ask to quit; the queue is then empty.
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(window->Pump(nullptr).quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(window->Pump(nullptr).quit);
  EXPECT_FALSE(window->Pump(nullptr).quit);
}

}  // namespace
}  // namespace eng
