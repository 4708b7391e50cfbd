#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace eng {
namespace {

// Floats are kept as their 32-bit pattern in an INTEGER column: SQLite's REAL would turn a
// NaN into NULL, and the bit pattern makes the round trip exact by construction.
std::int64_t FloatBits(float value) { return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value)); }

}  // namespace

struct SqlitePrefStore::Impl {
  std::filesystem::path path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  MemoryPrefStore cache;

  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    upsert = remove = removeAll = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
  }

  std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

  // Gives up on the file after a failure while opening: the store carries on in memory.
  void FailOpen(const std::string& what) {
    Log::Error("PrefStore: cannot use " + path.string() + " | " + what + " | " + Error() +
               "; preferences are kept in memory for this run");
    Close();
    cache.DeleteAll();
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  }

  void Open() {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Opening never truncates or rewrites an existing file, whatever it holds.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      return FailOpen("open");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // The first statement reads the header, so a file that is not a database fails here.
    std::string journal;
    auto readMode = [](void* out, int, char** values, char**) {
      if (values[0] != nullptr) *static_cast<std::string*>(out) = values[0];
      return 0;
    };
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", readMode, &journal, nullptr) != SQLITE_OK) {
      return FailOpen("journal mode");
    }
    if (journal != "wal") {
      Log::Warning("PrefStore: " + path.string() + " | write-ahead log unavailable, journal mode " + journal);
    }
    if (!Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value NOT NULL) WITHOUT ROWID")) {
      return FailOpen("schema");
    }
    if (!Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 &upsert) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", &remove) || !Prepare("DELETE FROM prefs", &removeAll)) {
      return FailOpen("prepare");
    }
    Load();
  }

  void Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
      return FailOpen("read");
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* keyData = static_cast<const char*>(sqlite3_column_blob(select, 0));
      std::string key(keyData != nullptr ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      std::optional<PrefValue> value = DecodeRow(select);
      if (value) {
        cache.Write(key, std::move(*value));
      } else {
        // A row edited into a shape this code never writes: leave it out, the next write of
        // the key replaces it.
        Log::Warning("PrefStore: skipping malformed entry | " + key);
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) FailOpen("read");
  }

  static std::optional<PrefValue> DecodeRow(sqlite3_stmt* row) {
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
      case static_cast<int>(PrefType::Int): {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          return std::nullopt;
        }
        return PrefValue(std::in_place_index<0>, static_cast<int>(v));
      }
      case static_cast<int>(PrefType::Float): {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || v < 0 || v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return PrefValue(std::in_place_index<1>, std::bit_cast<float>(static_cast<std::uint32_t>(v)));
      }
      case static_cast<int>(PrefType::String): {
        if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) return std::nullopt;
        const auto* data = static_cast<const char*>(sqlite3_column_blob(row, 2));
        return PrefValue(std::in_place_index<2>,
                         std::string(data != nullptr ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
      }
      default:
        return std::nullopt;
    }
  }

  static int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // A zero-length blob needs a non-null pointer, or SQLite binds NULL instead.
    return sqlite3_bind_blob64(stmt, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_TRANSIENT);
  }

  // Runs one bound statement as its own transaction and resets it for the next use; false
  // when it did not reach the file.
  bool Run(sqlite3_stmt* stmt, int bindResult, std::string_view what, std::string_view key) {
    const int rc = bindResult == SQLITE_OK ? sqlite3_step(stmt) : bindResult;
    if (rc != SQLITE_DONE) {
      Log::Error("PrefStore: " + std::string(what) + " failed, kept in memory only | " + std::string(key) + " | " +
                 Error());
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  }

  bool Store(std::string_view key, const PrefValue& value) {
    int rc = BindKey(upsert, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(TypeOf(value)));
    if (rc == SQLITE_OK) {
      if (const int* i = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int64(upsert, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int64(upsert, 3, FloatBits(*f));
      } else {
        const std::string& s = std::get<std::string>(value);
        rc = sqlite3_bind_blob64(upsert, 3, s.data(), s.size(), SQLITE_STATIC);
      }
    }
    return Run(upsert, rc, "write", key);
  }
};

SqlitePrefStore::SqlitePrefStore(const std::filesystem::path& directory) : impl_(std::make_unique<Impl>()) {
  impl_->path = directory / kFileName;
  impl_->Open();
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::optional<PrefValue> SqlitePrefStore::Read(std::string_view key) const { return impl_->cache.Read(key); }

bool SqlitePrefStore::HasKey(std::string_view key) const { return impl_->cache.HasKey(key); }

std::vector<std::string> SqlitePrefStore::Keys() const { return impl_->cache.Keys(); }

PrefWriteStatus SqlitePrefStore::Write(std::string_view key, PrefValue value) {
  const bool onDisk = impl_->db != nullptr && impl_->Store(key, value);
  impl_->cache.Write(key, std::move(value));
  return onDisk ? PrefWriteStatus::Stored : PrefWriteStatus::MemoryOnly;
}

PrefWriteStatus SqlitePrefStore::DeleteKey(std::string_view key) {
  const bool onDisk =
      impl_->db != nullptr && impl_->Run(impl_->remove, Impl::BindKey(impl_->remove, key), "delete", key);
  impl_->cache.DeleteKey(key);
  return onDisk ? PrefWriteStatus::Stored : PrefWriteStatus::MemoryOnly;
}

PrefWriteStatus SqlitePrefStore::DeleteAll() {
  const bool onDisk = impl_->db != nullptr && impl_->Run(impl_->removeAll, SQLITE_OK, "delete all", "");
  impl_->cache.DeleteAll();
  return onDisk ? PrefWriteStatus::Stored : PrefWriteStatus::MemoryOnly;
}

void SqlitePrefStore::Save() {
  if (impl_->db == nullptr) return;
  if (sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
    Log::Warning("PrefStore: checkpoint failed | " + impl_->Error());
  }
}

bool SqlitePrefStore::IsPersistent() const { return impl_->db != nullptr; }

const std::filesystem::path& SqlitePrefStore::FilePath() const { return impl_->path; }

}  // namespace eng
