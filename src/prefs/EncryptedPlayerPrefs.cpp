/*
 * Forwards each typed read, write, key test and deletion to the protected store of the world
 * passed in, and keeps no state of its own.
 */
#include "prefs/EncryptedPlayerPrefs.h"

#include "platform/prefs/Prefs.h"

namespace tabletop {

// The outcome goes back to the caller without being logged here, so a caller that ignores it never
// learns that the value will be gone on the next run.
eng::PrefWriteStatus EncryptedPlayerPrefs::SetInt(eng::World& world, std::string_view key, int value) {
  return eng::ProtectedPrefs(world).SetInt(key, value);
}
eng::PrefWriteStatus EncryptedPlayerPrefs::SetFloat(eng::World& world, std::string_view key, float value) {
  return eng::ProtectedPrefs(world).SetFloat(key, value);
}
eng::PrefWriteStatus EncryptedPlayerPrefs::SetString(eng::World& world, std::string_view key, std::string_view value) {
  return eng::ProtectedPrefs(world).SetString(key, value);
}

int EncryptedPlayerPrefs::GetInt(eng::World& world, std::string_view key, int defaultValue) {
  return eng::ProtectedPrefs(world).GetInt(key, defaultValue);
}
float EncryptedPlayerPrefs::GetFloat(eng::World& world, std::string_view key, float defaultValue) {
  return eng::ProtectedPrefs(world).GetFloat(key, defaultValue);
}
std::string EncryptedPlayerPrefs::GetString(eng::World& world, std::string_view key, std::string_view defaultValue) {
  return eng::ProtectedPrefs(world).GetString(key, defaultValue);
}

// Tells an absent value from a stored one that equals the default: GetInt gives 0 both for a
// stored 0 and for a missing key, while HasKey differs.
bool EncryptedPlayerPrefs::HasKey(eng::World& world, std::string_view key) {
  return eng::ProtectedPrefs(world).HasKey(key);
}
eng::PrefWriteStatus EncryptedPlayerPrefs::DeleteKey(eng::World& world, std::string_view key) {
  return eng::ProtectedPrefs(world).DeleteKey(key);
}

}  // namespace tabletop
