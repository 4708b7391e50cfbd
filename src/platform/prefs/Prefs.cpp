#include "platform/prefs/Prefs.h"

#include <sodium.h>

#include "platform/core/Scene.h"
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

Preferences::Preferences(World& world) {
  Use(std::make_unique<MemoryPrefStore>());
  // Every write is durable on its own; folding the write-ahead log into the main file at each
  // scene load (and when the store closes on quit) means a lost log file costs at most what
  // was written since the last scene began.
  world.Scenes().sceneLoaded.AddListener([this](Scene&, LoadSceneMode) { store_->Save(); });
}

Preferences::~Preferences() = default;

void Preferences::Use(std::unique_ptr<PrefStore> store) {
  protected_.reset();
  store_ = std::move(store);
  protected_ = std::make_unique<ProtectedPrefStore>(*store_, RandomKey());
}

std::string Preferences::TakeDamageNotice() {
  const auto* file = dynamic_cast<const SqlitePrefStore*>(store_.get());
  if (file == nullptr || damageTold_ || file->DamageNotice().empty()) return {};
  damageTold_ = true;
  return file->DamageNotice();
}

void Preferences::UseDirectory(const std::filesystem::path& directory) {
  protected_.reset();
  store_ = std::make_unique<SqlitePrefStore>(directory);
  damageTold_ = false;
  protected_ = std::make_unique<ProtectedPrefStore>(*store_, directory);
}

}  // namespace eng
