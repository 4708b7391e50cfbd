/*
 * Turns the command line into an Options value, or into an error text and no value. ParseOptions
 * takes the command from the first argument, then walks the rest once, with small helpers that
 * fetch an option's value and parse numbers strictly. Ranges are checked as each option is read.
 * Rules between options are checked only after the walk, so the order in which they were typed
 * does not matter.
 */
#include "app/Options.h"

#include <array>
#include <charconv>
#include <utility>

#include "localisation/GUILokalizaceManager.h"

namespace tabletop {

std::string Usage() {
  return "usage: tabletop play|run [--profile NAME] [--data-dir DIR] [--scene NAME] [--seed N] [--room NAME]\n"
         "                        [--language LANG] [--landscape] [--web-base URL] [--web-ca FILE] [--video FILE]\n"
         "                        [--frames N] [--dt SECONDS] [--scenario FILE] [--demo]\n"
         "                        [--screenshot PATH --at FRAME] [--record FILE] [--unpaced] [--quiet]\n";
}

namespace {

// The languages the game speaks, by their two-letter codes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kLanguageCodes{{
    {"en", "English"},
    {"sk", "Slovak"},
    {"cs", "Czech"},
    {"zh", "Chinese"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"ja", "Japanese"},
    {"ru", "Russian"},
}};

// The system-language name for a code or a name; empty when it is neither.
std::string LanguageName(const std::string& text) {
  // Codes are compared exactly, in lower case, before the text is tried as a language name. Both
  // cs and Czech give Czech.
  for (const auto& [code, name] : kLanguageCodes)
    if (text == code) return std::string(name);
  return SystemLanguageFromName(text) ? text : std::string();
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  if (args.empty()) {
    error = Usage();
    return std::nullopt;
  }
  o.command = args[0];
  if (o.command == "help" || o.command == "--help" || o.command == "-h") {
    // Help also returns no options: the usage text travels in error, just as a real mistake does.
    error = Usage();
    return std::nullopt;
  }
  if (o.command != "play" && o.command != "run") {
    error = "unknown command '" + o.command + "'\n" + Usage();
    return std::nullopt;
  }
  // Moves the caller's index on to the value, so the loop does not read it again as an option.
  // Whatever comes next is taken, even if it starts with dashes: after --scene, the word --demo
  // would be the scene's name.
  auto value = [&](size_t& i, const std::string& name, std::string& out) {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  // The whole text has to be consumed, so 12x is refused although from_chars reads the 12. An
  // empty text, a leading plus sign and a number too large for the type fail as well.
  auto number = [&](const std::string& text, auto& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  };
  // Remembers that --at was typed, so that it can be refused later when no --screenshot goes with
  // it.
  bool atGiven = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--profile") {
      if (!value(i, a, o.profile)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(i, a, o.dataDir)) return std::nullopt;
    } else if (a == "--room") {
      if (!value(i, a, o.room)) return std::nullopt;
    } else if (a == "--language") {
      if (!value(i, a, v)) return std::nullopt;
      o.language = LanguageName(v);
      if (o.language.empty()) {
        error = "--language takes en sk cs zh es pt ja ru or a language name such as Czech, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--web-base") {
      if (!value(i, a, o.webBase)) return std::nullopt;
    } else if (a == "--video") {
      if (!value(i, a, o.video)) return std::nullopt;
    } else if (a == "--web-ca") {
      if (!value(i, a, o.webCa)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(i, a, o.scene)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(i, a, o.record)) return std::nullopt;
    } else if (a == "--scenario") {
      if (!value(i, a, o.scenario)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(i, a, o.screenshot)) return std::nullopt;
    } else if (a == "--seed" || a == "--frames" || a == "--at") {
      if (!value(i, a, v)) return std::nullopt;
      int64_t n = 0;
      if (!number(v, n) || n < 0) {
        error = a + " needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      // The seed is stored in 32 bits, and this limit keeps the cast below from losing anything:
      // 4294967295 is accepted, 4294967296 is refused.
      const int64_t most = a == "--seed" ? int64_t{UINT32_MAX} : kMaxFrames;
      if (n > most) {
        error = a + " takes at most " + std::to_string(most) + ", not '" + v + "'";
        return std::nullopt;
      }
      if (a == "--seed") o.seed = static_cast<uint32_t>(n);
      else if (a == "--frames") {
        o.frames = n;
        // Lets later code tell a typed frame count from the default, even when the two are equal.
        o.framesGiven = true;
      } else {
        o.screenshotAt = n;
        atGiven = true;
      }
    } else if (a == "--dt") {
      if (!value(i, a, v)) return std::nullopt;
      float dt = 0;
      // Written as a negated comparison so that nan, which from_chars accepts, is refused too.
      // Exactly 1 is allowed, 0 is not.
      if (!number(v, dt) || !(dt > 0.0f) || dt > 1.0f) {
        error = "--dt needs seconds between 0 and 1, not '" + v + "'";
        return std::nullopt;
      }
      o.dt = dt;
    } else if (a == "--landscape") {
      o.landscape = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--unpaced") {
      o.unpaced = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else {
      error = "unknown option '" + a + "'\n" + Usage();
      return std::nullopt;
    }
  }
  // Options that would be ignored are refused, so a mistyped command line never runs as if it
  // had been understood.
  auto refuse = [&](const std::string& why) {
    // The reason comes first and the usage after it; returning nullopt from here lets each check
    // below be a single return.
    error = why + "\n" + Usage();
    return std::nullopt;
  };
  const bool play = o.command == "play";
  if (atGiven && o.screenshot.empty()) return refuse("--at goes with --screenshot");
  if (!o.record.empty() && !play) return refuse("--record records a window session: use it with play");
  if (play && o.framesGiven) return refuse("--frames is for run: the window plays until it is closed");
  if (play && !o.screenshot.empty()) return refuse("--screenshot is for run: in the window F12 takes one");
  if (o.unpaced && !play) return refuse("--unpaced is for play: headless frames never wait");
  if (o.demo && !o.scenario.empty()) return refuse("--scenario and --demo both choose the script: give one");
  // A negative frame means that --at was not given, since typed values are never below 0. The
  // picture is then taken at the frame count: --frames 120 with --screenshot shoots frame 120.
  if (!o.screenshot.empty() && o.screenshotAt < 0) o.screenshotAt = o.frames;
  return o;
}

}  // namespace tabletop
