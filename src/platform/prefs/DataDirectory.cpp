/*
 * Picks the per-user data directory from the environment, with the password database and then /tmp
 * as fallbacks, and creates it on each call if absent.
 */
#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {
namespace {

std::filesystem::path HomeDirectory() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "/tmp";
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    base = HomeDirectory() / ".local" / "share";
  }
  const std::filesystem::path dir = base / "tabletop-drive";
  std::error_code ec;
  // True only when the directory is newly made, so an existing one keeps its permissions.
  if (std::filesystem::create_directories(dir, ec)) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  }
  // An error from either call above short-circuits this test, so is_directory cannot overwrite it
  // before it is logged.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("DataDirectory: cannot create " + dir.string() + (ec ? " | " + ec.message() : std::string()));
  }
  return dir;
}

}  // namespace eng
