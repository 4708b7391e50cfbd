/*
 * Turns live input into scenario lines, each stamped with the frame one past the world's frame
 * count, the one a replay applies it in. Events and poses go to a single stream in the order they
 * arrive, and since the parser's sort is stable, that is also their order within a frame on
 * replay.
 */
#include "app/Recorder.h"

#include <cstdio>

#include "platform/input/Keys.h"

namespace tabletop {
namespace {
// The longest finite result, such as -1.17549435e-38, has 15 characters, so 32 bytes leave room.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}
}  // namespace

ScenarioRecorder::ScenarioRecorder(eng::World& world, const std::string& path) : world_(world), out_(path) {
  if (out_) out_ << "# a recorded window session: tabletop run --scenario <this file> replays it\n";
}

void ScenarioRecorder::Event(const eng::InputEvent& e) {
  using T = eng::InputEvent::Type;
  // With a frame count of 41 the line is stamped 42.
  const std::string f = std::to_string(NextFrame()) + " ";
  const std::string at = Num(e.vec2.x) + " " + Num(e.vec2.y);
  switch (e.type) {
    case T::TouchDown: out_ << f << "touch down " << e.id << " " << at << '\n'; break;
    case T::TouchMove: out_ << f << "touch move " << e.id << " " << at << '\n'; break;
    case T::TouchUp:
    case T::TouchCancel: out_ << f << "touch up " << e.id << " " << at << '\n'; break;
    case T::KeyDown: out_ << f << "key down " << eng::KeyName(static_cast<eng::Key>(e.code)) << '\n'; break;
    case T::KeyUp: out_ << f << "key up " << eng::KeyName(static_cast<eng::Key>(e.code)) << '\n'; break;
    case T::Text: out_ << f << "type " << e.text << '\n'; break;
    case T::MouseMove: out_ << f << "mouse move " << at << '\n'; break;
    case T::MouseDown:
    case T::MouseUp: {
      static const char* kNames[] = {"left", "right", "middle"};
      const char* b = e.code >= 0 && e.code < 3 ? kNames[e.code] : "left";
      out_ << f << "mouse " << (e.type == T::MouseDown ? "down " : "up ") << b << '\n';
      break;
    }
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
      out_ << f << "pad " << eng::GamepadButtonName(static_cast<eng::GamepadButton>(e.code))
           << (e.type == T::GamepadButtonDown ? " down" : " up") << '\n';
      break;
    default: break;  // devices appear on first use when replayed; sticks and sensors move the phone
  }
}

void ScenarioRecorder::Phone(const eng::ArPose& pose) {
  // havePose_ gets the first pose written even when it equals the default last_; after that a
  // phone at rest adds no lines.
  if (havePose_ && pose == last_) return;
  last_ = pose;
  havePose_ = true;
  const eng::Vec3& p = pose.position;
  const eng::Quat& q = pose.rotation;
  out_ << NextFrame() << " phone pose " << Num(p.x) << " " << Num(p.y) << " " << Num(p.z) << " " << Num(q.x) << " "
       << Num(q.y) << " " << Num(q.z) << " " << Num(q.w) << '\n';
}

}  // namespace tabletop
