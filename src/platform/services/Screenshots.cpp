/*
 * Queues screenshot requests during a frame and carries them out in one pass at its end. Request
 * cleans the file name and limits the scale, then OnEndOfFrame picks a free path, calls the
 * capture hook, saves the PNG, logs the outcome, stores it in the results and calls the callback.
 * FreePath depends on names having been through SanitiseFileName, because it cuts the last four
 * characters off as the ending.
 */
#include "platform/services/Screenshots.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/Texture.h"

namespace eng {

// Works in a fixed order: drop characters, strip the front, shorten, then ensure the ending. For
// example "../a/b" becomes "..ab", then "ab", then "ab.png".
std::string Screenshots::SanitiseFileName(const std::string& fileName) {
  std::string name;
  // Read as unsigned so that bytes of 0x80 and up, as in UTF-8 names, are not negative and
  // mistaken for control characters.
  for (unsigned char c : fileName) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) continue;
    name.push_back(static_cast<char>(c));
  }
  // No hidden files and no "..": leading dots and spaces go.
  const size_t first = name.find_first_not_of(". ");
  name = first == std::string::npos ? std::string() : name.substr(first);
  // Cutting comes before the ending test, so a name that loses its ".png" here gets it again; the
  // result is at most 204 bytes.
  if (name.size() > 200) name.resize(200);
  // The lower-case copy serves only the test: "A.PNG" counts as having the ending and keeps its
  // capitals.
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool hasPng = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
  if (name.empty()) return "Screenshot.png";
  return hasPng ? name : name + ".png";
}

std::string Screenshots::Directory() const {
  if (!directory.empty()) return directory;
  // With an error code is_directory reports false instead of throwing, which leads to the data
  // directory below.
  std::error_code ec;
  if (const char* home = std::getenv("HOME"); home && *home) {
    const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
    if (std::filesystem::is_directory(pictures, ec)) return pictures.string();
  }
  return DefaultDataDirectory().string();
}

// Names are timestamps of one-second resolution: a second shot within the same second gets
// "_2", then "_3", ... before ".png" instead of overwriting the first.
std::string Screenshots::FreePath(const std::string& directory, const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir(directory);
  if (!fs::exists(dir / fileName, ec)) return (dir / fileName).string();
  // For "Shot.png" dot is 4, so the first candidate is "Shot" + "_2" + ".png". A name shorter than
  // four characters would make this wrap around.
  const size_t dot = fileName.size() - 4;  // SanitiseFileName guarantees the ".png" ending
  for (int n = 2; n < 10000; ++n) {
    const fs::path candidate = dir / (fileName.substr(0, dot) + "_" + std::to_string(n) + fileName.substr(dot));
    if (!fs::exists(candidate, ec)) return candidate.string();
  }
  return (dir / fileName).string();
}

uint64_t Screenshots::Request(const std::string& fileName, int scale,
                              std::function<void(const ScreenshotResult&)> done) {
  const uint64_t id = nextId_++;
  // A scale of 0 becomes 1 and a scale of 20 becomes 8.
  pending_.push_back({id, SanitiseFileName(fileName), std::clamp(scale, 1, 8), std::move(done)});
  return id;
}

void Screenshots::OnEndOfFrame() {
  if (pending_.empty()) return;
  // Emptying the queue first lets a callback call Request without disturbing this loop; its
  // request waits for the next pass.
  std::vector<Queued> now = std::exchange(pending_, {});
  for (Queued& p : now) {
    ScreenshotResult r;
    r.id = p.id;
    // Chosen just before each save, so two requests for the same name in one frame see each
    // other's file: the second gets "_2". It is set on failure too, to report the intended target.
    r.path = FreePath(Directory(), p.fileName);
    std::shared_ptr<Texture> picture = capture ? capture(p.scale) : nullptr;
    if (!capture) {
      r.error = "no renderer to capture the screen";
    } else if (!picture) {
      r.error = "the renderer gave no picture";
    } else if (!SavePng(*picture, r.path)) {
      r.error = "cannot write " + r.path;
    } else {
      r.ok = true;
    }
    if (r.ok) Log::Info("Screenshots: saved | " + r.path);
    else Log::Error("Screenshots: failed | " + r.path + " | " + r.error);
    // Stored before the callback runs, so the callback already finds its result in Results(). The
    // callback is given the local r, which stays valid if the vector grows.
    results_.push_back(r);
    if (p.done) p.done(r);
  }
}

}  // namespace eng
