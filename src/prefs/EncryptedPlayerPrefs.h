#pragma once
// EncryptedPlayerPrefs: the protected preference store as the system's components reach it.
// Values are sealed with a per-installation key (see platform/prefs/ProtectedPrefStore.h): a
// value read back is the value written, and a value altered outside the program reads as
// absent (the default, HasKey false). Values are authenticated, not hidden.
//
// The operations are static and take the world whose store they use. Writes and deletions
// return the store's outcome (only Stored reaches the next run).
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace eng {
class World;
}

namespace tabletop {

class EncryptedPlayerPrefs {
 public:
  EncryptedPlayerPrefs() = delete;

  static eng::PrefWriteStatus SetInt(eng::World& world, std::string_view key, int value);
  static eng::PrefWriteStatus SetFloat(eng::World& world, std::string_view key, float value);
  static eng::PrefWriteStatus SetString(eng::World& world, std::string_view key, std::string_view value);

  static int GetInt(eng::World& world, std::string_view key, int defaultValue = 0);
  static float GetFloat(eng::World& world, std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(eng::World& world, std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(eng::World& world, std::string_view key);
  static eng::PrefWriteStatus DeleteKey(eng::World& world, std::string_view key);
};

}  // namespace tabletop
