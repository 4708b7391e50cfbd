// The protected store's check of a sealed value: whatever the inner store holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/ProtectedPrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  eng::MemoryPrefStore inner;
  eng::ProtectedPrefStore::MacKey key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
  eng::ProtectedPrefStore store(inner, key);
  inner.SetString(std::string(eng::ProtectedPrefStore::kKeyPrefix) + "k",
                  std::string(reinterpret_cast<const char*>(data), size));
  // A value nobody sealed with this key never passes its check.
  if (store.HasKey("k")) __builtin_trap();
  (void)store.GetString("k");
  (void)store.GetInt("k");
  (void)store.GetFloat("k");
  return 0;
}
