#pragma once
// Where the program keeps the player's data (preferences, the protected store's key).
#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/tabletop-drive when XDG_DATA_HOME is set to an absolute path, else
// ~/.local/share/tabletop-drive (home from $HOME, else the password database). Created with
// mode 0700 when missing. If it cannot be created the error is logged and the path is still
// returned; the file store then falls back to memory.
std::filesystem::path DefaultDataDirectory();

}  // namespace eng
