#pragma once
// EncryptedPlayerPrefs: the protected preference store as the system's components reach it.
// Values are sealed with a per-installation key (see platform/prefs/ProtectedPrefStore.h): a
// value read back is the value written, and a value altered outside the program reads as
// absent (the default, HasKey false). Values are authenticated, not hidden.
//
// The operations are static and take the world whose store they use.
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace tabletop {

class EncryptedPlayerPrefs {
 public:
  EncryptedPlayerPrefs() = delete;

  static void SetInt(eng::World& world, std::string_view key, int value);
  static void SetFloat(eng::World& world, std::string_view key, float value);
  static void SetString(eng::World& world, std::string_view key, std::string_view value);

  static int GetInt(eng::World& world, std::string_view key, int defaultValue = 0);
  static float GetFloat(eng::World& world, std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(eng::World& world, std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(eng::World& world, std::string_view key);
  static void DeleteKey(eng::World& world, std::string_view key);
};

}  // namespace tabletop
