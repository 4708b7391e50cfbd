#pragma once
// Screenshot requests. A request names a file; the name is stripped of path separators and
// control characters (it can never leave the screenshot folder) and gets ".png" when it has
// no such ending. At the end of the frame (after rendering and after end-of-frame routines)
// every pending request is captured through the hook the renderer installs, written as PNG
// and reported to its callback. Without a renderer (headless without a display) a request
// fails with an error, never silently. An existing file is never overwritten (FreePath).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace eng {

struct ScreenshotResult {
  uint64_t id = 0;
  bool ok = false;
  std::string path;
  std::string error;
};

class Screenshots : public WorldService {
 public:
  explicit Screenshots(World&) {}

  // Before the mixer, after everything else that runs at the end of the frame.
  int Order() const override { return 900; }

  // Where pictures go. Empty: ~/Pictures when it exists, else the user's data directory.
  std::string directory;
  // Installed by the renderer: the frame just drawn at scale x the screen size, or null.
  std::function<std::shared_ptr<Texture>(int scale)> capture;

  // Queues a screenshot of this frame; returns its id (also in the result).
  uint64_t Request(const std::string& fileName, int scale = 1, std::function<void(const ScreenshotResult&)> done = {});
  int Pending() const { return static_cast<int>(pending_.size()); }
  const std::vector<ScreenshotResult>& Results() const { return results_; }

  // The file name with directories, separators and control characters removed and ".png"
  // ensured; "Screenshot.png" when nothing is left.
  static std::string SanitiseFileName(const std::string& fileName);
  std::string Directory() const;
  // directory/fileName, or when that file exists the first free directory/name_N.png (N from
  // 2): a picture never overwrites an earlier one. fileName is a sanitised name.
  static std::string FreePath(const std::string& directory, const std::string& fileName);

  void OnEndOfFrame() override;

 private:
  struct Queued {
    uint64_t id;
    std::string fileName;
    int scale;
    std::function<void(const ScreenshotResult&)> done;
  };
  std::vector<Queued> pending_;
  std::vector<ScreenshotResult> results_;
  uint64_t nextId_ = 1;
};

}  // namespace eng
