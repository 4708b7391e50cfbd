/*
 * Picks the data folder from the first source that answers: the environment (taken unchecked),
 * folders near the executable, then the build-time default.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef TT_DATA_DIR
#define TT_DATA_DIR "data"
#endif

namespace eng {

std::string ShippedDataDir() {
  if (const char* env = std::getenv("TT_DATA_DIR"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir : {exe.parent_path() / "data", exe.parent_path().parent_path() / "share" / "tabletop-drive"}) {
      // A candidate counts only if it holds a profiles folder.
      if (std::filesystem::is_directory(dir / "profiles", ec)) return dir.string();
    }
  }
  return TT_DATA_DIR;
}

}  // namespace eng
