#pragma once
// Desktop controls that play the phone:
//   left mouse button      a finger (finger id 0), also the mouse's left button
//   Ctrl + left button     a second finger (id 1) mirrored through the screen centre, for
//                          two-finger gestures (pinch, twist)
//   right mouse drag       turns the phone (look); the gamepad's right stick does the same
//   W A S D / Q E          moves the phone forward, left, back, right / down, up
//   Z / C                  rolls the phone about its view axis, left / right (tilt steering)
//   keyboard, gamepads     reach the input facility as keys and buttons (Escape = back)
//   F12                    screenshot request;  F3  overlay toggle
//   F4                     turns the phone a quarter turn (portrait, landscape left, upside
//                          down, landscape right)
// SDL events come in through Handle; nothing reaches the game before the next input snapshot.
#include <map>

#include "platform/input/InputSource.h"
#include "platform/math/Vec.h"

namespace eng {

// How the phone should move this frame, in its own frame (x right, y up, z forward).
struct PhoneMotion {
  float yawDegrees = 0;    // about the world up axis, positive turns right
  float pitchDegrees = 0;  // about the phone's right axis, positive looks down
  float rollDegrees = 0;   // about the phone's view axis, positive turns its right side down
  Vec3 move;               // metres
  bool Any() const { return yawDegrees != 0 || pitchDegrees != 0 || rollDegrees != 0 || move.SqrMagnitude() > 0; }
};

class WindowInput {
 public:
  explicit WindowInput(InputSource& source) : source_(source) {}

  // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
  void SetScreenMapping(int windowW, int windowH, int screenW, int screenH);
  // One SDL event (as given by Window::Pump).
  void Handle(const void* sdlEvent);
  // The phone motion for a frame of dt seconds: mouse look gathered since the last call,
  // held movement keys and the right stick.
  PhoneMotion TakeMotion(float dt);
  bool TakeScreenshotRequest();
  // Quarter turns of the phone asked for since the last call.
  int TakeTurns();
  bool TakeOverlayToggle();

  float lookDegreesPerPixel = 0.25f;
  float moveMetresPerSecond = 0.8f;
  float stickDegreesPerSecond = 120;
  float rollDegreesPerSecond = 45;

  // Screen position of a window point (exposed for tests).
  Vec2 ToScreen(float windowX, float windowY) const;

 private:
  InputSource& source_;
  float windowW_ = 1, windowH_ = 1, screenW_ = 1, screenH_ = 1;
  bool fingerDown_ = false, secondFinger_ = false;
  bool looking_ = false;
  float lookDx_ = 0, lookDy_ = 0;
  bool moveKeys_[6] = {};  // W A S D Q E
  bool rollKeys_[2] = {};  // Z C
  Vec2 rightStick_;
  bool screenshot_ = false, overlay_ = false;
  int turns_ = 0;
  std::map<int, int> pads_;  // SDL joystick instance id -> our device id
  std::map<int, void*> padHandles_;
};

}  // namespace eng
