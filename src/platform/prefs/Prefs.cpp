#include "platform/prefs/Prefs.h"

#include <sodium.h>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace eng {
namespace {
ProtectedPrefStore::MacKey RandomKey() {
  ProtectedPrefStore::MacKey key{};
  if (sodium_init() < 0) return key;
  randombytes_buf(key.data(), key.size());
  return key;
}
}  // namespace

Preferences::Preferences(World&) { Use(std::make_unique<MemoryPrefStore>()); }

Preferences::~Preferences() = default;

void Preferences::Use(std::unique_ptr<PrefStore> store) {
  protected_.reset();
  store_ = std::move(store);
  protected_ = std::make_unique<ProtectedPrefStore>(*store_, RandomKey());
}

void Preferences::UseDirectory(const std::filesystem::path& directory) {
  protected_.reset();
  store_ = std::make_unique<SqlitePrefStore>(directory);
  protected_ = std::make_unique<ProtectedPrefStore>(*store_, directory);
}

}  // namespace eng
