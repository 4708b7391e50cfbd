#pragma once
// The default preference store: one SQLite file in the user's data directory.
//
// Every Set/Delete is its own committed transaction (write-ahead log, fsync on commit), so a
// crash or kill right after a call returns loses nothing. The whole table is read once when
// the store opens and kept in memory; reads never touch the file. Keys and values reach SQLite
// only as bound parameters of prepared statements.
//
// Each value carries a checksum, and opening runs SQLite's structural check. A file that opens
// but is damaged (a failed check, a value that no longer matches its checksum) is never
// written to again: it is kept aside as prefs.db.damaged-<UTC time>, a new file starts from
// every value that could still be read, and DamageNotice() says what happened (once, for the
// player). Files without checksums (older versions) read as they are.
//
// When the file cannot be opened or read at all (not a database, unreadable, directory
// missing and not creatable) the store logs an error, leaves the file untouched and keeps
// values in memory for the rest of the run, so the game goes on. A write that fails later
// (disk full, file gone read-only) is logged and kept in memory likewise. A start that meets
// the file locked by another process starting at the same moment waits up to 5 s. Either way such a
// write or deletion returns MemoryOnly, so a caller can tell the player it was not saved.
//
// One store per file per process: the in-memory copy does not see writes made to the file by
// another store object.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace eng {

class SqlitePrefStore final : public PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens (or creates) `directory`/prefs.db; creates the directory when missing.
  explicit SqlitePrefStore(const std::filesystem::path& directory);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  std::optional<PrefValue> Read(std::string_view key) const override;
  PrefWriteStatus Write(std::string_view key, PrefValue value) override;
  bool HasKey(std::string_view key) const override;
  PrefWriteStatus DeleteKey(std::string_view key) override;
  PrefWriteStatus DeleteAll() override;
  std::vector<std::string> Keys() const override;
  // Folds the write-ahead log into the main file (writes are already durable without it).
  void Save() override;

  // False when the file could not be opened and values live in memory only.
  bool IsPersistent() const;
  // What was found and done when the file was damaged; empty when it was sound.
  const std::string& DamageNotice() const;
  const std::filesystem::path& FilePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
