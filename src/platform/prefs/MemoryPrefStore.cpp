/*
 * Backs each operation with one ordered map, so a change lasts as long as the object and Stored
 * promises no more than that.
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace eng {

std::optional<PrefValue> MemoryPrefStore::Read(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

PrefWriteStatus MemoryPrefStore::Write(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Overwriting may also change the held type; the key is copied into an owned string only on
    // first insertion.
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return PrefWriteStatus::Stored;
}

bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

PrefWriteStatus MemoryPrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return PrefWriteStatus::Stored;
}

PrefWriteStatus MemoryPrefStore::DeleteAll() {
  values_.clear();
  return PrefWriteStatus::Stored;
}

std::vector<std::string> MemoryPrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  // The map orders std::string keys as unsigned bytes, which gives the byte order callers of
  // Keys() rely on.
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace eng
