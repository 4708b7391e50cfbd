// The tabletop executable: `play` opens the window, `run` is the headless runner.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"

#ifdef TT_LSAN_SUPPRESSIONS
// Sanitizer builds: the leak check skips what the system's GL driver and D-Bus leave behind.
extern "C" const char* __lsan_default_options() { return "suppressions=" TT_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
#endif

namespace {

// The demo saves layouts and settings like a player would: unless a data directory is given it
// plays in a fresh one of its own, so the player's stored settings and save slots stay as they
// are. The directory is removed when the program ends.
class DemoDataDirectory {
 public:
  explicit DemoDataDirectory(tabletop::Options& o) {
    if (!o.demo || !o.dataDir.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "tabletop-demo-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) {
      dir_ = made;
      o.dataDir = dir_;
    }
  }
  ~DemoDataDirectory() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  DemoDataDirectory(const DemoDataDirectory&) = delete;
  DemoDataDirectory& operator=(const DemoDataDirectory&) = delete;

 private:
  std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<tabletop::Options> options = tabletop::ParseOptions(args, error);
  if (!options) {
    std::cerr << error;
    return args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h" ? 0 : 1;
  }
  DemoDataDirectory demoData(*options);
  if (options->command == "play") return tabletop::RunWindow(*options, std::cout);
  tabletop::OffscreenFrames offscreen = tabletop::MakeOffscreenFrames();
  return tabletop::RunHeadless(*options, std::cout, offscreen.capture, offscreen.render);
}
