// Behaviour every preference store shares, run against each backend: defaults, type
// mismatch, exact floats, long strings and odd keys, reading back after a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/ProtectedPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace eng {
namespace {

using test::ScratchDir;

// Owns one store under test. Reopen() drops it and opens it again from what it persisted
// (the memory backend persists nothing and keeps its object).
class Harness {
 public:
  virtual ~Harness() = default;
  virtual PrefStore& Store() = 0;
  virtual void Reopen() = 0;
};

class MemoryHarness final : public Harness {
 public:
  PrefStore& Store() override { return store_; }
  void Reopen() override {}

 private:
  MemoryPrefStore store_;
};

class SqliteHarness final : public Harness {
 public:
  SqliteHarness() { Reopen(); }
  PrefStore& Store() override { return *store_; }
  void Reopen() override {
    // The old store is closed before the new one is built. Assigning directly would construct the
    // second while the first still had the file open.
    store_.reset();
    store_ = std::make_unique<SqlitePrefStore>(dir_.Path());
    // Without this check, a store that had fallen back to memory could pass most tests without
    // touching the file.
    ASSERT_TRUE(store_->IsPersistent());
  }

 private:
  // Declared before the store so that it is destroyed after it: the database closes first, then
  // its directory is removed.
  ScratchDir dir_;
  std::unique_ptr<SqlitePrefStore> store_;
};

class ProtectedSqliteHarness final : public Harness {
 public:
  ProtectedSqliteHarness() { Reopen(); }
  PrefStore& Store() override { return *store_; }
  void Reopen() override {
    // The wrapper works on the inner store, so it is dropped first. Both are rebuilt from the
    // directory, so values written earlier read back only if the same key is loaded from its file.
    store_.reset();
    inner_.reset();
    inner_ = std::make_unique<SqlitePrefStore>(dir_.Path());
    store_ = std::make_unique<ProtectedPrefStore>(*inner_, dir_.Path());
  }

 private:
  // Destruction runs in reverse order: wrapper, inner store, directory. Keep the three members in
  // this order.
  ScratchDir dir_;
  std::unique_ptr<SqlitePrefStore> inner_;
  std::unique_ptr<ProtectedPrefStore> store_;
};

class ProtectedMemoryHarness final : public Harness {
 public:
  PrefStore& Store() override { return store_; }
  void Reopen() override {}

 private:
  // Must stay above store_, whose initializer refers to it.
  MemoryPrefStore inner_;
  // The key is passed in directly, so this backend needs neither a directory nor a key file.
  ProtectedPrefStore store_{inner_, ProtectedPrefStore::MacKey{7, 1, 2, 3}};
};

struct Backend {
  const char* name;
  // A factory rather than a ready object, so that each test starts with its own empty store.
  std::function<std::unique_ptr<Harness>()> make;
};

class PrefStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The parameter is available here because gtest sets it before the fixture is built; the harness
  // then lives as long as the one test.
  void SetUp() override { harness = GetParam().make(); }
  PrefStore& Store() { return harness->Store(); }
  std::unique_ptr<Harness> harness;
};

TEST_P(PrefStoreTest, MissingKeyReadsZeroValuesOrTheGivenDefault) {
  EXPECT_EQ(Store().GetInt("nikdy"), 0);
  EXPECT_EQ(Store().GetInt("nikdy", -3), -3);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Store().GetFloat("nikdy")), 0u);  // +0.0, not -0.0
  EXPECT_EQ(Store().GetFloat("nikdy", 2.5f), 2.5f);
  EXPECT_EQ(Store().GetString("nikdy"), "");
  EXPECT_EQ(Store().GetString("nikdy", "vychozi"), "vychozi");
  EXPECT_FALSE(Store().HasKey("nikdy"));
  EXPECT_FALSE(Store().Read("nikdy").has_value());
}

// What one key holds after a sequence of operations, read through every typed getter with a
// default that no stored value equals.
struct TypeCase {
  const char* name;
  std::function<void(PrefStore&)> act;
  bool has;
  // Only the getter that matches the stored type returns the value; the other two return the
  // defaults -9, -1.5f and "d" passed by the test. After SetFloat of 0.25f the three reads give
  // -9, 0.25f and "d".
  int asInt;
  float asFloat;
  const char* asString;
};

TEST_P(PrefStoreTest, EachGetterReturnsOnlyItsOwnTypeAfterEveryOperation) {
  // Nothing is converted between types: the string "42" read as an int gives the default -9, not
  // 42. Empty strings and zero are values, so HasKey is true for them.
  const TypeCase cases[] = {
      {"int", [](PrefStore& s) { s.SetInt("k", 42); }, true, 42, -1.5f, "d"},
      {"negative int", [](PrefStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); }, true,
       std::numeric_limits<int>::min(), -1.5f, "d"},
      {"float", [](PrefStore& s) { s.SetFloat("k", 0.25f); }, true, -9, 0.25f, "d"},
      {"string", [](PrefStore& s) { s.SetString("k", "42"); }, true, -9, -1.5f, "42"},
      {"empty string", [](PrefStore& s) { s.SetString("k", ""); }, true, -9, -1.5f, ""},
      {"zero int is still a value", [](PrefStore& s) { s.SetInt("k", 0); }, true, 0, -1.5f, "d"},
      {"int replaced by string",
       [](PrefStore& s) {
         // One key holds one value whatever its type, so the string must displace the int rather
         // than sit beside it.
         s.SetInt("k", 1);
         s.SetString("k", "x");
       },
       true, -9, -1.5f, "x"},
      {"string replaced by float",
       [](PrefStore& s) {
         s.SetString("k", "x");
         s.SetFloat("k", 3.0f);
       },
       true, -9, 3.0f, "d"},
      {"int overwritten",
       [](PrefStore& s) {
         s.SetInt("k", 1);
         s.SetInt("k", 2);
       },
       true, 2, -1.5f, "d"},
      {"deleted",
       [](PrefStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
       },
       false, -9, -1.5f, "d"},
      {"deleted then set",
       [](PrefStore& s) {
         s.SetInt("k", 1);
         s.DeleteKey("k");
         s.SetFloat("k", 1.0f);
       },
       true, -9, 1.0f, "d"},
      {"delete all",
       [](PrefStore& s) {
         s.SetInt("k", 1);
         s.SetInt("j", 2);
         s.DeleteAll();
       },
       false, -9, -1.5f, "d"},
      {"other key untouched",
       [](PrefStore& s) {
         // Here k is not written at all, so each read of it gives its default even though another
         // key came and went.
         s.SetInt("j", 5);
         s.DeleteKey("j");
       },
       false, -9, -1.5f, "d"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store and the key k, so whatever the previous case left has to go first.
    Store().DeleteAll();
    c.act(Store());
    // The first pass reads what was just written and then reopens; the second reads what was
    // persisted.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
      EXPECT_EQ(Store().HasKey("k"), c.has);
      EXPECT_EQ(Store().GetInt("k", -9), c.asInt);
      EXPECT_EQ(Store().GetFloat("k", -1.5f), c.asFloat);
      EXPECT_EQ(Store().GetString("k", "d"), c.asString);
      harness->Reopen();
    }
  }
}

TEST_P(PrefStoreTest, FloatsReadBackBitForBit) {
  // 16777216 is 2^24, the point beyond which a float can no longer hold each integer. The
  // denormals would turn into zero if something flushed them on the way.
  const float values[] = {0.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          1.0e-40f,  // denormal
                          FLT_MIN,
                          FLT_MAX,
                          -FLT_MAX,
                          16777216.0f,
                          1.0f / 3.0f,
                          -123456.789f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7FC01234u),  // quiet NaN with a payload
                          std::bit_cast<float>(0xFFC00001u)};
  for (std::size_t i = 0; i < std::size(values); ++i) Store().SetFloat("f" + std::to_string(i), values[i]);
  harness->Reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0 under ==. The default
    // 99.0f is not in the list, so a lost value cannot pass as a stored zero.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Store().GetFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<std::uint32_t>(values[i]))
        << "value " << i;
  }
}

TEST_P(PrefStoreTest, LongStringsWithLineFeedsAndAnyBytesReadBackExactly) {
  std::string layout;
  // Lines are added until the text reaches three million bytes, mixing CRLF, tabs and multi-byte
  // UTF-8, so a cut, a newline conversion or a re-encoding would show in the comparison.
  for (int i = 0; layout.size() < 3'000'000; ++i) {
    layout += "Objekt " + std::to_string(i) + ";Krabice (Clone);1.5;0;-2.25\r\n\tžluťoučký kůň 🚗\n";
  }
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));  // NUL and invalid UTF-8 included
  Store().SetString("Save_1", layout);
  Store().SetString("bytes", bytes);
  Store().SetString("newlines", "\n\n\n");
  harness->Reopen();
  EXPECT_EQ(Store().GetString("Save_1"), layout);
  EXPECT_EQ(Store().GetString("bytes"), bytes);
  EXPECT_EQ(Store().GetString("newlines"), "\n\n\n");
}

TEST_P(PrefStoreTest, KeysAreOpaqueBytes) {
  // The lengths 10 and 9 are given because a plain literal would end at the NUL, turning both keys
  // into "nul". The quotes, the SQL text and "?1" must be handled as data, and the empty string is
  // a key like the others.
  const std::string keys[] = {"",
                              "'; DROP TABLE prefs; --",
                              "\" OR 1=1 --",
                              "?1",
                              std::string("nul\0inside", 10),
                              std::string("nul\0other", 9),
                              "GUIOtevriWeb_Tlacitko_Panel",
                              "klíč s diakritikou",
                              std::string(10000, 'k')};
  int i = 0;
  // The keys get the values 1 to 9 in order, so two keys that were merged would show as a wrong
  // number.
  for (const std::string& key : keys) Store().SetInt(key, ++i);
  harness->Reopen();
  i = 0;
  for (const std::string& key : keys) {
    EXPECT_EQ(Store().GetInt(key, -1), ++i) << "key #" << i;
  }
  // A store that cut keys at the NUL would find this one.
  EXPECT_FALSE(Store().HasKey("nul"));
  std::vector<std::string> listed = Store().Keys();
  // The count shows that no key was lost or merged, and the listing is expected in ascending byte
  // order.
  EXPECT_EQ(listed.size(), std::size(keys));
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
}

TEST_P(PrefStoreTest, DeleteAllEmptiesTheStoreForGood) {
  Store().SetInt("a", 1);
  Store().SetString("b", "x");
  Store().DeleteAll();
  // Written after the deletion and before the reopen: clearing the store must neither swallow
  // later writes nor be undone by reopening.
  Store().SetFloat("c", 1.0f);
  harness->Reopen();
  EXPECT_FALSE(Store().HasKey("a"));
  EXPECT_FALSE(Store().HasKey("b"));
  EXPECT_EQ(Store().Keys(), std::vector<std::string>{"c"});
}

// The last argument turns the backend's name into the test's suffix. gtest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Backends, PrefStoreTest,
    ::testing::Values(
        Backend{"Memory", [] { return std::unique_ptr<Harness>(new MemoryHarness); }},
        Backend{"Sqlite", [] { return std::unique_ptr<Harness>(new SqliteHarness); }},
        Backend{"ProtectedOverMemory", [] { return std::unique_ptr<Harness>(new ProtectedMemoryHarness); }},
        Backend{"ProtectedOverSqlite", [] { return std::unique_ptr<Harness>(new ProtectedSqliteHarness); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
