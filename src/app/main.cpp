// The tabletop executable: `play` opens the window, `run` is the headless runner.
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<tabletop::Options> options = tabletop::ParseOptions(args, error);
  if (!options) {
    std::cerr << error;
    return args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h" ? 0 : 1;
  }
  if (options->command == "play") return tabletop::RunWindow(*options, std::cout);
  return tabletop::RunHeadless(*options, std::cout, tabletop::MakeOffscreenCapture());
}
