#pragma once
// Where the program's shipped data (device profiles, rooms) lives: $TT_DATA_DIR when set,
// else "data" beside the executable's parent folder when present, else the source tree's
// data folder the build was made from.
#include <string>

namespace eng {
std::string ShippedDataDir();
}  // namespace eng
