#include "platform/prefs/ProtectedPrefStore.h"

#include <algorithm>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {
namespace {

static_assert(ProtectedPrefStore::kKeySize == crypto_auth_KEYBYTES);

// Sealed value, before base64: format version, type, payload, MAC. The MAC covers the
// length-prefixed key name, the version, the type and the payload, so neither a changed byte
// nor a value moved to another key passes.
constexpr std::uint8_t kSealVersion = 1;
constexpr std::size_t kSealHeader = 2;

// Key file: magic, format version, the key, then a short hash of everything before it so a
// damaged file is told apart from a valid one.
constexpr char kKeyMagic[4] = {'T', 'T', 'P', 'K'};
constexpr std::uint8_t kKeyFileVersion = 1;
constexpr std::size_t kKeyCheckSize = 16;
constexpr std::size_t kKeyBodySize = sizeof(kKeyMagic) + 1 + ProtectedPrefStore::kKeySize;
constexpr std::size_t kKeyFileSize = kKeyBodySize + kKeyCheckSize;

void AppendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

std::uint32_t ReadU32(std::string_view in) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

std::string Payload(const PrefValue& value) {
  std::string out;
  if (const int* i = std::get_if<int>(&value)) {
    AppendU32(out, static_cast<std::uint32_t>(*i));
  } else if (const float* f = std::get_if<float>(&value)) {
    AppendU32(out, std::bit_cast<std::uint32_t>(*f));
  } else {
    out = std::get<std::string>(value);
  }
  return out;
}

std::string MacMessage(std::string_view key, std::string_view header, std::string_view payload) {
  std::string msg;
  msg.reserve(4 + key.size() + header.size() + payload.size());
  AppendU32(msg, static_cast<std::uint32_t>(key.size()));
  msg.append(key);
  msg.append(header);
  msg.append(payload);
  return msg;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string ErrnoText() { return std::system_category().message(errno); }

void KeyFileBody(const ProtectedPrefStore::MacKey& key, unsigned char (&body)[kKeyFileSize]) {
  std::memcpy(body, kKeyMagic, sizeof(kKeyMagic));
  body[sizeof(kKeyMagic)] = kKeyFileVersion;
  std::memcpy(body + sizeof(kKeyMagic) + 1, key.data(), key.size());
  crypto_generichash(body + kKeyBodySize, kKeyCheckSize, body, kKeyBodySize, nullptr, 0);
}

// Missing: no file. Damaged: a regular file that was read in full and is provably not a key
// file (wrong size or check). Unreadable: anything else (no permission, too many open files,
// an I/O error, a directory, a link): the key may be fine, so it is never replaced for it.
enum class KeyLoad { Loaded, Missing, Damaged, Unreadable };

KeyLoad ReadKeyFile(const std::filesystem::path& path, ProtectedPrefStore::MacKey& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return KeyLoad::Missing;
    Log::Error("ProtectedPrefStore: cannot read key file " + path.string() + " | " + ErrnoText());
    return KeyLoad::Unreadable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Error("ProtectedPrefStore: key file is not a regular file | " + path.string());
    ::close(fd);
    return KeyLoad::Unreadable;
  }
  unsigned char data[kKeyFileSize + 1];
  std::size_t size = 0;
  bool readError = false;
  while (size < sizeof(data)) {
    const ssize_t n = ::read(fd, data + size, sizeof(data) - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = true;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (readError) {
    Log::Error("ProtectedPrefStore: cannot read key file " + path.string() + " | " + ErrnoText());
    ::close(fd);
    sodium_memzero(data, sizeof(data));
    return KeyLoad::Unreadable;
  }
  if ((info.st_mode & 077) != 0) {
    // Someone widened the permissions; the secret may have been read, but it is still the
    // key the stored values were sealed with. Narrow them again and carry on.
    Log::Warning("ProtectedPrefStore: key file was readable by others, mode reset to 0600 | " + path.string());
    ::fchmod(fd, 0600);
  }
  ::close(fd);
  if (size != kKeyFileSize) return KeyLoad::Damaged;
  unsigned char expected[kKeyFileSize];
  std::memcpy(key.data(), data + sizeof(kKeyMagic) + 1, key.size());
  KeyFileBody(key, expected);
  const bool valid = sodium_memcmp(expected, data, kKeyFileSize) == 0;
  sodium_memzero(expected, sizeof(expected));
  sodium_memzero(data, sizeof(data));
  if (!valid) sodium_memzero(key.data(), key.size());
  return valid ? KeyLoad::Loaded : KeyLoad::Damaged;
}

// Temporary key files older than this were left by a process killed while it made the key
// (a live one moves its file into place within milliseconds).
constexpr auto kStaleTemporary = std::chrono::seconds(10);

void RemoveStaleTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string prefix = path.filename().string() + ".";
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!entry.is_regular_file(ec) || now - entry.last_write_time(ec) < kStaleTemporary) continue;
    std::filesystem::remove(entry.path(), ec);
  }
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the key to a private temporary file and moves it into place in one step, so the
// key file is never seen half written. With `replace` false the move fails when another
// process made the file first; returns false then (the caller reads that file instead).
bool InstallKeyFile(const std::filesystem::path& path, const ProtectedPrefStore::MacKey& key, bool replace,
                    bool& lostRace) {
  lostRace = false;
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600, O_EXCL
  if (fd < 0) {
    Log::Error("ProtectedPrefStore: cannot create key file in " + path.parent_path().string() + " | " + ErrnoText());
    return false;
  }
  unsigned char body[kKeyFileSize];
  KeyFileBody(key, body);
  const bool written = WriteAll(fd, body, sizeof(body)) && ::fsync(fd) == 0;
  sodium_memzero(body, sizeof(body));
  ::close(fd);
  bool installed = false;
  if (written) {
    if (replace) {
      installed = ::rename(temp.c_str(), path.c_str()) == 0;
    } else if (::link(temp.c_str(), path.c_str()) == 0) {
      installed = true;
    } else if (errno == EEXIST) {
      lostRace = true;
    } else {
      // Hard links are not offered everywhere; the race they guard against is rare.
      installed = ::rename(temp.c_str(), path.c_str()) == 0;
    }
  }
  if (!installed && !lostRace) {
    Log::Error("ProtectedPrefStore: cannot write key file " + path.string() + " | " + ErrnoText());
  }
  ::unlink(temp.c_str());
  if (installed) {
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return installed;
}

}  // namespace

ProtectedPrefStore::ProtectedPrefStore(PrefStore& inner, const std::filesystem::path& dataDirectory) : inner_(inner) {
  if (sodium_init() < 0) {
    Log::Error("ProtectedPrefStore: crypto library failed to start; protected values are unavailable");
    return;
  }
  usable_ = true;
  const std::filesystem::path path = dataDirectory / kKeyFileName;
  std::error_code ec;
  std::filesystem::create_directories(dataDirectory, ec);
  RemoveStaleTemporaries(path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const KeyLoad load = ReadKeyFile(path, key_);
    if (load == KeyLoad::Loaded) return;
    if (load == KeyLoad::Unreadable) {
      // Replacing a key that may still be good would lose every protected value for good.
      Log::Error("ProtectedPrefStore: protected values are unavailable for this run (the key file is kept) | " +
                 path.string());
      usable_ = false;
      return;
    }
    if (load == KeyLoad::Damaged) {
      Log::Error(
          "ProtectedPrefStore: key file damaged, a new key is made; protected values stored so far read "
          "as absent | " +
          path.string());
    }
    randombytes_buf(key_.data(), key_.size());
    bool lostRace = false;
    if (InstallKeyFile(path, key_, load == KeyLoad::Damaged, lostRace) || !lostRace) {
      // On a failed write the key still serves this run; its values will not outlive it.
      return;
    }
  }
}

ProtectedPrefStore::ProtectedPrefStore(PrefStore& inner, const MacKey& key) : inner_(inner), key_(key) {
  usable_ = sodium_init() >= 0;
  if (!usable_) Log::Error("ProtectedPrefStore: crypto library failed to start; protected values are unavailable");
}

ProtectedPrefStore::~ProtectedPrefStore() { sodium_memzero(key_.data(), key_.size()); }

std::string ProtectedPrefStore::Seal(std::string_view key, const PrefValue& value) const {
  const std::string payload = Payload(value);
  const char header[kSealHeader] = {static_cast<char>(kSealVersion), static_cast<char>(TypeOf(value))};
  const std::string_view headerView(header, kSealHeader);
  const std::string msg = MacMessage(key, headerView, payload);
  std::string raw;
  raw.reserve(kSealHeader + payload.size() + crypto_auth_BYTES);
  raw.append(headerView);
  raw.append(payload);
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, Bytes(msg), msg.size(), key_.data());
  raw.append(reinterpret_cast<const char*>(mac), sizeof(mac));
  std::string text(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), Bytes(raw), raw.size(), sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();  // the terminating NUL written by the encoder
  return text;
}

std::optional<PrefValue> ProtectedPrefStore::Open(std::string_view key, std::string_view sealed) const {
  std::string raw(sealed.size(), '\0');
  std::size_t rawSize = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), sealed.data(), sealed.size(), nullptr,
                        &rawSize, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != sealed.data() + sealed.size() || rawSize < kSealHeader + crypto_auth_BYTES) {
    return std::nullopt;
  }
  raw.resize(rawSize);
  const std::string_view view(raw);
  const std::string_view header = view.substr(0, kSealHeader);
  const std::string_view payload = view.substr(kSealHeader, rawSize - kSealHeader - crypto_auth_BYTES);
  const std::string_view mac = view.substr(rawSize - crypto_auth_BYTES);
  const std::string msg = MacMessage(key, header, payload);
  if (crypto_auth_verify(Bytes(mac), Bytes(msg), msg.size(), key_.data()) != 0) return std::nullopt;
  if (static_cast<std::uint8_t>(header[0]) != kSealVersion) return std::nullopt;
  switch (static_cast<PrefType>(static_cast<unsigned char>(header[1]))) {
    case PrefType::Int:
      if (payload.size() != 4) return std::nullopt;
      return PrefValue(std::in_place_index<0>, static_cast<int>(ReadU32(payload)));
    case PrefType::Float:
      if (payload.size() != 4) return std::nullopt;
      return PrefValue(std::in_place_index<1>, std::bit_cast<float>(ReadU32(payload)));
    case PrefType::String: return PrefValue(std::in_place_index<2>, payload);
  }
  return std::nullopt;
}

std::optional<PrefValue> ProtectedPrefStore::Read(std::string_view key) const {
  if (!usable_) return std::nullopt;
  const std::string innerKey = kKeyPrefix + std::string(key);
  std::optional<PrefValue> stored = inner_.Read(innerKey);
  if (!stored) return std::nullopt;
  const std::string* sealed = std::get_if<std::string>(&*stored);
  std::optional<PrefValue> value = sealed != nullptr ? Open(key, *sealed) : std::nullopt;
  if (!value)
    Log::Warning("ProtectedPrefStore: stored value failed its check and reads as absent | " + std::string(key));
  return value;
}

PrefWriteStatus ProtectedPrefStore::Write(std::string_view key, PrefValue value) {
  if (!usable_) {
    Log::Error("ProtectedPrefStore: no key, value not stored | " + std::string(key));
    return PrefWriteStatus::Dropped;
  }
  return inner_.SetString(kKeyPrefix + std::string(key), Seal(key, value));
}

PrefWriteStatus ProtectedPrefStore::DeleteKey(std::string_view key) {
  return inner_.DeleteKey(kKeyPrefix + std::string(key));
}

PrefWriteStatus ProtectedPrefStore::DeleteAll() {
  const std::string_view prefix(kKeyPrefix);
  PrefWriteStatus worst = PrefWriteStatus::Stored;
  for (const std::string& innerKey : inner_.Keys()) {
    if (innerKey.starts_with(prefix)) worst = std::max(worst, inner_.DeleteKey(innerKey));
  }
  return worst;
}

std::vector<std::string> ProtectedPrefStore::Keys() const {
  std::vector<std::string> keys;
  if (!usable_) return keys;
  const std::string_view prefix(kKeyPrefix);
  for (const std::string& innerKey : inner_.Keys()) {
    if (!innerKey.starts_with(prefix)) continue;
    const std::string key = innerKey.substr(prefix.size());
    std::optional<PrefValue> stored = inner_.Read(innerKey);
    const std::string* sealed = stored ? std::get_if<std::string>(&*stored) : nullptr;
    if (sealed != nullptr && Open(key, *sealed)) keys.push_back(key);
  }
  return keys;
}

void ProtectedPrefStore::Save() { inner_.Save(); }

}  // namespace eng
