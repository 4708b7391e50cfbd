// The file backend: durability of each write, its file format choices, and surviving a file
// it cannot use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <functional>
#include <iterator>

#include "FileWritesFail.h"
#include "PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace eng {
namespace {

using test::RawDb;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

// The parent seeds the file, a forked child overwrites, deletes and adds keys and then kills
// itself, and the parent opens the file again to see what survived. SIGKILL cannot be caught, so
// no destructor or exit handler gets to run in the child.
TEST(SqlitePrefStoreTest, ValuesSetByAChildKilledRightAfterTheCallAreThere) {
  ScratchDir dir;
  {
    // The scope ends this store before the fork, because an SQLite connection must not be carried
    // into a child process.
    SqlitePrefStore store(dir.Path());
    store.SetInt("smazat", 1);
    store.SetString("prepsat", "stare");
  }
  const std::string layout = "Podlaha;0;0;0\nAuto;1;2;3\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each call must be on disk when it returns: the process dies with no chance to flush,
    // checkpoint or close anything.
    SqlitePrefStore store(dir.Path());
    store.SetString("prepsat", "nove");
    store.DeleteKey("smazat");
    store.SetFloat("meritko", 0.1f);
    store.SetString("Save_1", layout);
    // The last write is the one a delayed flush would lose, as the kill follows at once.
    store.SetInt("posledni", 42);
    ::raise(SIGKILL);
    ::_exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Tells the planned kill from a crash inside the store, which would end the child with another
  // signal.
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  SqlitePrefStore reopened(dir.Path());
  ASSERT_TRUE(reopened.IsPersistent());
  EXPECT_EQ(reopened.GetString("prepsat"), "nove");
  EXPECT_FALSE(reopened.HasKey("smazat"));
  // An exact comparison: 0.1 has no exact binary form, so a detour through rounded text could
  // change it.
  EXPECT_EQ(reopened.GetFloat("meritko"), 0.1f);
  EXPECT_EQ(reopened.GetString("Save_1"), layout);
  EXPECT_EQ(reopened.GetInt("posledni"), 42);
}

TEST(SqlitePrefStoreTest, FileUsesWriteAheadLogAndStoresTypesExactly) {
  ScratchDir dir;
  {
    SqlitePrefStore store(dir.Path());
    EXPECT_EQ(store.FilePath(), dir.Path() / "prefs.db");
    // A quiet NaN with the payload 0x1234, so the test can tell whether the exact bits are kept
    // and not just some NaN.
    store.SetFloat("nan", std::bit_cast<float>(0x7FC01234u));
    store.SetInt("i", 5);
  }
  // Opened after the store is gone; the write-ahead mode is recorded in the file itself, so
  // another connection sees it.
  RawDb raw(dir.Path() / "prefs.db");
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  // A NaN must not reach SQLite as a REAL (it would come back NULL).
  EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = CAST('nan' AS BLOB)"), "integer");
  // The float is kept as the integer value of its 32 bits, here 2143294004. The key is cast
  // because SQLite never treats a TEXT and a BLOB as equal.
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = CAST('nan' AS BLOB)"), std::to_string(0x7FC01234u));
}

TEST(SqlitePrefStoreTest, RowsEditedIntoAShapeItNeverWritesAreSkipped) {
  ScratchDir dir;
  {
    SqlitePrefStore store(dir.Path());
    store.SetInt("velky", 1);
    store.SetInt("typ", 1);
    store.SetFloat("text", 1.0f);
    store.SetInt("dobry", 7);
  }
  {
    RawDb raw(dir.Path() / "prefs.db");
    // Fits SQLite's 64-bit integer but not a 32-bit int, whose largest value is 2147483647.
    raw.Exec("UPDATE prefs SET value = 9999999999 WHERE key = CAST('velky' AS BLOB)");
    raw.Exec("UPDATE prefs SET type = 17 WHERE key = CAST('typ' AS BLOB)");
    raw.Exec("UPDATE prefs SET value = 'abc' WHERE key = CAST('text' AS BLOB)");
  }
  // Capturing starts before the store is opened, so messages logged during the opening are counted
  // too.
  LogCapture log;
  SqlitePrefStore store(dir.Path());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.HasKey("velky"));
  EXPECT_FALSE(store.HasKey("typ"));
  EXPECT_FALSE(store.HasKey("text"));
  EXPECT_EQ(store.GetInt("dobry"), 7);
  EXPECT_EQ(log.Count("malformed"), 3);
  // The next write of a skipped key replaces the bad row.
  store.SetInt("velky", 2);
  // The first store is still open here, so the write must be visible to a second connection
  // without a close.
  SqlitePrefStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("velky"), 2);
}

// A data directory the store cannot use, and the file in it that must be left as it was.
struct BadSetup {
  std::filesystem::path dataDir;
  std::filesystem::path untouched;  // empty when there is no file to keep
};

struct BadFileCase {
  const char* name;
  std::function<BadSetup(const std::filesystem::path& scratch)> prepare;
};

TEST(SqlitePrefStoreTest, UnusableFileIsLoggedLeftAloneAndTheStoreRunsInMemory) {
  const BadFileCase cases[] = {
      {"not a database",
       [](const std::filesystem::path& d) {
         std::string junk(8192, '\0');
         // The first byte is 7 while an SQLite file starts with 'S', so this cannot pass for a
         // database header.
         for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 131 + 7);
         WriteFile(d / "prefs.db", junk);
         return BadSetup{d, d / "prefs.db"};
       }},
      {"truncated database",
       [](const std::filesystem::path& d) {
         {
           SqlitePrefStore store(d);
           for (int i = 0; i < 2000; ++i) store.SetString("klic" + std::to_string(i), std::string(200, 'x'));
         }
         const std::string full = ReadFile(d / "prefs.db");
         EXPECT_GT(full.size(), 100'000u);
         // The header survives the cut, so the file still looks like a database but lacks half its
         // content.
         WriteFile(d / "prefs.db", full.substr(0, full.size() / 2));
         return BadSetup{d, d / "prefs.db"};
       }},
      {"directory in place of the file",
       [](const std::filesystem::path& d) {
         std::filesystem::create_directory(d / "prefs.db");
         return BadSetup{d, {}};
       }},
      {"data directory below a plain file",
       [](const std::filesystem::path& d) {
         WriteFile(d / "soubor", "x");
         return BadSetup{d / "soubor" / "data", {}};
       }},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const BadSetup setup = c.prepare(dir.Path());
    const std::string before = setup.untouched.empty() ? std::string() : ReadFile(setup.untouched);

    LogCapture log;
    SqlitePrefStore store(setup.dataDir);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("in memory"));
    // The truncated file once held this key; nothing from it may show up in the memory store.
    EXPECT_FALSE(store.HasKey("klic1"));
    store.SetInt("Auto", 3);
    store.SetString("Save_1", "a\nb");
    EXPECT_EQ(store.GetInt("Auto"), 3);
    EXPECT_EQ(store.GetString("Save_1"), "a\nb");
    store.Save();
    EXPECT_EQ(log.ErrorCount(), 1) << "writes in memory are not errors";
    if (!setup.untouched.empty()) {
      EXPECT_EQ(ReadFile(setup.untouched), before);
    }
  }
}

TEST(SqlitePrefStoreTest, EveryWriteSaysWhetherItReachedTheFile) {
  ScratchDir dir;
  {
    SqlitePrefStore store(dir.Path());
    EXPECT_EQ(store.SetString("Save_1", "stary"), PrefWriteStatus::Stored);
    EXPECT_EQ(store.SetInt("Auto", 1), PrefWriteStatus::Stored);
    // Removing a key that was never there counts as success, since the file already agrees.
    EXPECT_EQ(store.DeleteKey("nikdy"), PrefWriteStatus::Stored);
    LogCapture log;
    {
      // Writes fail only while this object lives; the store stays open throughout.
      test::FileWritesFail plno;
      EXPECT_EQ(store.SetString("Save_1", "novy"), PrefWriteStatus::MemoryOnly);
      EXPECT_EQ(store.SetFloat("hlasitost", 0.5f), PrefWriteStatus::MemoryOnly);
      EXPECT_EQ(store.DeleteKey("Auto"), PrefWriteStatus::MemoryOnly);
      EXPECT_EQ(store.DeleteAll(), PrefWriteStatus::MemoryOnly);
    }
    EXPECT_EQ(log.ErrorCount(), 4);
    EXPECT_TRUE(log.Contains("kept in memory only"));
    EXPECT_FALSE(store.HasKey("Save_1")) << "the run goes on with what was asked";
    EXPECT_EQ(store.SetString("Save_2", "pozdeji"), PrefWriteStatus::Stored) << "the file works again";
  }
  SqlitePrefStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetString("Save_1"), "stary") << "the failed writes never reached the file";
  // The failed DeleteAll emptied memory only, and the later write of Save_2 did not carry the
  // earlier changes along, so the old rows are still in the file.
  EXPECT_EQ(reopened.GetInt("Auto"), 1);
  EXPECT_EQ(reopened.GetString("Save_2"), "pozdeji");

  // A store that could not open its file keeps everything in memory and says so.
  ScratchDir bad;
  WriteFile(bad.Path() / "soubor", "x");
  LogCapture log;
  SqlitePrefStore memory(bad.Path() / "soubor" / "data");
  EXPECT_EQ(memory.SetInt("Auto", 3), PrefWriteStatus::MemoryOnly);
  EXPECT_EQ(memory.GetInt("Auto"), 3);
}

}  // namespace
}  // namespace eng
