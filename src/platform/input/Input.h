#pragma once
// The input facility: a world service whose state is a snapshot taken at frame step 2
// (World::Step). Everything read from it - touches, keys, mouse, gamepads, sensors - stays
// the same for the whole frame, whichever component reads it and when.
//
//   Input& input = world.Service<Input>();
//   input.Source().TouchDown(0, {100, 200});      // the feed: applied at the next snapshot
//   world.Step(dt);
//   input.Touches()[0].phase == TouchPhase::Began
//
// Touches: one entry per finger in contact, in the order the fingers went down, plus the
// fingers that lifted since the previous frame (phase Ended or Canceled, listed in that one
// frame, gone from the next). A touch that goes down and up between two snapshots is seen as
// Began in one frame and Ended in the next, so no tap is lost; the same holds for a key or a
// button pressed and released between two snapshots (pressed in one frame, released in the
// next).
//
// Tracked touches (the per-finger tracking facility): ActiveTouches() is available while
// tracking is switched on. The switch is reference-counted: every EnableTouchTracking needs
// its DisableTouchTracking; tracking is on while the count is above zero.
//
// Screen positions are pixels, origin lower-left, +Y up.
#include <array>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSource.h"
#include "platform/input/Keys.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* ToString(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vec2 position;
  // Movement since the previous frame (zero in the frame the touch began).
  Vec2 deltaPosition;
  Vec2 startPosition;
  TouchPhase phase = TouchPhase::Began;
  // Real seconds since the world started, when the finger went down.
  double startTime = 0;
  bool IsInProgress() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

struct InputDevice {
  int id = 0;
  DeviceKind kind = DeviceKind::Keyboard;
  std::string name;
  bool IsGamepad() const { return kind == DeviceKind::Gamepad; }
};

class Gamepad {
 public:
  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  bool ButtonHeld(GamepadButton b) const { return held_[Index(b)]; }
  bool ButtonPressed(GamepadButton b) const { return pressed_[Index(b)]; }    // this frame
  bool ButtonReleased(GamepadButton b) const { return released_[Index(b)]; }  // this frame
  Vec2 Stick(GamepadStick s) const { return sticks_[static_cast<int>(s)]; }
  Vec2 LeftStick() const { return Stick(GamepadStick::Left); }
  Vec2 RightStick() const { return Stick(GamepadStick::Right); }
  float Trigger(GamepadTrigger t) const { return triggers_[static_cast<int>(t)]; }
  float LeftTrigger() const { return Trigger(GamepadTrigger::Left); }
  float RightTrigger() const { return Trigger(GamepadTrigger::Right); }
  // The d-pad as a vector: each axis -1, 0 or 1.
  Vec2 Dpad() const;

 private:
  friend class Input;
  static int Index(GamepadButton b) { return static_cast<int>(b); }
  static constexpr int kButtons = static_cast<int>(GamepadButton::Count);
  int id_ = 0;
  std::string name_;
  std::array<bool, kButtons> held_{};
  std::array<bool, kButtons> pressed_{};
  std::array<bool, kButtons> released_{};
  std::array<Vec2, 2> sticks_{};
  std::array<float, 2> triggers_{};
};

class Input : public WorldService {
 public:
  explicit Input(World& world);
  // Before every other service: the snapshot is what the rest of the frame reads.
  int Order() const override { return -1000; }
  void OnBeginFrame() override;

  InputSource& Source() { return source_; }

  // ---- devices
  const std::vector<InputDevice>& Devices() const { return devices_; }
  bool HasDevice(DeviceKind kind) const;
  bool HasKeyboard() const { return HasDevice(DeviceKind::Keyboard); }
  bool HasMouse() const { return HasDevice(DeviceKind::Mouse); }
  bool HasTouchscreen() const { return HasDevice(DeviceKind::Touchscreen); }
  // A device built into the machine (a phone's sensors): it exists from now on, before the
  // first snapshot, so that components created in the first frame's scene load find it. Only
  // one of each kind; returns its id (the existing one when there is one already).
  int AddBuiltInDevice(DeviceKind kind, const char* name);

  // ---- touches (the plain list, always available)
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // nullptr when that finger is not listed this frame.
  const Touch* FindTouch(int fingerId) const;

  // ---- tracked touches
  void EnableTouchTracking();
  // Logs a warning (and changes nothing) when the count is already zero.
  void DisableTouchTracking();
  bool TouchTrackingEnabled() const { return trackingCount_ > 0; }
  int TouchTrackingCount() const { return trackingCount_; }
  // The touches of this frame while tracking is on; with tracking off an empty list (and a
  // warning logged once per switch-off).
  const std::vector<Touch>& ActiveTouches() const;

  // ---- keyboard (all false without a keyboard)
  bool KeyHeld(Key key) const { return keyHeld_[KeyIndex(key)]; }
  bool KeyPressed(Key key) const { return keyPressed_[KeyIndex(key)]; }    // went down this frame
  bool KeyReleased(Key key) const { return keyReleased_[KeyIndex(key)]; }  // went up this frame
  bool AnyKeyPressed() const { return anyKeyPressed_; }
  bool AnyKeyHeld() const;
  bool EscapePressed() const { return KeyPressed(Key::Escape); }
  // Text typed since the previous frame (UTF-8).
  const std::string& TypedText() const { return typedText_; }

  // ---- mouse (zero / false without a mouse)
  Vec2 MousePosition() const { return mousePosition_; }
  // Movement since the previous frame.
  Vec2 MouseDelta() const { return mouseDelta_; }
  // Wheel steps this frame; +Y is the wheel turned away from the user (scroll up).
  Vec2 MouseScroll() const { return mouseScroll_; }
  bool MouseButtonHeld(MouseButton b) const { return mouseHeld_[static_cast<int>(b)]; }
  bool MouseButtonPressed(MouseButton b) const { return mousePressed_[static_cast<int>(b)]; }
  bool MouseButtonReleased(MouseButton b) const { return mouseReleased_[static_cast<int>(b)]; }

  // ---- gamepads
  const std::vector<Gamepad>& Gamepads() const { return gamepads_; }
  const Gamepad* FindGamepad(int gamepadId) const;
  // The gamepad used last (any button or stick activity), else the one connected last;
  // nullptr when none is connected.
  const Gamepad* CurrentGamepad() const;

  // ---- sensors. A sensor must exist and be enabled to report; otherwise its reading is
  // the identity / zero.
  bool HasSensor(DeviceKind kind) const { return HasDevice(kind); }
  // True when the sensor exists (it is then enabled); false, and nothing enabled, otherwise.
  bool EnableSensor(DeviceKind kind);
  void DisableSensor(DeviceKind kind);
  bool SensorEnabled(DeviceKind kind) const;
  // The device's orientation as its sensor reports it: a right-handed rotation, which a
  // reader turns into this engine's left-handed space by negating z and w (see
  // SceneFromSensorAttitude). Identity while the sensor is absent or disabled.
  Quat Attitude() const;
  // Degrees per second about the device's axes.
  Vec3 AngularVelocity() const;
  // In units of g.
  Vec3 Acceleration() const;
  Vec3 Gravity() const;
  // Conversions between the sensor's right-handed attitude and a scene rotation; each is the
  // inverse of the other (both negate z and w). Simulators feed SensorFromSceneAttitude(pose).
  static Quat SensorFromSceneAttitude(Quat scene) { return {scene.x, scene.y, -scene.z, -scene.w}; }
  static Quat SceneFromSensorAttitude(Quat sensor) { return {sensor.x, sensor.y, -sensor.z, -sensor.w}; }

 private:
  static int KeyIndex(Key k) { return static_cast<int>(k); }
  static constexpr int kKeys = static_cast<int>(Key::Count);
  void BeginSnapshot();
  // Applies one event; false when it has to wait for the next snapshot. Each device family
  // has its own part.
  bool Apply(const InputEvent& e);
  bool ApplyTouch(const InputEvent& e);
  bool ApplyKeyboard(const InputEvent& e);
  bool ApplyMouse(const InputEvent& e);
  bool ApplyGamepad(const InputEvent& e);
  bool ApplySensor(const InputEvent& e);
  // A key, mouse or gamepad button going down or up: a change that would undo one made in this
  // snapshot (released, then pressed again) is false and waits.
  static bool ApplyButton(bool down, bool& held, bool& pressed, bool& released);
  int EnsureDevice(DeviceKind kind, const char* name);
  void AddDevice(int id, DeviceKind kind, std::string name);
  void RemoveDevice(int id);
  Gamepad* MutableGamepad(int id);
  void MarkGamepadUsed(int id);
  int SensorIndex(DeviceKind kind) const;

  World& world_;
  InputSource source_;
  std::vector<InputEvent> carried_;  // events waiting for the next snapshot
  std::vector<InputDevice> devices_;

  std::vector<Touch> touches_;
  int trackingCount_ = 0;
  mutable bool trackingWarned_ = false;

  std::array<bool, kKeys> keyHeld_{};
  std::array<bool, kKeys> keyPressed_{};
  std::array<bool, kKeys> keyReleased_{};
  bool anyKeyPressed_ = false;
  std::string typedText_;

  Vec2 mousePosition_;
  Vec2 mousePrevious_;
  Vec2 mouseDelta_;
  Vec2 mouseScroll_;
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mousePressed_{};
  std::array<bool, 3> mouseReleased_{};

  std::vector<Gamepad> gamepads_;
  int currentGamepad_ = 0;  // id; 0 = none

  // Attitude, gyroscope, accelerometer, gravity.
  std::array<bool, 4> sensorEnabled_{};
  Quat attitude_;
  Vec3 angularVelocity_;
  Vec3 acceleration_;
  Vec3 gravity_;
};

}  // namespace eng
