#pragma once
// The protected preference store: the same operations as PrefStore, kept inside another
// store with each value sealed by a keyed MAC (HMAC-SHA512-256) over the key name, the type
// and the value.
//
// A value changed outside the program, or copied from one key to another, fails its check
// and reads as absent: the caller's default, HasKey false. Values are not hidden, only
// authenticated. The protected keys live in the inner store under the prefix kKeyPrefix, so
// they never collide with plain keys of the same name, and DeleteAll removes only them.
//
// The MAC key is a per-installation secret: 32 random bytes generated on first use and kept
// in `dataDirectory`/prefs.key, readable by its owner only (mode 0600). A missing key file, or
// one that was read in full and is provably not a key file, is replaced by a new key; values
// sealed with the old key then read as absent. A key file that cannot be read (permissions,
// an I/O error, not a regular file) is left as it is and the protected values are unavailable
// for that run (IsUsable false), so a passing fault never costs them.
#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/prefs/PrefStore.h"

namespace eng {

class ProtectedPrefStore final : public PrefStore {
 public:
  static constexpr std::size_t kKeySize = 32;
  using MacKey = std::array<std::uint8_t, kKeySize>;
  static constexpr const char* kKeyFileName = "prefs.key";
  static constexpr const char* kKeyPrefix = "protected:";

  // `inner` must outlive this store. Loads the installation key from `dataDirectory`, or
  // creates it there when missing or damaged.
  ProtectedPrefStore(PrefStore& inner, const std::filesystem::path& dataDirectory);
  // Uses the given key and touches no file: for tests.
  ProtectedPrefStore(PrefStore& inner, const MacKey& key);
  ~ProtectedPrefStore() override;
  ProtectedPrefStore(const ProtectedPrefStore&) = delete;
  ProtectedPrefStore& operator=(const ProtectedPrefStore&) = delete;

  // A value that fails its check reads as absent.
  std::optional<PrefValue> Read(std::string_view key) const override;
  PrefWriteStatus Write(std::string_view key, PrefValue value) override;
  PrefWriteStatus DeleteKey(std::string_view key) override;
  PrefWriteStatus DeleteAll() override;
  // The protected keys (without the prefix) whose values pass their check.
  std::vector<std::string> Keys() const override;
  void Save() override;

  // False when no key could be loaded or made (the random source failed to start): every
  // read is then absent and writes are dropped with an error line.
  bool IsUsable() const { return usable_; }

 private:
  std::string Seal(std::string_view key, const PrefValue& value) const;
  std::optional<PrefValue> Open(std::string_view key, std::string_view sealed) const;

  PrefStore& inner_;
  MacKey key_{};
  bool usable_ = false;
};

}  // namespace eng
