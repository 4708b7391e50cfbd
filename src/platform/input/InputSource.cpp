/*
 * Queues input events until a snapshot collects them. The typed methods each fill in one
 * InputEvent and hand it to Push, which marks it for the next snapshot, while PushAt stores a time
 * instead. Both stamp a rising sequence number, and TakeDue uses it with the times to remove the
 * due events from the queue and return them in order.
 */
#include "platform/input/InputSource.h"

#include <algorithm>

namespace eng {

const char* ToString(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Keyboard: return "Keyboard";
    case DeviceKind::Mouse: return "Mouse";
    case DeviceKind::Touchscreen: return "Touchscreen";
    case DeviceKind::Gamepad: return "Gamepad";
    case DeviceKind::AttitudeSensor: return "AttitudeSensor";
    case DeviceKind::Gyroscope: return "Gyroscope";
    case DeviceKind::Accelerometer: return "Accelerometer";
    case DeviceKind::GravitySensor: return "GravitySensor";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

void InputSource::KeyDown(Key key) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.code = static_cast<int>(key);
  Push(std::move(e));
}

void InputSource::KeyUp(Key key) {
  InputEvent e;
  e.type = InputEvent::Type::KeyUp;
  e.code = static_cast<int>(key);
  Push(std::move(e));
}

void InputSource::TypeText(std::string utf8) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = std::move(utf8);
  Push(std::move(e));
}

void InputSource::MouseButtonDown(MouseButton button) {
  InputEvent e;
  e.type = InputEvent::Type::MouseDown;
  e.code = static_cast<int>(button);
  Push(std::move(e));
}

void InputSource::MouseButtonUp(MouseButton button) {
  InputEvent e;
  e.type = InputEvent::Type::MouseUp;
  e.code = static_cast<int>(button);
  Push(std::move(e));
}

// The id is handed out at once, though the device is only announced by a queued event. A caller
// can therefore push gamepad events with it straight away, and they line up behind the
// announcement.
int InputSource::AddDevice(DeviceKind kind, std::string name) {
  InputEvent e;
  e.type = InputEvent::Type::DeviceAdded;
  e.id = nextDeviceId_++;
  e.device = kind;
  e.text = name.empty() ? std::string(ToString(kind)) : std::move(name);
  // Copied before the event is moved into the queue.
  int id = e.id;
  Push(std::move(e));
  return id;
}

void InputSource::RemoveDevice(int deviceId) {
  InputEvent e;
  e.type = InputEvent::Type::DeviceRemoved;
  e.id = deviceId;
  Push(std::move(e));
}

// The eng:: prefix is needed because inside the class the plain name means this method, not the
// enum.
void InputSource::GamepadButton(int gamepadId, eng::GamepadButton button, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp;
  e.id = gamepadId;
  e.code = static_cast<int>(button);
  Push(std::move(e));
}

void InputSource::GamepadStick(int gamepadId, eng::GamepadStick stick, Vec2 value) {
  InputEvent e;
  e.type = InputEvent::Type::GamepadStick;
  e.id = gamepadId;
  e.code = static_cast<int>(stick);
  e.vec2 = value;
  Push(std::move(e));
}

void InputSource::GamepadTrigger(int gamepadId, eng::GamepadTrigger trigger, float value) {
  InputEvent e;
  e.type = InputEvent::Type::GamepadTrigger;
  e.id = gamepadId;
  e.code = static_cast<int>(trigger);
  e.value = value;
  Push(std::move(e));
}

// Sensor readings carry no device id; the event type alone tells them apart.
void InputSource::SetAttitude(Quat attitude) {
  InputEvent e;
  e.type = InputEvent::Type::Attitude;
  e.quat = attitude;
  Push(std::move(e));
}

void InputSource::SetAngularVelocity(Vec3 degreesPerSecond) {
  InputEvent e;
  e.type = InputEvent::Type::AngularVelocity;
  e.vec3 = degreesPerSecond;
  Push(std::move(e));
}

void InputSource::SetAcceleration(Vec3 inG) {
  InputEvent e;
  e.type = InputEvent::Type::Acceleration;
  e.vec3 = inG;
  Push(std::move(e));
}

void InputSource::SetGravity(Vec3 inG) {
  InputEvent e;
  e.type = InputEvent::Type::Gravity;
  e.vec3 = inG;
  Push(std::move(e));
}

void InputSource::Push(InputEvent event) {
  // Overwrites whatever time the caller set, so the event counts as immediate.
  event.time = -1;
  // Must run before the move below, which empties the event.
  if (observer) observer(event);
  pending_.push_back({std::move(event), ++sequence_});
}

void InputSource::PushAt(double realTime, InputEvent event) {
  // Negative times mean immediate, so they are raised to 0 to keep the event among the timed ones.
  event.time = realTime < 0 ? 0 : realTime;
  pending_.push_back({std::move(event), ++sequence_});
}

std::vector<InputEvent> InputSource::TakeDue(double realTime) {
  std::vector<Pending> due;
  std::vector<Pending> rest;
  // Frame times add up in float; a microsecond of slack keeps "at 0.1 s" from slipping a frame.
  const double dueBy = realTime + 1e-6;
  for (auto& p : pending_) {
    // Immediate events hold -1 and so pass at any real time from 0 up. An event for 0.1 is taken
    // at 0.0999995, since dueBy is then 0.1000005.
    if (p.event.time <= dueBy) due.push_back(std::move(p));
    else rest.push_back(std::move(p));
  }
  // Later events stay queued in push order with their old sequence numbers.
  pending_ = std::move(rest);
  // Immediate events (time < 0) keep their push order before the timed ones; timed ones in
  // time order, ties in push order.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    // Pushing one for 0.2, an immediate one and one for 0.1 yields the immediate one, then 0.1,
    // then 0.2.
    double ta = a.event.time < 0 ? -1 : a.event.time;
    double tb = b.event.time < 0 ? -1 : b.event.time;
    if (ta != tb) return ta < tb;
    return a.sequence < b.sequence;
  });
  std::vector<InputEvent> out;
  out.reserve(due.size());
  for (auto& p : due) out.push_back(std::move(p.event));
  return out;
}

}  // namespace eng
