// The desktop controls: SDL events as the window's pump hands them over, turned into the
// phone's fingers, keys and motion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/window/WindowInput.h"

namespace eng {
namespace {

using T = InputEvent::Type;

// What the controls pushed since the last call, as "Type id x,y" lines (positions rounded).
std::vector<std::string> Taken(InputSource& source) {
  // TakeDue hands over the waiting events and removes them, so each call reports just what came
  // since the previous one.
  std::vector<std::string> out;
  for (const InputEvent& e : source.TakeDue(0)) {
    std::string line;
    switch (e.type) {
      case T::TouchDown: line = "TouchDown"; break;
      case T::TouchMove: line = "TouchMove"; break;
      case T::TouchUp: line = "TouchUp"; break;
      case T::MouseMove: line = "MouseMove"; break;
      case T::MouseDown: line = "MouseDown"; break;
      case T::MouseUp: line = "MouseUp"; break;
      case T::MouseScroll: line = "MouseScroll"; break;
      case T::KeyDown: line = "KeyDown"; break;
      case T::KeyUp: line = "KeyUp"; break;
      case T::Text: line = "Text " + e.text; break;
      default: line = "Other"; break;
    }
    // Keys and mouse buttons are told apart by their code, text by its content, and the rest by id
    // and position.
    if (e.type == T::KeyDown || e.type == T::KeyUp || e.type == T::MouseDown || e.type == T::MouseUp) {
      line += " " + std::to_string(e.code);
    } else if (e.type != T::Text) {
      line += " " + std::to_string(e.id) + " " + std::to_string(static_cast<int>(std::lround(e.vec2.x))) + "," +
              std::to_string(static_cast<int>(std::lround(e.vec2.y)));
    }
    out.push_back(line);
  }
  return out;
}

SDL_Event MouseButton(bool down, Uint8 button, int x, int y) {
  // Zeroing the whole event leaves `which` at 0, so it passes for an ordinary mouse and not for
  // SDL's copy of a touch.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  // SDL gives the position and the movement separately. Fingers follow the position, while turning
  // the phone uses the movement, so a test must fill in both.
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // Just the scancode is set, so the controls have to go by the key's physical place and not by
  // the letter it types.
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A 540 x 960 window showing a 1080 x 1920 screen (the phone's pixels are twice the window's).
struct Controls : ::testing::Test {
  // The source must be declared before the controls, which are built on it.
  InputSource source;
  WindowInput controls{source};
  void SetUp() override {
    // SDL keeps the modifier keys in global state, so they are cleared before and after each test;
    // a Ctrl left set would turn the next test's click into two fingers.
    SDL_SetModState(KMOD_NONE);
    controls.SetScreenMapping(540, 960, 1080, 1920);
  }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }
  // Events go straight to the handler, with no window and no SDL event queue.
  void Send(const SDL_Event& e) { controls.Handle(&e); }
};

TEST_F(Controls, WindowPointsMapToScreenPixelsWithTheOriginAtTheBottomLeft) {
  struct Case {
    float x, y;
    Vec2 screen;
  };
  // Window y grows downwards and screen y upwards: (135, 720) gives 135 * 2 = 270 and (960 - 720)
  // * 2 = 480.
  for (const Case& c :
       {Case{0, 0, {0, 1920}}, Case{540, 960, {1080, 0}}, Case{270, 480, {540, 960}}, Case{135, 720, {270, 480}}}) {
    Vec2 s = controls.ToScreen(c.x, c.y);
    EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.x << "," << c.y;
  }
  // A window or screen of no size (minimised) maps as one pixel, never divides by zero.
  controls.SetScreenMapping(0, 0, 1080, 1920);
  // With the size taken as 1 x 1, x is 1 * 1080 and y is (1 - 1) * 1920 = 0.
  Vec2 s = controls.ToScreen(1, 1);
  EXPECT_FLOAT_EQ(s.x, 1080);
  EXPECT_FLOAT_EQ(s.y, 0);
}

TEST_F(Controls, TheLeftButtonIsFingerZeroAndTheMouseButtonAtOnce) {
  // (100, 200) becomes 200 and (960 - 200) * 2 = 1520. Each button event first moves the mouse to
  // its place, then reports the button, then the finger, and the checks below hold the controls to
  // that order.
  Send(MouseButton(true, SDL_BUTTON_LEFT, 100, 200));
  Send(MouseMotion(110, 220, 10, 20));
  Send(MouseButton(false, SDL_BUTTON_LEFT, 120, 240));
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"MouseMove 0 200,1520", "MouseDown 0", "TouchDown 0 200,1520",
                                                     "MouseMove 0 220,1480", "TouchMove 0 220,1480",
                                                     "MouseMove 0 240,1440", "MouseUp 0", "TouchUp 0 240,1440"}));
  // Moving without the button down is the mouse only; the drag turned nothing.
  Send(MouseMotion(10, 10, 5, 5));
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"MouseMove 0 20,1900"}));
  // Left drags and plain moves must not leak into the phone's turning, so there is no motion to
  // take.
  PhoneMotion m = controls.TakeMotion(0.1f);
  EXPECT_FALSE(m.Any());
}

// The second finger makes two-finger gestures possible with one mouse.
TEST_F(Controls, CtrlClickAddsASecondFingerMirroredThroughTheCentre) {
  SDL_SetModState(KMOD_LCTRL);
  // Mirroring through the centre takes each coordinate from the screen size: 1080 - 340 = 740 and
  // 1920 - 1160 = 760. Ctrl is looked at when the button goes down, and that decides for the whole
  // gesture.
  Send(MouseButton(true, SDL_BUTTON_LEFT, 170, 380));  // screen 340,1160: mirror 740,760
  SDL_SetModState(KMOD_NONE);                          // letting go of Ctrl keeps the gesture
  Send(MouseMotion(120, 380, -50, 0));                 // screen 240,1160: mirror 840,760
  Send(MouseButton(false, SDL_BUTTON_LEFT, 120, 380));
  EXPECT_EQ(Taken(source), (std::vector<std::string>{
                               "MouseMove 0 340,1160", "MouseDown 0", "TouchDown 0 340,1160", "TouchDown 1 740,760",
                               "MouseMove 0 240,1160", "TouchMove 0 240,1160", "TouchMove 1 840,760",
                               "MouseMove 0 240,1160", "MouseUp 0", "TouchUp 0 240,1160", "TouchUp 1 840,760"}));
  // The next plain click is one finger again.
  Send(MouseButton(true, SDL_BUTTON_LEFT, 270, 480));
  Send(MouseButton(false, SDL_BUTTON_LEFT, 270, 480));
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"MouseMove 0 540,960", "MouseDown 0", "TouchDown 0 540,960",
                                                     "MouseMove 0 540,960", "MouseUp 0", "TouchUp 0 540,960"}));
}

TEST_F(Controls, ARightDragTurnsThePhoneAndTouchesNothing) {
  Send(MouseButton(true, SDL_BUTTON_RIGHT, 100, 100));
  Send(MouseMotion(140, 80, 40, -20));
  Send(MouseMotion(160, 80, 20, 0));
  Send(MouseButton(false, SDL_BUTTON_RIGHT, 160, 80));
  // rfind with start 0 matches at the beginning of the line alone, so this asks whether the line
  // starts with Touch. Mouse lines may appear; finger lines may not.
  for (const std::string& line : Taken(source)) EXPECT_EQ(line.rfind("Touch", 0), std::string::npos) << line;
  PhoneMotion m = controls.TakeMotion(1.0f / 60);
  // The movements of both events add up: 40 + 20 = 60 across and -20 + 0 = -20 down. Turning
  // depends on pixels moved, not on the time passed to TakeMotion.
  EXPECT_FLOAT_EQ(m.yawDegrees, 60 * controls.lookDegreesPerPixel);
  EXPECT_FLOAT_EQ(m.pitchDegrees, -20 * controls.lookDegreesPerPixel);
  // What was gathered is taken once; motion after the button is up turns nothing.
  Send(MouseMotion(200, 80, 40, 0));
  EXPECT_FALSE(controls.TakeMotion(1.0f / 60).Any());
}

TEST_F(Controls, HeldMovementKeysMoveThePhoneAtItsSpeedInAnyDirection) {
  struct Case {
    std::vector<SDL_Scancode> keys;
    Vec3 direction;  // unit
    float roll;      // -1, 0, 1
  };
  // One over the square root of two: two keys at right angles give a vector of length 1.414, which
  // has to be scaled back to length 1.
  const float d = 0.70710678f;
  const std::vector<Case> cases{
      {{SDL_SCANCODE_W}, {0, 0, 1}, 0},
      {{SDL_SCANCODE_S}, {0, 0, -1}, 0},
      {{SDL_SCANCODE_A}, {-1, 0, 0}, 0},
      {{SDL_SCANCODE_D, SDL_SCANCODE_W}, {d, 0, d}, 0},  // diagonal: no faster than straight
      {{SDL_SCANCODE_E}, {0, 1, 0}, 0},
      {{SDL_SCANCODE_Q}, {0, -1, 0}, 0},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0, 0}, 0},  // opposite keys cancel
      {{SDL_SCANCODE_Z}, {0, 0, 0}, -1},
      {{SDL_SCANCODE_C}, {0, 0, 0}, 1},
  };
  const float dt = 0.5f;
  // Every case lets go of its keys at the end, so the cases share one Controls object without
  // affecting each other.
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.keys) Send(KeyEvent(true, k));
    PhoneMotion m = controls.TakeMotion(dt);
    // Distance is speed times time, so half a second gives half of moveMetresPerSecond, whatever
    // number of keys is held.
    const float step = controls.moveMetresPerSecond * dt;
    EXPECT_NEAR(m.move.x, c.direction.x * step, 1e-5f) << c.keys.size();
    EXPECT_NEAR(m.move.y, c.direction.y * step, 1e-5f) << c.keys.size();
    EXPECT_NEAR(m.move.z, c.direction.z * step, 1e-5f) << c.keys.size();
    EXPECT_FLOAT_EQ(m.rollDegrees, c.roll * controls.rollDegreesPerSecond * dt);
    // Held keys keep moving the phone frame after frame, until they are released.
    EXPECT_NEAR(controls.TakeMotion(dt).move.z, m.move.z, 1e-6f);
    for (SDL_Scancode k : c.keys) Send(KeyEvent(false, k));
    // Once the keys are up nothing is left over, not even from the last frame.
    EXPECT_FALSE(controls.TakeMotion(dt).Any());
  }
}

TEST_F(Controls, KeysReachTheGameWithoutRepeatsAndUnknownOnesNot) {
  // Three events for one key give two lines: the repeat in the middle is swallowed, while the
  // press and the release go through.
  Send(KeyEvent(true, SDL_SCANCODE_ESCAPE));
  Send(KeyEvent(true, SDL_SCANCODE_ESCAPE, true));  // held down: the system repeats it
  Send(KeyEvent(false, SDL_SCANCODE_ESCAPE));
  Send(KeyEvent(true, SDL_SCANCODE_B));
  Send(KeyEvent(true, SDL_SCANCODE_5));
  Send(KeyEvent(true, SDL_SCANCODE_F2));
  Send(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));  // not a key of the game
  // Taken prints a key as its number, so the expected lines are built from the same numbers.
  const auto code = [](Key k) { return std::to_string(static_cast<int>(k)); };
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"KeyDown " + code(Key::Escape), "KeyUp " + code(Key::Escape),
                                                     "KeyDown " + code(Key::B), "KeyDown " + code(Key::Digit5),
                                                     "KeyDown " + code(Key::F2)}));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array; SDL_strlcpy cuts to that size and always ends the
  // string with a zero.
  SDL_strlcpy(text.text.text, "žluť", sizeof(text.text.text));
  Send(text);
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"Text žluť"}));
}

// The screenshot and overlay requests are yes or no and are cleared by taking them, while turns
// are counted.
TEST_F(Controls, FunctionKeyRequestsAreTakenOncePerPress) {
  Send(KeyEvent(true, SDL_SCANCODE_F12));
  Send(KeyEvent(true, SDL_SCANCODE_F12, true));
  Send(KeyEvent(true, SDL_SCANCODE_F3));
  Send(KeyEvent(true, SDL_SCANCODE_F4));
  Send(KeyEvent(false, SDL_SCANCODE_F4));
  // This second real press makes two turns; the release before it and the repeat after it add
  // none.
  Send(KeyEvent(true, SDL_SCANCODE_F4));
  Send(KeyEvent(true, SDL_SCANCODE_F4, true));
  EXPECT_TRUE(controls.TakeScreenshotRequest());
  EXPECT_FALSE(controls.TakeScreenshotRequest());
  EXPECT_TRUE(controls.TakeOverlayToggle());
  EXPECT_FALSE(controls.TakeOverlayToggle());
  EXPECT_EQ(controls.TakeTurns(), 2);
  EXPECT_EQ(controls.TakeTurns(), 0);
}

TEST_F(Controls, ATouchScreenGivesFingersOfItsOwnAndTheMouseCopiesAreDropped) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  // Finger 3 comes out as id 13: touch ids are shifted by ten, so they cannot meet the mouse's
  // fingers 0 and 1.
  down.tfinger.fingerId = 3;
  // SDL gives touch positions as fractions of the window with y downwards: 0.25 * 1080 = 270 and
  // (1 - 0.75) * 1920 = 480.
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.75f;
  Send(down);
  // The system also reports the touch as a mouse click: that one is not a second finger.
  SDL_Event copy = MouseButton(true, SDL_BUTTON_LEFT, 135, 720);
  // SDL marks mouse events it makes from touches with this id. Such a copy is dropped whole, so
  // not even a MouseMove line shows up.
  copy.button.which = SDL_TOUCH_MOUSEID;
  Send(copy);
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  up.tfinger.x = 0.5f;
  up.tfinger.y = 0.5f;
  Send(up);
  EXPECT_EQ(Taken(source), (std::vector<std::string>{"TouchDown 13 270,480", "TouchUp 13 540,960"}));
}

TEST_F(Controls, EventsOfAGamepadItNeverSawAreIgnored) {
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  // No event announced a gamepad with this id, so both its button and its removal have to pass
  // without effect.
  button.cbutton.which = 7;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Send(button);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  Send(removed);
  // The source is asked directly, so an event of whatever kind would be noticed.
  EXPECT_EQ(source.PendingCount(), 0);
}

}  // namespace
}  // namespace eng
