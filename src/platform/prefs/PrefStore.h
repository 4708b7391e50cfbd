#pragma once
// The preference store: a persisted map from string keys to int, float or string values.
//
// Every value is stored together with its type. A read of a missing key, or of a key that
// holds a value of another type, returns the caller's default; reads never fail and never
// throw. Keys are arbitrary byte strings (they may come from outside input). Strings hold any
// bytes, any length (whole layouts with line feeds). Floats read back bit for bit as written
// (-0.0, denormals, infinities and NaN payloads included).
//
// Stores are used from the main thread only; none of them is safe to share between threads.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The kind of a stored value; the number is the index of the matching PrefValue alternative
// and is what the file backend writes, so the numbers never change.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

using PrefValue = std::variant<int, float, std::string>;

// The outcome of a write or a deletion. Only Stored means the change will be there on the
// next run; a caller that promises the player a saved result checks for it.
enum class PrefWriteStatus : int {
  Stored = 0,      // done, as durably as the store keeps anything (on disk for the file store)
  MemoryOnly = 1,  // done for this run only: it did not reach permanent storage
  Dropped = 2,     // not done at all (reads return what they returned before)
};

inline PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // Typed reads: the stored value when the key holds one of this type, else the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Typed writes: replace whatever the key held (of any type), and say how far they got.
  PrefWriteStatus SetInt(std::string_view key, int value) {
    return Write(key, PrefValue(std::in_place_index<0>, value));
  }
  PrefWriteStatus SetFloat(std::string_view key, float value) {
    return Write(key, PrefValue(std::in_place_index<1>, value));
  }
  PrefWriteStatus SetString(std::string_view key, std::string_view value) {
    return Write(key, PrefValue(std::in_place_index<2>, value));
  }

  // The stored value with its type, or nothing when the key is absent.
  virtual std::optional<PrefValue> Read(std::string_view key) const = 0;
  virtual PrefWriteStatus Write(std::string_view key, PrefValue value) = 0;
  // True when the key holds a value of any type.
  virtual bool HasKey(std::string_view key) const { return Read(key).has_value(); }
  // Removing a missing key does nothing (and is Stored).
  virtual PrefWriteStatus DeleteKey(std::string_view key) = 0;
  virtual PrefWriteStatus DeleteAll() = 0;
  // Every key that holds a value, in byte order.
  virtual std::vector<std::string> Keys() const = 0;
  // Makes sure everything written so far is on permanent storage. Stores that commit each
  // write as it is made (all of ours) need no Save for safety; it is kept for callers that
  // mark the end of a batch of writes.
  virtual void Save() = 0;

 protected:
  PrefStore() = default;
  PrefStore(const PrefStore&) = default;
  PrefStore& operator=(const PrefStore&) = default;
};

}  // namespace eng
