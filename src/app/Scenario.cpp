/*
 * Turns a timed text script into input calls on a world. ReadScenario fetches the text,
 * ParseScenario makes it a list sorted by frame plus messages for the lines it dropped, and
 * ScenarioPlayer walks that list as Before is called with rising frame numbers. A tap or press is
 * split in two: the down goes in at once, and its release waits in later_ for a following Before.
 * Commands the player has no branch for go to onCommand, and one that can't be applied costs a
 * warning, not the run.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include <fstream>

#include "app/Options.h"
#include "content/Content.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace tabletop {
namespace {

// Any run of whitespace separates words, including the '\r' of a CRLF file, so an empty or blank
// line gives no words.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The whole word must be a number: "1.5" passes, while "1.5x", "+1" and an empty word fail.
bool ToFloat(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A value beyond 64 bits fails as well, rather than wrapping into a valid frame or id.
bool ToInt(const std::string& s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Number of words a known command needs (after the frame), or -1 when unknown.
int Arity(const std::vector<std::string>& w) {
  const std::string& c = w[0];
  // Counts include the command word: "touch down 0 100 200" is 5 and "touch cancel 0" is 3. They
  // are minimums, so the longer text of type and log passes.
  if (c == "touch") return w.size() > 1 && w[1] == "cancel" ? 3 : 5;
  if (c == "tap") return 3;
  if (c == "key") return 3;
  if (c == "press") return 2;
  if (c == "mouse") return w.size() > 1 && w[1] == "move" ? 4 : 3;
  if (c == "pad") return w.size() > 1 && w[1] == "stick" ? 5 : (w.size() > 1 && w[1] == "trigger" ? 4 : 3);
  if (c == "screenshot") return 2;
  if (c == "log") return 2;
  if (c == "type") return 2;
  if (c == "quit") return 1;
  return 0;  // left to the extension point
}

}  // namespace

ScenarioParse ParseScenario(std::string_view text) {
  ScenarioParse out;
  int lineNo = 0;
  size_t pos = 0;
  // The <= gives text after the last newline its turn. For "1 quit", six characters without a
  // newline, pos becomes 7 and the loop ends; with a newline, one empty last line follows and is
  // skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // Counted before any line is skipped, so messages match the file's own numbering, blank and
    // comment lines included.
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> words = Split(line);
    if (words.empty()) continue;
    int64_t frame = 0;
    if (!ToInt(words[0], frame) || frame < 1 || frame > kMaxFrames) {
      out.errors.push_back("line " + std::to_string(lineNo) + ": a command starts with a frame number from 1 to " +
                           std::to_string(kMaxFrames));
      continue;
    }
    words.erase(words.begin());
    if (words.empty()) {
      out.errors.push_back("line " + std::to_string(lineNo) + ": no command after the frame number");
      continue;
    }
    int arity = Arity(words);
    // Apply indexes the words without checking their number, so a line too short must be dropped
    // here. An arity of 0 skips the check.
    if (arity > 0 && static_cast<int>(words.size()) < arity) {
      out.errors.push_back("line " + std::to_string(lineNo) + ": '" + words[0] + "' needs " +
                           std::to_string(arity - 1) + " more words");
      continue;
    }
    // The text after the command word, with its spaces (one separating space dropped).
    std::string text;
    // For "5 type  hi " with two spaces before "hi", the text is " hi": one space separates, the
    // other is kept, and trailing ones go.
    if (size_t at = line.find(words[0]); at != std::string_view::npos) {
      std::string_view rest = line.substr(at + words[0].size());
      if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
      text = std::string(rest);
    }
    out.commands.push_back({frame, std::move(words), std::move(text), lineNo});
  }
  // Before stops at the first command of a later frame, so the list must ascend. Stability keeps a
  // "key down" ahead of a "key up" written below it for the same frame.
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const ScenarioCommand& a, const ScenarioCommand& b) { return a.frame < b.frame; });
  return out;
}

// The demo wins over a path, and no path at all is a success with empty text, which parses to no
// commands.
bool ReadScenario(bool demo, const std::string& path, std::string& text, std::string& error) {
  text.clear();
  if (demo) {
    text = content::DemoScenario();
    return true;
  }
  if (path.empty()) return true;
  std::error_code ec;
  // Checked first because on some systems a directory opens as a stream without an error. The
  // error_code overload reports failure as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "can't read scenario '" + path + "': not a file";
    return false;
  }
  std::ifstream file(path);
  if (!file) {
    error = "can't read scenario '" + path + "'";
    return false;
  }
  std::stringstream ss;
  ss << file.rdbuf();
  text = ss.str();
  return true;
}

ScenarioPlayer::ScenarioPlayer(eng::World& world, std::vector<ScenarioCommand> commands)
    : world_(world), commands_(std::move(commands)) {
  // The handler holds this, so a player must stay at its address; a copied or moved one would
  // still call through the old object.
  onCommand = [this](const ScenarioCommand& c) { return content::HandleScenarioCommand(world_, c.words); };
}

void ScenarioPlayer::Before(int64_t frame) {
  // Due releases run ahead of the frame's own commands, so with "press" of one key at frames 10
  // and 11, the first press is let go at 11 before the second goes down.
  for (auto it = later_.begin(); it != later_.end();) {
    if (it->first <= frame) {
      // Taken out of the list before it runs, so each release fires once.
      auto fn = std::move(it->second);
      it = later_.erase(it);
      fn();
    } else {
      ++it;
    }
  }
  while (next_ < commands_.size() && commands_[next_].frame <= frame) Apply(commands_[next_++]);
}

// Relies on ParseScenario's word counts; commands built by hand need at least as many words. A
// word that doesn't parse logs a warning with the script line and drops the command.
void ScenarioPlayer::Apply(const ScenarioCommand& c) {
  eng::InputSource& in = world_.Service<eng::Input>().Source();
  const auto& w = c.words;
  auto bad = [&](const std::string& why) { eng::Log::Warning("scenario line " + std::to_string(c.line) + ": " + why); };
  auto point = [&](size_t i, eng::Vec2& p) { return ToFloat(w[i], p.x) && ToFloat(w[i + 1], p.y); };
  const std::string& cmd = w[0];
  if (cmd == "touch") {
    int64_t finger = 0;
    if (w[1] == "cancel") {
      if (!ToInt(w[2], finger)) return bad("touch cancel needs a finger id");
      in.TouchCancel(static_cast<int>(finger));
      return;
    }
    eng::Vec2 p;
    if (!ToInt(w[2], finger) || !point(3, p)) return bad("touch needs a finger id and a position");
    int id = static_cast<int>(finger);
    if (w[1] == "down") in.TouchDown(id, p);
    else if (w[1] == "move") in.TouchMove(id, p);
    else if (w[1] == "up") in.TouchUp(id, p);
    else bad("touch phase must be down, move or up");
  } else if (cmd == "tap") {
    eng::Vec2 p;
    if (!point(1, p)) return bad("tap needs a position");
    in.TouchDown(0, p);
    // Due by the script's frame, not the frame it was applied in: a tap at 10 lifts at 12, or at
    // the next Before if that has passed. The point is captured by value because the lambda
    // outlives this call.
    later_.push_back({c.frame + 2, [this, p] { world_.Service<eng::Input>().Source().TouchUp(0, p); }});
  } else if (cmd == "key" || cmd == "press") {
    // key has its phase before the name ("key down Space"), press has the name alone.
    const std::string& name = cmd == "key" ? w[2] : w[1];
    auto key = eng::ParseKey(name);
    if (!key) return bad("unknown key '" + name + "'");
    if (cmd == "press") {
      in.KeyDown(*key);
      eng::Key k = *key;
      later_.push_back({c.frame + 1, [this, k] { world_.Service<eng::Input>().Source().KeyUp(k); }});
    } else if (w[1] == "down") {
      in.KeyDown(*key);
    } else if (w[1] == "up") {
      in.KeyUp(*key);
    } else {
      bad("key needs down or up");
    }
  } else if (cmd == "mouse") {
    if (w[1] == "move") {
      eng::Vec2 p;
      if (!point(2, p)) return bad("mouse move needs a position");
      in.MouseMove(p);
      return;
    }
    std::optional<eng::MouseButton> button = eng::ParseMouseButton(w[2]);
    if (!button) return bad("unknown mouse button '" + w[2] + "'");
    eng::MouseButton b = *button;
    if (w[1] == "down") in.MouseButtonDown(b);
    else if (w[1] == "up") in.MouseButtonUp(b);
    else bad("mouse needs move, down or up");
  } else if (cmd == "pad") {
    // Added once and its id kept, so all pad commands of a script drive the same device.
    if (gamepad_ < 0) gamepad_ = in.AddDevice(eng::DeviceKind::Gamepad, "Scenario gamepad");
    if (w[1] == "stick" || w[1] == "trigger") {
      const bool left = w[2] == "left";
      if (!left && w[2] != "right") return bad("pad " + w[1] + " needs left or right");
      if (w[1] == "stick") {
        eng::Vec2 v;
        if (!point(3, v)) return bad("pad stick needs x and y");
        in.GamepadStick(gamepad_, left ? eng::GamepadStick::Left : eng::GamepadStick::Right, v);
      } else {
        float v = 0;
        if (!ToFloat(w[3], v)) return bad("pad trigger needs a value");
        in.GamepadTrigger(gamepad_, left ? eng::GamepadTrigger::Left : eng::GamepadTrigger::Right, v);
      }
      return;
    }
    std::optional<eng::GamepadButton> button = eng::ParseGamepadButton(w[1]);
    if (!button) return bad("unknown gamepad button '" + w[1] + "'");
    in.GamepadButton(gamepad_, *button, w[2] == "down");
  } else if (cmd == "screenshot") {
    if (onScreenshot) onScreenshot(w[1]);
  } else if (cmd == "type") {
    // Uses the raw text rather than the words, so runs of spaces are typed as written.
    in.TypeText(c.text);
  } else if (cmd == "log") {
    std::string text;
    // Joined from the words, so spacing collapses: "a   b" is logged as "a b".
    for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
    if (onLog) onLog(text);
  } else if (cmd == "quit") {
    // Only raises a flag for the caller's loop; later commands of the same frame are still
    // applied.
    quit_ = true;
  } else if (!(onCommand && onCommand(c))) {
    bad("unknown command '" + cmd + "', or its words are off");
  }
}

}  // namespace tabletop
