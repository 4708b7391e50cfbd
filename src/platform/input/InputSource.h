#pragma once
// The feed of the input facility. Whatever produces input - the window runner (SDL events),
// the headless runner's scenario script, a test - calls these between frames; nothing is
// visible to the game until the next input snapshot (frame step 2), where the queued events
// are applied in the order they were pushed. A timed event (At) waits for the first snapshot
// whose real time has reached its time.
//
// Positions are screen pixels with the origin at the lower-left corner, +Y up.
//
// Devices: a keyboard, mouse or touch screen comes into existence with its first event (or
// with AddDevice); gamepads and sensors are added explicitly (AddDevice) or, for sensors,
// with their first reading. RemoveDevice takes one away (its held keys/buttons are released).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Keys.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

enum class DeviceKind {
  Keyboard,
  Mouse,
  Touchscreen,
  Gamepad,
  AttitudeSensor,
  Gyroscope,
  Accelerometer,
  GravitySensor
};
const char* ToString(DeviceKind kind);

struct InputEvent {
  enum class Type {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Text,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseScroll,
    DeviceAdded,
    DeviceRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadStick,
    GamepadTrigger,
    Attitude,
    AngularVelocity,
    Acceleration,
    Gravity,
  };
  Type type = Type::KeyDown;
  int id = 0;                                // finger id, device id or gamepad id
  int code = 0;                              // Key, MouseButton, GamepadButton, GamepadStick or GamepadTrigger value
  DeviceKind device = DeviceKind::Keyboard;  // DeviceAdded
  Vec2 vec2;                                 // positions, scroll, stick
  Vec3 vec3;                                 // sensor readings
  Quat quat;                                 // attitude
  float value = 0;                           // trigger
  std::string text;                          // typed text (UTF-8) or a device name
  double time = -1;                          // real seconds; < 0: the next snapshot
};

class InputSource {
 public:
  // Touches (finger ids are chosen by the caller; a finger id is reused only after its up).
  void TouchDown(int fingerId, Vec2 position) { Push(Ev(InputEvent::Type::TouchDown, fingerId, position)); }
  void TouchMove(int fingerId, Vec2 position) { Push(Ev(InputEvent::Type::TouchMove, fingerId, position)); }
  void TouchUp(int fingerId, Vec2 position) { Push(Ev(InputEvent::Type::TouchUp, fingerId, position)); }
  void TouchCancel(int fingerId) { Push(Ev(InputEvent::Type::TouchCancel, fingerId, {})); }

  // Keyboard. Typed text is what a text field receives (separate from the key events).
  void KeyDown(Key key);
  void KeyUp(Key key);
  void SetKey(Key key, bool down) { down ? KeyDown(key) : KeyUp(key); }
  void TypeText(std::string utf8);

  // Mouse.
  void MouseMove(Vec2 position) { Push(Ev(InputEvent::Type::MouseMove, 0, position)); }
  void MouseButtonDown(MouseButton button);
  void MouseButtonUp(MouseButton button);
  void SetMouseButton(MouseButton button, bool down) { down ? MouseButtonDown(button) : MouseButtonUp(button); }
  void MouseScroll(Vec2 delta) { Push(Ev(InputEvent::Type::MouseScroll, 0, delta)); }

  // Devices. AddDevice returns the new device's id (gamepads are addressed by it).
  int AddDevice(DeviceKind kind, std::string name = {});
  void RemoveDevice(int deviceId);

  // Gamepads (values in [-1, 1] per stick axis, [0, 1] per trigger).
  void GamepadButton(int gamepadId, eng::GamepadButton button, bool down);
  void GamepadStick(int gamepadId, eng::GamepadStick stick, Vec2 value);
  void GamepadTrigger(int gamepadId, eng::GamepadTrigger trigger, float value);

  // Sensors. The attitude is given as the device's sensor reports it (see Input::Attitude).
  void SetAttitude(Quat attitude);
  void SetAngularVelocity(Vec3 degreesPerSecond);
  void SetAcceleration(Vec3 inG);
  void SetGravity(Vec3 inG);

  // The general forms: Push applies at the next snapshot, PushAt at the first snapshot at or
  // after realTime (seconds since the world started).
  void Push(InputEvent event);
  void PushAt(double realTime, InputEvent event);

  // A fresh device id (for devices the facility creates itself on their first event).
  int ReserveDeviceId() { return nextDeviceId_++; }

  int PendingCount() const { return static_cast<int>(pending_.size()); }
  // Told of every event pushed for the next snapshot (not the timed ones): a recorder listens.
  std::function<void(const InputEvent&)> observer;

  // Taken by the snapshot: the events due at realTime, in push order (timed ones by time,
  // then push order).
  std::vector<InputEvent> TakeDue(double realTime);

 private:
  static InputEvent Ev(InputEvent::Type type, int id, Vec2 v) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.vec2 = v;
    return e;
  }
  struct Pending {
    InputEvent event;
    uint64_t sequence;
  };
  std::vector<Pending> pending_;
  uint64_t sequence_ = 0;
  int nextDeviceId_ = 1;
};

}  // namespace eng
