// A store file that SQLite can still open but that is damaged is never trusted or written to:
// it is kept aside and a new file starts from what can still be read. Also: older files
// without checksums, several processes starting at once, and the log folded at scene loads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace eng {
namespace {

using test::RawDb;
using test::ScratchDir;

// Ten of these, each padded with 3000 copies of its own letter ('a' for 0 up to 'j' for 9), spread
// the store over several pages, and no two slots can be mistaken for each other.
std::string Slot(int i) {
  return "[NAZEV_SAVU]slot " + std::to_string(i) + "[|NAZEV_SAVU]\n" + std::string(3000, 'a' + i);
}

void FillStore(const std::filesystem::path& dir) {
  // The store is closed when this function returns, so callers can read and rewrite the file's
  // bytes with no connection open on it.
  SqlitePrefStore store(dir);
  store.SetInt("grafika", 3);
  for (int i = 0; i < 10; ++i) store.SetString("Save_" + std::to_string(i), Slot(i));
  store.SetString("marker", "MARKER-0123456789");
}

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // rfind with position 0 matches only at the start of the name, which makes it a prefix test.
    // The -wal and -shm companions are skipped so that one kept database counts once.
    if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0 &&
        e.path().filename().string().find("-wal") == std::string::npos &&
        e.path().filename().string().find("-shm") == std::string::npos) {
      out.push_back(e.path());
    }
  }
  return out;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedStore, ADamagedPageIsKeptAsideAndWhatCanBeReadCarriesOn) {
  ScratchDir dir;
  FillStore(dir.Path());
  const std::filesystem::path file = dir.Path() / SqlitePrefStore::kFileName;
  // The overwrite below reaches offset 3 * 4096 + 199 = 12487, so the file has to be longer than
  // that for the indexing to stay inside the string.
  ASSERT_GT(std::filesystem::file_size(file), 20000u);
  // A page in the middle of the file overwritten (a bad sector, a torn copy): SQLite opens the
  // file, its structural check does not pass.
  {
    std::string bytes = ReadBytes(file);
    for (size_t i = 3 * 4096 + 8; i < 3 * 4096 + 200; ++i) bytes[i] = static_cast<char>(0xFF);
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string damaged = ReadBytes(file);
  {
    // Capturing starts before the store is built because the damage is found and logged in the
    // constructor.
    LogCapture log;
    SqlitePrefStore store(dir.Path());
    std::string lines;
    for (const auto& l : log.Lines()) lines += l.text + "\n";
    EXPECT_TRUE(store.IsPersistent()) << lines;
    EXPECT_NE(store.DamageNotice().find("kept as prefs.db.damaged-"), std::string::npos) << store.DamageNotice();
    EXPECT_EQ(log.ErrorCount(), 1) << "said once";
    // This write has to land in the new file: the kept copy is compared byte for byte below, and
    // the value is read back through a second store.
    store.SetInt("after", 1);
  }
  std::vector<std::filesystem::path> aside = AsideFiles(dir.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), damaged) << "the damaged file is kept as it was, never written to";
  LogCapture log;
  SqlitePrefStore again(dir.Path());
  EXPECT_TRUE(again.DamageNotice().empty()) << "the new file is sound";
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(again.GetInt("after"), 1);
}

TEST(DamagedStore, AFlippedByteInAValueLosesThatValueOnly) {
  ScratchDir dir;
  FillStore(dir.Path());
  const std::filesystem::path file = dir.Path() / SqlitePrefStore::kFileName;
  std::string bytes = ReadBytes(file);
  // Values lie in the file as plain bytes, so the marker can be found by searching. Offset 10 in
  // it is the digit '3', and replacing it keeps the length, so SQLite's structure stays valid and
  // only the checksum can tell.
  const size_t at = bytes.find("MARKER-0123456789");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 10] = 'X';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  SqlitePrefStore store(dir.Path());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_FALSE(store.HasKey("marker")) << "a damaged value never reads as another value";
  EXPECT_NE(store.DamageNotice().find("checksum"), std::string::npos) << store.DamageNotice();
  EXPECT_NE(store.DamageNotice().find("1 were lost"), std::string::npos) << store.DamageNotice();
  EXPECT_EQ(store.GetInt("grafika"), 3);
  // The neighbours are compared in full, since they were carried over from the damaged file into
  // the new one.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(store.GetString("Save_" + std::to_string(i)), Slot(i)) << i;
  EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);

  // The player is told once a run: the world's preferences hand the notice out one time.
  test::TestWorld tw;
  tw.ExpectErrorLog("the stored settings were damaged");
  Preferences& prefs = tw.world.Service<Preferences>();
  // The value stays intact and only its checksum is made wrong, so the next opening finds damage
  // in the new file. Keys are stored as blobs and SQLite never treats text as equal to a blob, so
  // without the CAST no row would match.
  RawDb(dir.Path() / SqlitePrefStore::kFileName).Exec("UPDATE prefs SET sum = 1 WHERE key = CAST('grafika' AS BLOB)");
  prefs.UseDirectory(dir.Path());
  EXPECT_NE(prefs.TakeDamageNotice().find("grafika"), std::string::npos);
  EXPECT_TRUE(prefs.TakeDamageNotice().empty());
}

TEST(DamagedStore, AFileFromBeforeChecksumsReadsAsItIs) {
  ScratchDir dir;
  std::ofstream(dir.Path() / SqlitePrefStore::kFileName);  // an empty file is an empty database
  {
    RawDb raw(dir.Path() / SqlitePrefStore::kFileName);
    // This layout has no sum column. The row below has type 0 and value 2, and is expected back
    // from GetInt as 2.
    raw.Exec("CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID");
    raw.Exec("INSERT INTO prefs VALUES(CAST('grafika' AS BLOB), 0, 2)");
  }
  LogCapture log;
  {
    SqlitePrefStore store(dir.Path());
    EXPECT_EQ(store.GetInt("grafika"), 2);
    EXPECT_TRUE(store.DamageNotice().empty());
    // Writing to a file that began without checksums must leave it readable: the reopened store
    // has to return 4, log no error and set nothing aside.
    store.SetInt("grafika", 4);
  }
  SqlitePrefStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("grafika"), 4);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

TEST(DamagedStore, InstancesStartedAtOnceOnANewDirectoryAllUseTheFile) {
  // A startup race shows only in some runs, so it is tried ten times, each on a fresh directory.
  for (int round = 0; round < 10; ++round) {
    ScratchDir dir;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 4; ++c) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // Each child drops its copy of the write end. If the parent died, read would then return 0
        // and the child would leave with code 3 instead of waiting forever.
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(3);
        SqlitePrefStore store(dir.Path());
        const bool stored = store.SetInt("child" + std::to_string(c), c) == PrefWriteStatus::Stored;
        // _exit skips destructors. A normal return would run the child's copy of ScratchDir and
        // delete the directory its siblings are still using.
        _exit(store.IsPersistent() && stored ? 0 : 1);
      }
      children.push_back(pid);
    }
    close(go[0]);
    const char bytes[4] = {1, 1, 1, 1};
    // Each child reads exactly one byte, so four bytes release four children.
    ASSERT_EQ(write(go[1], bytes, 4), 4);  // all four start at the same moment
    close(go[1]);
    for (pid_t pid : children) {
      int status = 0;
      // All children are reaped before the parent opens the store. One killed by a signal fails
      // the WIFEXITED test as well.
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": a start fell back to memory";
    }
    SqlitePrefStore store(dir.Path());
    // The default is -1 because child 0 stores 0, which a missing key would also return under the
    // ordinary default.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(store.GetInt("child" + std::to_string(c), -1), c);
  }
}

TEST(DamagedStore, SceneLoadsFoldTheLogIntoTheFile) {
  ScratchDir dir;
  test::TestWorld tw;
  tw.world.Scenes().Register("Empty", [](World&) {});
  Preferences& prefs = tw.world.Service<Preferences>();
  prefs.UseDirectory(dir.Path());
  prefs.Store().SetString("Save_1", Slot(1));
  tw.world.Scenes().LoadScene("Empty");
  tw.Step();
  // The main file alone, without its write-ahead log, already holds the value.
  ScratchDir copy;
  // The store in prefs is still open here, so the value cannot have reached the main file through
  // SQLite's checkpoint on closing.
  std::filesystem::copy_file(dir.Path() / SqlitePrefStore::kFileName, copy.Path() / SqlitePrefStore::kFileName);
  SqlitePrefStore alone(copy.Path());
  EXPECT_EQ(alone.GetString("Save_1"), Slot(1));
}

}  // namespace
}  // namespace eng
