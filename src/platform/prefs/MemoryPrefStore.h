#pragma once
// A preference store that lives in memory only: for tests, and the fallback the file store
// uses when its file cannot be opened. Nothing survives the object.
#include <functional>
#include <map>

#include "platform/prefs/PrefStore.h"

namespace eng {

class MemoryPrefStore final : public PrefStore {
 public:
  MemoryPrefStore() = default;

  std::optional<PrefValue> Read(std::string_view key) const override;
  PrefWriteStatus Write(std::string_view key, PrefValue value) override;
  bool HasKey(std::string_view key) const override;
  PrefWriteStatus DeleteKey(std::string_view key) override;
  PrefWriteStatus DeleteAll() override;
  std::vector<std::string> Keys() const override;
  void Save() override {}

  std::size_t Count() const { return values_.size(); }

 private:
  // std::less<> lets lookups take a string_view without building a string.
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace eng
