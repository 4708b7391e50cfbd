/*
 * Turns queued input events into one snapshot of keys, mouse, touches, gamepads and sensors per
 * frame. OnBeginFrame clears the previous frame's changes, then feeds carried-over and newly due
 * events through Apply, which passes them to a handler for their kind. A handler that returns
 * false has refused the event for this frame, and it is kept for the next one. The device list is
 * shared by all of this: many events register their device on first use, and removing a device
 * lets go of what was held on it. The query methods read the resulting state.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached when phase holds a value outside the enumerators.
  return "Unknown";
}

// Opposite directions cancel out. A diagonal such as right and up gives (1, 1), which is not
// scaled to length 1.
Vec2 Gamepad::Dpad() const {
  Vec2 v;
  if (ButtonHeld(GamepadButton::DpadRight)) v.x += 1;
  if (ButtonHeld(GamepadButton::DpadLeft)) v.x -= 1;
  if (ButtonHeld(GamepadButton::DpadUp)) v.y += 1;
  if (ButtonHeld(GamepadButton::DpadDown)) v.y -= 1;
  return v;
}

Input::Input(World& world) : world_(world) {}

// Runs once per frame. If down, up and down of one key arrive together, the first frame takes the
// down and carries the rest; the second takes the up and carries the last down, since the key was
// just released; the third takes that down. Each change is thus visible for a frame.
void Input::OnBeginFrame() {
  BeginSnapshot();
  std::vector<InputEvent> events = std::move(carried_);
  // A moved-from vector has no guaranteed content, and the loop below appends to this one. The
  // carried events go first because they are older than the fresh ones.
  carried_.clear();
  std::vector<InputEvent> fresh = source_.TakeDue(world_.GetTime().unscaledTime);
  events.insert(events.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));

  // An event that would undo a change already made in this snapshot (a key released in the
  // frame it went down, a finger lifted in the frame it touched) waits for the next snapshot,
  // and so does every later event of the same key / finger, to keep their order.
  struct Blocked {
    InputEvent::Type family;
    int id;
    int code;
  };
  std::vector<Blocked> blocked;
  // Maps the events of one key, button or finger to one representative type, so that a waiting up
  // also holds back a later down. Types that fall to the default are not refused by Apply, so they
  // do not end up blocked.
  auto familyOf = [](InputEvent::Type t) {
    switch (t) {
      case InputEvent::Type::TouchDown:
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
      case InputEvent::Type::TouchCancel: return InputEvent::Type::TouchDown;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp: return InputEvent::Type::KeyDown;
      case InputEvent::Type::MouseDown:
      case InputEvent::Type::MouseUp: return InputEvent::Type::MouseDown;
      case InputEvent::Type::GamepadButtonDown:
      case InputEvent::Type::GamepadButtonUp: return InputEvent::Type::GamepadButtonDown;
      default: return t;
    }
  };
  // A finger is identified by its id alone; keys and buttons need both the device id and the code,
  // so button 0 of one pad does not hold back button 0 of another.
  auto isBlocked = [&](const InputEvent& e) {
    InputEvent::Type f = familyOf(e.type);
    bool byId = f == InputEvent::Type::TouchDown;
    for (const auto& b : blocked)
      if (b.family == f && (byId ? b.id == e.id : (b.id == e.id && b.code == e.code))) return true;
    return false;
  };
  for (auto& e : events) {
    // The blocked test comes first: applying a later event while an earlier one of the same key
    // waits would swap their order.
    if (isBlocked(e) || !Apply(e)) {
      // Reads the event before the next line moves it away.
      blocked.push_back({familyOf(e.type), e.id, e.code});
      carried_.push_back(std::move(e));
    }
  }
  // Taken after all events, so several moves add up: from (10, 10) through (12, 10) to (15, 10)
  // gives (5, 0).
  mouseDelta_ = mousePosition_ - mousePrevious_;
  anyKeyPressed_ = std::any_of(keyPressed_.begin(), keyPressed_.end(), [](bool b) { return b; });
}

// Clears what lasts one frame: presses, releases, text, scroll and touch deltas. Held keys and
// buttons, sticks, triggers, sensor values and the mouse position carry on. It has to run before
// Apply, because the handlers refuse events according to these per-frame flags.
void Input::BeginSnapshot() {
  // Fingers that lifted last frame are gone; the rest start the frame stationary.
  std::erase_if(touches_, [](const Touch& t) { return !t.IsInProgress(); });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  keyPressed_.fill(false);
  keyReleased_.fill(false);
  typedText_.clear();
  mousePrevious_ = mousePosition_;
  mouseScroll_ = {};
  mousePressed_.fill(false);
  mouseReleased_.fill(false);
  for (auto& g : gamepads_) {
    g.pressed_.fill(false);
    g.released_.fill(false);
  }
}

// False means the key, button or finger was left as it was and the event should be tried again
// next frame. Events that make no sense, such as a code out of range, return true so that they are
// dropped and not carried forever.
bool Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel: return ApplyTouch(e);
    case T::KeyDown:
    case T::KeyUp:
    case T::Text: return ApplyKeyboard(e);
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseScroll: return ApplyMouse(e);
    case T::DeviceAdded: AddDevice(e.id, e.device, e.text); return true;
    case T::DeviceRemoved: RemoveDevice(e.id); return true;
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
    case T::GamepadStick:
    case T::GamepadTrigger: return ApplyGamepad(e);
    case T::Attitude:
    case T::AngularVelocity:
    case T::Acceleration:
    case T::Gravity: return ApplySensor(e);
  }
  return true;
}

// Refuses a change that would hide one already made this frame, so it never sets both pressed and
// released. An event that repeats the current state is accepted without effect.
bool Input::ApplyButton(bool down, bool& held, bool& pressed, bool& released) {
  if (down) {
    if (released) return false;
    if (held) return true;  // key repeat: not a new press
    held = true;
    pressed = true;
  } else {
    if (pressed) return false;
    // Up for something not held, for instance because RemoveDevice already let it go: nothing to
    // report.
    if (!held) return true;
    held = false;
    released = true;
  }
  return true;
}

bool Input::ApplyTouch(const InputEvent& e) {
  using T = InputEvent::Type;
  // A down alone registers the touchscreen, so a late move or lift does not bring back one that
  // was removed.
  if (e.type == T::TouchDown) EnsureDevice(DeviceKind::Touchscreen, "Touchscreen");
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  switch (e.type) {
    case T::TouchDown: {
      if (it != touches_.end()) {
        // Lifted in this frame: the new contact begins next frame.
        if (!it->IsInProgress()) return false;
        // Already down: a second down is only a move.
        if (it->phase != TouchPhase::Began) {
          it->deltaPosition += e.vec2 - it->position;
          if (it->deltaPosition.SqrMagnitude() > 0) it->phase = TouchPhase::Moved;
        }
        it->position = e.vec2;
        return true;
      }
      Touch t;
      t.fingerId = e.id;
      t.position = e.vec2;
      t.startPosition = e.vec2;
      t.phase = TouchPhase::Began;
      // The same unscaled clock that decides which events are due.
      t.startTime = world_.GetTime().unscaledTime;
      touches_.push_back(t);
      return true;
    }
    case T::TouchMove:
      if (it == touches_.end() || !it->IsInProgress()) return true;  // a move of no finger: nothing
      // A finger that landed this frame stays Began with a zero delta while its position follows.
      // For others the deltas add up: moving from (0, 0) to (3, 0) and back leaves a zero delta,
      // hence Stationary.
      if (it->phase != TouchPhase::Began) {
        it->deltaPosition += e.vec2 - it->position;
        it->phase = it->deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      it->position = e.vec2;
      return true;
    default:  // up or cancelled
      if (it == touches_.end() || !it->IsInProgress()) return true;
      if (it->phase == TouchPhase::Began) return false;  // seen down for a frame first
      // A cancel brings no position into the touch; it keeps the last known one.
      if (e.type == T::TouchUp) {
        it->deltaPosition += e.vec2 - it->position;
        it->position = e.vec2;
      }
      // The touch stays in the list for the rest of this frame so readers can see how it ended;
      // the next BeginSnapshot erases it.
      it->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
  }
}

bool Input::ApplyKeyboard(const InputEvent& e) {
  using T = InputEvent::Type;
  // A release does not register a keyboard, so one that arrives after the device was removed does
  // not add it again.
  if (e.type != T::KeyUp) EnsureDevice(DeviceKind::Keyboard, "Keyboard");
  if (e.type == T::Text) {
    typedText_ += e.text;
    return true;
  }
  int k = e.code;
  // Accepted codes run from 1 to kKeys - 1; others are dropped before they can index the arrays.
  if (k <= 0 || k >= kKeys) return true;
  return ApplyButton(e.type == T::KeyDown, keyHeld_[k], keyPressed_[k], keyReleased_[k]);
}

bool Input::ApplyMouse(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type != T::MouseUp) EnsureDevice(DeviceKind::Mouse, "Mouse");
  switch (e.type) {
    case T::MouseMove: mousePosition_ = e.vec2; return true;
    // Scroll steps within a frame add up, while for moves the last position wins.
    case T::MouseScroll: mouseScroll_ += e.vec2; return true;
    default: {
      int b = e.code;
      if (b < 0 || b >= 3) return true;
      return ApplyButton(e.type == T::MouseDown, mouseHeld_[b], mousePressed_[b], mouseReleased_[b]);
    }
  }
}

bool Input::ApplyGamepad(const InputEvent& e) {
  using T = InputEvent::Type;
  // Pads are not registered on demand, unlike the keyboard or mouse: a DeviceAdded event has to
  // come first.
  Gamepad* g = MutableGamepad(e.id);
  if (g == nullptr) {
    Log::Warning("Input: event for gamepad " + std::to_string(e.id) + ", which is not connected");
    return true;
  }
  if (e.type == T::GamepadButtonDown || e.type == T::GamepadButtonUp) {
    int b = e.code;
    if (b < 0 || b >= Gamepad::kButtons) return true;
    // Leaves before MarkGamepadUsed, so a carried event makes its pad the current one when it is
    // finally applied.
    if (!ApplyButton(e.type == T::GamepadButtonDown, g->held_[b], g->pressed_[b], g->released_[b])) return false;
  } else {
    // Code 0 is the first stick or trigger; every other code counts as the second, which keeps the
    // index in range.
    int i = e.code == 0 ? 0 : 1;
    if (e.type == T::GamepadStick)
      g->sticks_[i] = {mathf::Clamp(e.vec2.x, -1.0f, 1.0f), mathf::Clamp(e.vec2.y, -1.0f, 1.0f)};
    else g->triggers_[i] = mathf::Clamp01(e.value);
  }
  MarkGamepadUsed(e.id);
  return true;
}

// Stores the reading even while the sensor is switched off; the getters decide whether callers see
// it.
bool Input::ApplySensor(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::Attitude:
      EnsureDevice(DeviceKind::AttitudeSensor, "AttitudeSensor");
      attitude_ = e.quat;
      return true;
    case T::AngularVelocity:
      EnsureDevice(DeviceKind::Gyroscope, "Gyroscope");
      angularVelocity_ = e.vec3;
      return true;
    case T::Acceleration:
      EnsureDevice(DeviceKind::Accelerometer, "Accelerometer");
      acceleration_ = e.vec3;
      return true;
    default:
      EnsureDevice(DeviceKind::GravitySensor, "GravitySensor");
      gravity_ = e.vec3;
      return true;
  }
}

int Input::AddBuiltInDevice(DeviceKind kind, const char* name) { return EnsureDevice(kind, name); }

// Returns the first device of this kind, or registers one under a newly reserved id. Repeated
// calls therefore do not add duplicates.
int Input::EnsureDevice(DeviceKind kind, const char* name) {
  for (const auto& d : devices_)
    if (d.kind == kind) return d.id;
  int id = source_.ReserveDeviceId();
  AddDevice(id, kind, name);
  return id;
}

void Input::AddDevice(int id, DeviceKind kind, std::string name) {
  // The first registration of an id wins; a second one changes neither name nor kind.
  for (const auto& d : devices_)
    if (d.id == id) return;
  devices_.push_back({id, kind, std::move(name)});
  if (kind == DeviceKind::Gamepad) {
    Gamepad g;
    g.id_ = id;
    // Read back from the list because name was moved into it above.
    g.name_ = devices_.back().name;
    gamepads_.push_back(g);
    currentGamepad_ = id;
  }
}

void Input::RemoveDevice(int id) {
  auto it = std::find_if(devices_.begin(), devices_.end(), [&](const InputDevice& d) { return d.id == id; });
  if (it == devices_.end()) return;
  // Copied because the erase ends the iterator's validity. Erasing first also matters: the
  // HasDevice checks below must see just the devices that remain.
  DeviceKind kind = it->kind;
  devices_.erase(it);
  switch (kind) {
    case DeviceKind::Keyboard:
      // All keyboards share one set of key states, so keys are let go when the last keyboard
      // leaves.
      if (!HasDevice(kind)) {
        for (int k = 0; k < kKeys; ++k)
          if (keyHeld_[k]) {
            // Set directly and not through ApplyButton, which would refuse to release a key
            // pressed in this same frame.
            keyHeld_[k] = false;
            keyReleased_[k] = true;
          }
      }
      break;
    case DeviceKind::Mouse:
      if (!HasDevice(kind)) {
        for (int b = 0; b < 3; ++b)
          if (mouseHeld_[b]) {
            mouseHeld_[b] = false;
            mouseReleased_[b] = true;
          }
      }
      break;
    case DeviceKind::Touchscreen:
      // Touches that began this very frame are cancelled as well, without the wait a normal lift
      // goes through.
      if (!HasDevice(kind))
        for (auto& t : touches_)
          if (t.IsInProgress()) t.phase = TouchPhase::Canceled;
      break;
    case DeviceKind::Gamepad:
      std::erase_if(gamepads_, [&](const Gamepad& g) { return g.id_ == id; });
      // Falls back to the most recently added pad that is left, or to 0 when there is none.
      if (currentGamepad_ == id) currentGamepad_ = gamepads_.empty() ? 0 : gamepads_.back().id_;
      break;
    default: {
      int s = SensorIndex(kind);
      // A sensor that is connected again later has to be enabled again.
      if (s >= 0 && !HasDevice(kind)) sensorEnabled_[s] = false;
      break;
    }
  }
}

// The pointer refers into gamepads_, so adding or removing a pad can make it invalid; look it up
// again instead of keeping it.
Gamepad* Input::MutableGamepad(int id) {
  for (auto& g : gamepads_)
    if (g.id_ == id) return &g;
  return nullptr;
}

void Input::MarkGamepadUsed(int id) { currentGamepad_ = id; }

bool Input::HasDevice(DeviceKind kind) const {
  return std::any_of(devices_.begin(), devices_.end(), [&](const InputDevice& d) { return d.kind == kind; });
}

// Looks at the touches whether or not tracking is on, unlike ActiveTouches. The pointer should not
// outlive the frame, as touches_ changes when the next snapshot begins.
const Touch* Input::FindTouch(int fingerId) const {
  for (const auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Counted, so tracking stays on until each enable has been matched by a disable. It also rearms
// the warning in ActiveTouches.
void Input::EnableTouchTracking() {
  ++trackingCount_;
  trackingWarned_ = false;
}

void Input::DisableTouchTracking() {
  // Keeps an unmatched call from taking the count below zero, which would swallow a later enable.
  if (trackingCount_ == 0) {
    Log::Warning("Input: touch tracking switched off more often than on");
    return;
  }
  --trackingCount_;
}

const std::vector<Touch>& Input::ActiveTouches() const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const std::vector<Touch> kNone;
  if (trackingCount_ > 0) return touches_;
  // Warns once until tracking is next enabled, so a read in every frame does not flood the log.
  if (!trackingWarned_) {
    Log::Warning("Input: tracked touches read while touch tracking is off");
    trackingWarned_ = true;
  }
  return kNone;
}

bool Input::AnyKeyHeld() const {
  return std::any_of(keyHeld_.begin(), keyHeld_.end(), [](bool b) { return b; });
}

const Gamepad* Input::FindGamepad(int gamepadId) const {
  for (const auto& g : gamepads_)
    if (g.id_ == gamepadId) return &g;
  return nullptr;
}

// Null when no pad is connected.
const Gamepad* Input::CurrentGamepad() const { return FindGamepad(currentGamepad_); }

// The slot in sensorEnabled_, or -1 for a kind that is not a sensor; callers must test for that
// before indexing.
int Input::SensorIndex(DeviceKind kind) const {
  switch (kind) {
    case DeviceKind::AttitudeSensor: return 0;
    case DeviceKind::Gyroscope: return 1;
    case DeviceKind::Accelerometer: return 2;
    case DeviceKind::GravitySensor: return 3;
    default: return -1;
  }
}

// Fails for a kind that is not a sensor or has no device yet, so enabling cannot be done ahead of
// connection.
bool Input::EnableSensor(DeviceKind kind) {
  int s = SensorIndex(kind);
  if (s < 0 || !HasDevice(kind)) return false;
  sensorEnabled_[s] = true;
  return true;
}

void Input::DisableSensor(DeviceKind kind) {
  int s = SensorIndex(kind);
  if (s >= 0) sensorEnabled_[s] = false;
}

bool Input::SensorEnabled(DeviceKind kind) const {
  int s = SensorIndex(kind);
  // The order matters: the first test keeps -1 from being used as an index.
  return s >= 0 && sensorEnabled_[s] && HasDevice(kind);
}

// While a sensor is off these return neutral values, no rotation or a zero vector. The stored
// reading is kept, so enabling the sensor shows the last one received until a new event arrives.
Quat Input::Attitude() const { return SensorEnabled(DeviceKind::AttitudeSensor) ? attitude_ : Quat::Identity(); }
Vec3 Input::AngularVelocity() const { return SensorEnabled(DeviceKind::Gyroscope) ? angularVelocity_ : Vec3{}; }
Vec3 Input::Acceleration() const { return SensorEnabled(DeviceKind::Accelerometer) ? acceleration_ : Vec3{}; }
Vec3 Input::Gravity() const { return SensorEnabled(DeviceKind::GravitySensor) ? gravity_ : Vec3{}; }

}  // namespace eng
