#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace eng {
namespace {

// Floats are kept as their 32-bit pattern in an INTEGER column: SQLite's REAL would turn a
// NaN into NULL, and the bit pattern makes the round trip exact by construction.
std::int64_t FloatBits(float value) { return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value)); }

// The checksum kept beside each value (64-bit FNV-1a over the key, the type and the value as
// stored): SQLite keeps none of its own, so without it a flipped byte in a value would read
// back as a different value with no sign of damage. Detects damage; it is no seal.
std::int64_t Checksum(std::string_view key, int type, const PrefValue& value) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  };
  const std::uint64_t keySize = key.size();
  mix(&keySize, sizeof keySize);
  mix(key.data(), key.size());
  mix(&type, sizeof type);
  if (const int* i = std::get_if<int>(&value)) {
    const std::int64_t v = *i;
    mix(&v, sizeof v);
  } else if (const float* f = std::get_if<float>(&value)) {
    const std::int64_t v = FloatBits(*f);
    mix(&v, sizeof v);
  } else {
    const std::string& text = std::get<std::string>(value);
    mix(text.data(), text.size());
  }
  return std::bit_cast<std::int64_t>(h);
}

// The name a damaged file is kept under: prefs.db.damaged-20261225-014500 (UTC).
std::filesystem::path AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path aside = path;
  aside += std::string(".damaged-") + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = path;
    aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
  }
  return aside;
}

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

  enum class Opened { Ok, Busy, Failed };

  // Another process opening the same new file at the same moment can hold the lock that
  // setting up the file needs: that start is retried for a few seconds instead of giving up
  // on the file for the whole run.
  void Open() {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    for (int attempt = 0;; ++attempt) {
      const Opened opened = TryOpen();
      if (opened != Opened::Busy) return;
      if (attempt == kOpenAttempts) return FailOpen("busy");
      Close();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  static constexpr int kOpenAttempts = 100;  // 5 s of 50 ms waits

  static bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

  Opened Step(int rc, const char* what) {
    if (rc == SQLITE_OK) return Opened::Ok;
    if (IsBusy(rc)) return Opened::Busy;
    FailOpen(what);
    return Opened::Failed;
  }

  Opened TryOpen() {
    // Opening never truncates or rewrites an existing file, whatever it holds.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      FailOpen("open");
      return Opened::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    // The first statement reads the header, so a file that is not a database fails here.
    std::string journal;
    auto readMode = [](void* out, int, char** values, char**) {
      if (values[0] != nullptr) *static_cast<std::string*>(out) = values[0];
      return 0;
    };
    if (Opened o = Step(sqlite3_exec(db, "PRAGMA journal_mode=WAL", readMode, &journal, nullptr), "journal mode");
        o != Opened::Ok) {
      return o;
    }
    if (journal != "wal") {
      Log::Warning("PrefStore: " + path.string() + " | write-ahead log unavailable, journal mode " + journal);
    }
    if (Opened o = Step(ExecRc("PRAGMA synchronous=FULL"), "schema"); o != Opened::Ok) return o;
    if (Opened o = Step(ExecRc("CREATE TABLE IF NOT EXISTS prefs(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                               "value NOT NULL, sum INTEGER) WITHOUT ROWID"),
                        "schema");
        o != Opened::Ok) {
      return o;
    }
    // Files written before values carried a checksum get the column; their rows read as they
    // are (no checksum to hold them against) and gain one when next written.
    if (!HasSumColumn()) {
      if (Opened o = Step(ExecRc("ALTER TABLE prefs ADD COLUMN sum INTEGER"), "schema"); o != Opened::Ok) return o;
    }
    if (!Prepare("INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = excluded.sum",
                 &upsert) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", &remove) || !Prepare("DELETE FROM prefs", &removeAll)) {
      FailOpen("prepare");
      return Opened::Failed;
    }
    return Load();
  }

  int ExecRc(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  bool HasSumColumn() {
    sqlite3_stmt* info = nullptr;
    bool has = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info('prefs') WHERE name = 'sum'", -1, &info, nullptr) ==
        SQLITE_OK) {
      has = sqlite3_step(info) == SQLITE_ROW;
    }
    sqlite3_finalize(info);
    return has;
  }

  // The first problem SQLite's own structural check finds, or "" when the file is sound.
  std::string QuickCheck() {
    sqlite3_stmt* check = nullptr;
    std::string problem;
    const int prepared = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (prepared != SQLITE_OK) {
      problem = Error();
    } else if (int rc = sqlite3_step(check); rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      if (text == nullptr || std::string_view(text) != "ok") problem = text != nullptr ? text : "check failed";
    } else {
      problem = Error();
    }
    sqlite3_finalize(check);
    return problem;
  }

  Opened Load() {
    std::string damage = QuickCheck();
    sqlite3_stmt* select = nullptr;
    if (int rc = sqlite3_prepare_v2(db, "SELECT key, type, value, sum FROM prefs", -1, &select, nullptr);
        rc != SQLITE_OK) {
      if (IsBusy(rc)) return Opened::Busy;
      if (damage.empty()) {
        FailOpen("read");
        return Opened::Failed;
      }
    }
    int rc = SQLITE_ROW;
    int bad = 0;
    while (select != nullptr && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* keyData = static_cast<const char*>(sqlite3_column_blob(select, 0));
      std::string key(keyData != nullptr ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      std::optional<PrefValue> value = DecodeRow(select);
      const bool summed = sqlite3_column_type(select, 3) == SQLITE_INTEGER;
      if (value && summed &&
          sqlite3_column_int64(select, 3) != Checksum(key, static_cast<int>(TypeOf(*value)), *value)) {
        // A value that no longer matches its checksum was damaged on the disk.
        ++bad;
        if (damage.empty()) damage = "a value does not match its checksum (" + key + ")";
      } else if (value) {
        cache.Write(key, std::move(*value));
      } else {
        // A row edited into a shape this code never writes: leave it out, the next write of
        // the key replaces it.
        Log::Warning("PrefStore: skipping malformed entry | " + key);
      }
    }
    sqlite3_finalize(select);
    if (IsBusy(rc)) {
      cache.DeleteAll();
      return Opened::Busy;
    }
    if (rc != SQLITE_DONE && damage.empty()) damage = Error();
    if (!damage.empty()) return KeepAside(damage, bad);
    return Opened::Ok;
  }

  // The file is damaged but SQLite could still open it: it is kept aside under a dated name,
  // never written to again, and a new file starts from every value that could still be read.
  Opened KeepAside(const std::string& damage, int bad) {
    Close();
    const std::filesystem::path aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      FailOpen("damaged (" + damage + ") and cannot be moved aside: " + ec.message());
      return Opened::Failed;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = path;
      side += suffix;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, ec);
    }
    MemoryPrefStore salvaged;
    for (const std::string& key : cache.Keys()) salvaged.Write(key, *cache.Read(key));
    cache.DeleteAll();
    damageNotice = "the stored settings were damaged (" + damage + "); the file was kept as " +
                   aside.filename().string() + " and " + std::to_string(salvaged.Keys().size()) +
                   " values that could be read were kept" + (bad > 0 ? ", " + std::to_string(bad) + " were lost" : "");
    Log::Error("PrefStore: " + path.string() + " | " + damageNotice);
    const Opened fresh = TryOpen();
    if (fresh != Opened::Ok) return fresh;
    for (const std::string& key : salvaged.Keys()) {
      PrefValue v = *salvaged.Read(key);
      Store(key, v);
      cache.Write(key, std::move(v));
    }
    return Opened::Ok;
  }

  std::string damageNotice;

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
        return PrefValue(std::in_place_index<2>, std::string(data != nullptr ? data : "",
                                                             static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
      }
      default: return std::nullopt;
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
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 4, Checksum(key, static_cast<int>(TypeOf(value)), value));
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

const std::string& SqlitePrefStore::DamageNotice() const { return impl_->damageNotice; }

const std::filesystem::path& SqlitePrefStore::FilePath() const { return impl_->path; }

}  // namespace eng
