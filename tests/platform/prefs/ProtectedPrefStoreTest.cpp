// The protected store: values changed or moved outside the program read as absent; the
// installation key lives in a private file and is replaced when damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "FileWritesFail.h"
#include "PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/ProtectedPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace eng {
namespace {

using test::RawDb;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

// A fixed key lets separate store objects read each other's values without a key file.
const ProtectedPrefStore::MacKey kTestKey = {1, 2, 3, 4, 5, 6, 7, 8};

unsigned FileMode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mask keeps the set-id and sticky bits too, so a comparison with 0600 also fails if one of
  // those is set.
  return static_cast<unsigned>(info.st_mode & 07777);
}

// Another character of the sealed text's alphabet, so the text still decodes and only the
// check can catch the change.
char OtherChar(char c) { return c == 'A' ? 'B' : 'A'; }

TEST(ProtectedPrefStoreTest, AChangedByteInTheFileReadsAsAbsent) {
  // A protected value is kept in the inner store as a string, under the prefix followed by its own
  // name.
  const std::string innerKey = std::string(ProtectedPrefStore::kKeyPrefix) + "reklamaManagerInterDeaktivace";
  std::size_t sealedSize = 0;
  {
    // This store is written only to learn how long the sealed text is; the positions to change are
    // worked out from that length.
    ScratchDir probe;
    SqlitePrefStore inner(probe.Path());
    ProtectedPrefStore store(inner, kTestKey);
    store.SetInt("reklamaManagerInterDeaktivace", 1);
    sealedSize = inner.GetString(innerKey).size();
  }
  // With more than 40 characters the five positions are distinct and within the text: a length of
  // 41 would give 0, 2, 5, 20 and 38.
  ASSERT_GT(sealedSize, 40u);
  // Positions in the version and type bytes, the payload and the MAC.
  for (std::size_t position : {std::size_t{0}, std::size_t{2}, std::size_t{5}, sealedSize / 2, sealedSize - 3}) {
    SCOPED_TRACE(position);
    ScratchDir dir;
    {
      SqlitePrefStore inner(dir.Path());
      ProtectedPrefStore store(inner, kTestKey);
      store.SetInt("reklamaManagerInterDeaktivace", 1);
      store.SetInt("reklamaRewardManagerDeaktivace", 1);
    }
    {
      // The stores above are closed by now, so the edit goes to a file that nothing else has open.
      RawDb raw(dir.Path() / SqlitePrefStore::kFileName);
      std::string sealed = raw.Value(innerKey).value_or("");
      ASSERT_EQ(sealed.size(), sealedSize);
      sealed[position] = OtherChar(sealed[position]);
      // SetValue also clears the row's checksum. The SQLite store therefore hands the edited text
      // over as it is, and only the protected store's own check is left to refuse it.
      raw.SetValue(innerKey, sealed);
    }
    LogCapture log;
    SqlitePrefStore inner(dir.Path());
    ProtectedPrefStore store(inner, kTestKey);
    EXPECT_EQ(store.GetInt("reklamaManagerInterDeaktivace", -1), -1);
    EXPECT_FALSE(store.HasKey("reklamaManagerInterDeaktivace"));
    // Keys has to agree with HasKey: an entry that fails its check is left out of the listing too.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"reklamaRewardManagerDeaktivace"});
    EXPECT_EQ(store.GetInt("reklamaRewardManagerDeaktivace"), 1) << "an untouched neighbour still reads";
    EXPECT_TRUE(log.Contains("failed its check"));
    // Writing the key again makes it valid again.
    store.SetInt("reklamaManagerInterDeaktivace", 0);
    EXPECT_TRUE(store.HasKey("reklamaManagerInterDeaktivace"));
  }
}

TEST(ProtectedPrefStoreTest, ValuesMovedOrForgedInTheInnerStoreReadAsAbsent) {
  MemoryPrefStore inner;
  ProtectedPrefStore store(inner, kTestKey);
  const std::string prefix = ProtectedPrefStore::kKeyPrefix;
  store.SetInt("odemceno", 1);
  store.SetInt("zamceno", 0);
  store.SetString("jmeno", "abc");

  // This name has the same length as "odemceno" and differs only in its last letter, while
  // "zamceno" is one letter shorter.
  store.SetInt("odemcenb", 0);

  // A valid value copied to another key, of another length and of the same length.
  for (const char* target : {"zamceno", "odemcenb"}) {
    SCOPED_TRACE(target);
    // The copied text is a valid seal for "odemceno". It must fail under another name, which
    // requires the check to cover the key's name as well as the value.
    inner.SetString(prefix + target, inner.GetString(prefix + "odemceno"));
    EXPECT_FALSE(store.HasKey(target));
    EXPECT_EQ(store.GetInt(target, -1), -1);
  }
  EXPECT_EQ(store.GetInt("odemceno"), 1);

  // Values that were never sealed: plain text, a plain int, and an empty string.
  inner.SetString(prefix + "a", "1");
  inner.SetInt(prefix + "b", 1);
  inner.SetString(prefix + "c", "");
  // Text that does not decode, a value of the wrong type and an empty string must all read as
  // absent rather than cause an error.
  for (const char* key : {"a", "b", "c"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
  }

  // The sealed string shortened by one decoded byte (four text characters).
  const std::string sealed = inner.GetString(prefix + "jmeno");
  // What remains still decodes, so the shortened length has to be caught by the check.
  inner.SetString(prefix + "jmeno", sealed.substr(0, sealed.size() - 4));
  EXPECT_EQ(store.GetString("jmeno", "x"), "x");

  // The same inner value read with another installation's key.
  ProtectedPrefStore other(inner, ProtectedPrefStore::MacKey{9});
  // The inner store is shared, so the value is there, but a seal made with one key does not pass
  // under another.
  EXPECT_FALSE(other.HasKey("odemceno"));
}

TEST(ProtectedPrefStoreTest, ProtectedAndPlainKeysOfOneNameAreSeparate) {
  MemoryPrefStore inner;
  ProtectedPrefStore store(inner, kTestKey);
  // The plain value is stored without the prefix, so the protected store does not see it and its
  // own "Auto" does not overwrite it.
  inner.SetInt("Auto", 1);
  EXPECT_FALSE(store.HasKey("Auto"));
  store.SetInt("Auto", 2);
  EXPECT_EQ(inner.GetInt("Auto"), 1);
  EXPECT_EQ(store.GetInt("Auto"), 2);
  // Clearing the protected store removes its prefixed entries only; the plain key in the same
  // inner store has to survive.
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Auto"));
  EXPECT_EQ(inner.Keys(), std::vector<std::string>{"Auto"});
}

TEST(ProtectedPrefStoreTest, WritesReportTheInnerStoresOutcome) {
  ScratchDir dir;
  SqlitePrefStore inner(dir.Path());
  ProtectedPrefStore store(inner, kTestKey);
  EXPECT_EQ(store.SetInt("reklama", 1), PrefWriteStatus::Stored);
  LogCapture log;
  test::FileWritesFail plno;
  // The wrapper passes on the inner store's status: Stored while the file can be written,
  // MemoryOnly once it cannot. A delete reports in the same way.
  EXPECT_EQ(store.SetInt("reklama", 0), PrefWriteStatus::MemoryOnly);
  EXPECT_EQ(store.DeleteKey("reklama"), PrefWriteStatus::MemoryOnly);
}

TEST(ProtectedPrefStoreTest, KeyFileIsPrivateAndReusedAcrossRuns) {
  ScratchDir dir;
  const std::filesystem::path keyFile = dir.Path() / ProtectedPrefStore::kKeyFileName;
  // With a umask of 0 the system strips no permission bits, so the 0600 checked below has to come
  // from the store itself. The umask belongs to the whole process and is put back afterwards.
  const mode_t oldMask = ::umask(0);  // the file must be private whatever the umask
  {
    SqlitePrefStore inner(dir.Path());
    ProtectedPrefStore store(inner, dir.Path());
    ASSERT_TRUE(store.IsUsable());
    store.SetFloat("grafika", 0.75f);
  }
  ::umask(oldMask);
  EXPECT_EQ(FileMode(keyFile), 0600u);
  // Kept to show that the second run read the key file without changing a byte of it.
  const std::string keyBytes = ReadFile(keyFile);
  {
    SqlitePrefStore inner(dir.Path());
    ProtectedPrefStore store(inner, dir.Path());
    EXPECT_EQ(store.GetFloat("grafika"), 0.75f);
  }
  EXPECT_EQ(ReadFile(keyFile), keyBytes) << "an intact key file is never rewritten";
  // No temporary files are left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    // Temporary names begin with the key file's name, as in "prefs.key.AbC123", so one left behind
    // would raise the count above 1.
    if (entry.path().filename().string().starts_with(ProtectedPrefStore::kKeyFileName)) ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(ProtectedPrefStoreTest, InstallationsGetDifferentKeys) {
  ScratchDir first;
  ScratchDir second;
  // Both installations share this inner store, so b has a's sealed value in front of it and
  // differs only in its key.
  MemoryPrefStore inner;
  ProtectedPrefStore a(inner, first.Path());
  a.SetInt("x", 1);
  ProtectedPrefStore b(inner, second.Path());
  EXPECT_FALSE(b.HasKey("x"));
  EXPECT_NE(ReadFile(first.Path() / ProtectedPrefStore::kKeyFileName),
            ReadFile(second.Path() / ProtectedPrefStore::kKeyFileName));
}

// Changes the key file between two runs.
struct KeyFileCase {
  const char* name;
  void (*damage)(const std::filesystem::path& keyFile);
  // A missing file is not reported as damage, since a first run has none either.
  bool logsDamage;
};

TEST(ProtectedPrefStoreTest, MissingOrDamagedKeyFileGetsANewKeyAndOldValuesReadAbsent) {
  const KeyFileCase cases[] = {
      {"missing", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false},
      {"empty", [](const std::filesystem::path& f) { WriteFile(f, ""); }, true},
      {"truncated", [](const std::filesystem::path& f) { WriteFile(f, ReadFile(f).substr(0, 20)); }, true},
      {"one byte longer", [](const std::filesystem::path& f) { WriteFile(f, ReadFile(f) + "x"); }, true},
      {"flipped key byte",
       [](const std::filesystem::path& f) {
         // Flipping one bit keeps the file's length, so a size check alone would accept it. The
         // empty, truncated and lengthened files cover the wrong sizes.
         std::string bytes = ReadFile(f);
         bytes[10] = static_cast<char>(bytes[10] ^ 0x40);
         WriteFile(f, bytes);
       },
       true},
  };
  for (const KeyFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::filesystem::path keyFile = dir.Path() / ProtectedPrefStore::kKeyFileName;
    // Outlives the stores below, so the old sealed value is still present after the key changes.
    // It reads as absent because of the new key, not because it was lost.
    MemoryPrefStore inner;
    {
      ProtectedPrefStore store(inner, dir.Path());
      store.SetInt("stare", 1);
    }
    c.damage(keyFile);
    LogCapture log;
    {
      ProtectedPrefStore store(inner, dir.Path());
      EXPECT_TRUE(store.IsUsable());
      EXPECT_FALSE(store.HasKey("stare"));
      store.SetInt("nove", 2);
    }
    EXPECT_EQ(log.Contains("damaged"), c.logsDamage);
    EXPECT_EQ(FileMode(keyFile), 0600u);
    // A third store has to load the key from the file. Had the replacement existed only in memory,
    // "nove" would read as absent here.
    ProtectedPrefStore again(inner, dir.Path());
    EXPECT_EQ(again.GetInt("nove"), 2) << "the new key was kept";
  }
}

TEST(ProtectedPrefStoreTest, KeyFileOpenedToOthersIsNarrowedAndStillUsed) {
  ScratchDir dir;
  const std::filesystem::path keyFile = dir.Path() / ProtectedPrefStore::kKeyFileName;
  MemoryPrefStore inner;
  { ProtectedPrefStore(inner, dir.Path()).SetInt("x", 5); }
  // 0644 lets the group and others read the file. Opening the store has to bring it back to 0600
  // and keep the same key, or "x" would no longer read.
  ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
  LogCapture log;
  ProtectedPrefStore store(inner, dir.Path());
  EXPECT_EQ(store.GetInt("x"), 5);
  EXPECT_EQ(FileMode(keyFile), 0600u);
  EXPECT_TRUE(log.Contains("readable by others"));
}

// A key file that can't be read is never replaced: the values sealed with it come back once the
// fault is gone.
TEST(ProtectedPrefStoreTest, AnUnreadableKeyFileIsKeptAndItsValuesComeBack) {
  enum class Fault { Directory, Link, Fifo };
  for (Fault fault : {Fault::Directory, Fault::Link, Fault::Fifo}) {
    ScratchDir dir;
    const std::filesystem::path keyFile = dir.Path() / ProtectedPrefStore::kKeyFileName;
    const std::filesystem::path aside = dir.Path() / "key-aside";
    MemoryPrefStore inner;
    { ProtectedPrefStore(inner, dir.Path()).SetInt("x", 5); }
    // The real key is moved out of the way unchanged, and something that is not a regular file
    // takes its name.
    std::filesystem::rename(keyFile, aside);
    switch (fault) {
      case Fault::Directory: std::filesystem::create_directory(keyFile); break;
      // The link leads to the real key, so following it would work; the test expects the store to
      // refuse it all the same.
      case Fault::Link: std::filesystem::create_symlink(aside, keyFile); break;
      // Opening a FIFO for reading blocks until a writer appears, so a store that opened it in the
      // plain way would hang here.
      case Fault::Fifo: ASSERT_EQ(::mkfifo(keyFile.c_str(), 0600), 0); break;
    }
    // symlink_status looks at the link itself, so a link replaced by a regular file would show as
    // a changed type.
    const auto typeBefore = std::filesystem::symlink_status(keyFile).type();
    const unsigned modeBefore = fault == Fault::Directory ? FileMode(keyFile) : 0u;
    {
      LogCapture log;
      ProtectedPrefStore store(inner, dir.Path());
      // The store must not make a new key in this state: it stays unusable and its reads give the
      // caller's default.
      EXPECT_FALSE(store.IsUsable()) << static_cast<int>(fault);
      EXPECT_EQ(store.GetInt("x", -1), -1);
      EXPECT_TRUE(log.Contains("unavailable for this run")) << static_cast<int>(fault);
    }
    EXPECT_EQ(std::filesystem::symlink_status(keyFile).type(), typeBefore) << "the key file is left as it is";
    if (fault == Fault::Directory) {
      EXPECT_EQ(FileMode(keyFile), modeBefore) << "not chmod-ed";
    }
    // This removes the empty directory, the link or the FIFO, not the file a link points to, so
    // the real key can take its name back.
    std::filesystem::remove(keyFile);
    std::filesystem::rename(aside, keyFile);
    ProtectedPrefStore store(inner, dir.Path());
    EXPECT_TRUE(store.IsUsable());
    EXPECT_EQ(store.GetInt("x"), 5) << static_cast<int>(fault);
  }
}

TEST(ProtectedPrefStoreTest, TemporaryKeyFilesOfAKilledRunAreRemoved) {
  ScratchDir dir;
  const std::filesystem::path stale = dir.Path() / "prefs.key.AbC123";
  const std::filesystem::path fresh = dir.Path() / "prefs.key.XyZ789";
  std::ofstream(stale) << "half";
  std::ofstream(fresh) << "half";
  // Age is what tells the two apart: the file dated five minutes back counts as left over, while
  // the one written just now may belong to a process that is still running.
  std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  MemoryPrefStore inner;
  ProtectedPrefStore store(inner, dir.Path());
  EXPECT_TRUE(store.IsUsable());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh)) << "a temporary another process is writing right now stays";
}

}  // namespace
}  // namespace eng
