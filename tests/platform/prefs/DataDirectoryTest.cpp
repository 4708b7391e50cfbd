/*
 * Checks which data directory is chosen for different values of XDG_DATA_HOME and HOME, and that
 * it is created with access for its owner only. Each case sets both variables through scoped
 * overrides, asks for the directory and compares it with a path under a scratch directory. The
 * overrides restore the old environment before the next case.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "PrefsTestSupport.h"

namespace eng {
namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, since the pointer from getenv may stop being valid
    // once the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeOrFallsBackToHome) {
  test::ScratchDir scratch;
  const std::string xdg = (scratch.Path() / "xdg").string();
  const std::string home = (scratch.Path() / "home").string();
  struct Case {
    const char* name;
    const char* xdgValue;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"xdg set", xdg.c_str(), scratch.Path() / "xdg" / "tabletop-drive"},
      {"xdg unset", nullptr, scratch.Path() / "home" / ".local" / "share" / "tabletop-drive"},
      {"xdg empty", "", scratch.Path() / "home" / ".local" / "share" / "tabletop-drive"},
      {"xdg relative is ignored", "relative/dir", scratch.Path() / "home" / ".local" / "share" / "tabletop-drive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvOverride homeEnv("HOME", home.c_str());
    EnvOverride xdgEnv("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(DefaultDataDirectory(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    struct stat info {};
    ASSERT_EQ(::stat(c.expected.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // An ignored relative value must not leave a directory in the working directory either.
    EXPECT_FALSE(std::filesystem::exists("relative"));
  }
}

}  // namespace
}  // namespace eng
