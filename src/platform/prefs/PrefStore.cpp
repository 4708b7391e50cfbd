/*
 * Each typed getter makes one virtual Read() and checks the held alternative without converting:
 * GetFloat on a stored int 3 returns the default.
 */
#include "platform/prefs/PrefStore.h"

namespace eng {

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<PrefValue> value = Read(key);
  if (const int* v = value ? std::get_if<int>(&*value) : nullptr) return *v;
  return defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<PrefValue> value = Read(key);
  if (const float* v = value ? std::get_if<float>(&*value) : nullptr) return *v;
  return defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<PrefValue> value = Read(key);
  // The optional is this call's own object, so moving its string out leaves the store untouched.
  if (std::string* v = value ? std::get_if<std::string>(&*value) : nullptr) return std::move(*v);
  return std::string(defaultValue);
}

}  // namespace eng
