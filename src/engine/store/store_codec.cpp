#include "engine/store/store_codec.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'S', 'K', 'Y', 'S'};
// The magic, one version byte and a four-byte entry count: 9 bytes.
constexpr std::size_t HEADER = sizeof MAGIC + 1 + 4;
constexpr std::size_t NONCE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TAG = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Bounds an entry so a damaged length cannot ask for gigabytes.
constexpr std::uint32_t MAX_SEALED = 1u << 24;

// sodium_init may be called repeatedly: it returns 1 when already running, and only a negative
// result is a failure.
void EnsureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

// Lowest byte first on any machine: 258 becomes 2, 1, 0, 0. Reader::U32 reverses it.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Authenticated with a part but not stored in it, so a part opens only for the version, role and
// name it was sealed with. A value moved under another key's name fails. The zero byte keeps role
// and name from running together.
std::string AdditionalData(std::uint8_t version, std::string_view role, std::string_view name) {
  std::string ad(MAGIC, sizeof MAGIC);
  ad.push_back(static_cast<char>(version));
  ad.append(role);
  ad.push_back('\0');
  ad.append(name);
  return ad;
}

// What the check part holds; its seal depends on nothing but the key and the version.
constexpr std::string_view CHECK_TEXT = "skyhook store check";

void SealPart(const StoreKey& key, std::string_view plain, const std::string& ad, std::vector<std::uint8_t>& out) {
  std::uint8_t nonce[NONCE];
  randombytes_buf(nonce, sizeof nonce);
  out.insert(out.end(), nonce, nonce + NONCE);
  PutU32(out, static_cast<std::uint32_t>(plain.size() + TAG));
  std::size_t at = out.size();
  out.resize(at + plain.size() + TAG);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      out.data() + at, &written, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
      reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr, nonce, key.data());
}

struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  // Only tests and does not advance. `at` stays within the file, so the subtraction cannot wrap,
  // and comparing with what is left avoids an overflow in at + n.
  bool Take(std::size_t n) { return n <= bytes.size() - at; }
  bool U32(std::uint32_t& v) {
    if (!Take(4)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
};

// Steps over one sealed part without opening it; false when it does not fit the file.
bool SkipPart(Reader& r) {
  if (!r.Take(NONCE)) return false;
  r.at += NONCE;
  std::uint32_t length = 0;
  if (!r.U32(length) || length < TAG || length > MAX_SEALED || !r.Take(length)) return false;
  r.at += length;
  return true;
}

bool OpenPart(const StoreKey& key, Reader& r, const std::string& ad, std::string& plain) {
  if (!r.Take(NONCE)) return false;
  const std::uint8_t* nonce = r.bytes.data() + r.at;
  r.at += NONCE;
  std::uint32_t length = 0;
  if (!r.U32(length) || length < TAG || length > MAX_SEALED || !r.Take(length)) return false;
  // The check above keeps length at TAG or more; a smaller one would wrap here to a huge size.
  plain.resize(length - TAG);
  unsigned long long size = 0;
  int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(plain.data()), &size, nullptr, r.bytes.data() + r.at, length,
      reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nonce, key.data());
  // Moves on even when authentication fails; the callers then stop or were using a copy of the
  // reader.
  r.at += length;
  return result == 0;
}

// Whether the parts fill the file exactly: the check part (version 2 on), then a name and a value per
// entry. Damage to a length, the count or the end breaks it; a newer format keeps it.
bool WholeLayout(const std::vector<std::uint8_t>& file) {
  Reader r{file, sizeof MAGIC + 1};
  std::uint32_t count = 0;
  if (!r.U32(count)) return false;
  if (file[sizeof MAGIC] >= 2 && !SkipPart(r)) return false;
  for (std::uint32_t i = 0; i < count; ++i)
    if (!SkipPart(r) || !SkipPart(r)) return false;
  return r.at == file.size();
}

// Whether the check part or any key name opens as the current version: then the file is ours.
bool AnySealOpensAsOurs(const StoreKey& key, const std::vector<std::uint8_t>& file) {
  Reader r{file, sizeof MAGIC + 1};
  std::uint32_t count = 0;
  r.U32(count);
  std::string plain;
  Reader check = r;
  if (OpenPart(key, check, AdditionalData(StoreCodec::VERSION, "check", ""), plain)) return true;
  if (!SkipPart(r)) return false;
  const std::string nameData = AdditionalData(StoreCodec::VERSION, "key", "");
  for (std::uint32_t i = 0; i < count; ++i) {
    Reader name = r;
    if (OpenPart(key, name, nameData, plain)) return true;
    if (!SkipPart(r) || !SkipPart(r)) return false;
  }
  return false;
}

// The first seal that depends on nothing but the key failed. Another key fails every such seal and
// leaves the layout whole; damage breaks the layout or spares another seal.
StoreCodec::Failure KeyOrDamage(const StoreKey& key, const std::vector<std::uint8_t>& file, std::uint8_t version,
                                std::uint32_t count) {
  Reader r{file, HEADER};
  if (version >= 2 && !SkipPart(r)) return StoreCodec::Failure::Damaged;
  bool anotherOpens = false;
  const std::string nameData = AdditionalData(version, "key", "");
  // With three entries and one bad byte in a version 2 check part, the names still open, so the
  // answer is Damaged. With a wrong key no name opens and the walk ends exactly at the file's end,
  // so it is Foreign. Value seals are not tried, as they depend on the name.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string name;
    // A copy, so that r advances by SkipPart alone, whether or not the seal opens.
    Reader probe = r;
    if (!SkipPart(r)) return StoreCodec::Failure::Damaged;
    // Entry 1's name is the failed seal itself in a version 1 file.
    if ((version >= 2 || i > 0) && OpenPart(key, probe, nameData, name)) anotherOpens = true;
    if (!SkipPart(r)) return StoreCodec::Failure::Damaged;
  }
  if (r.at != file.size() || anotherOpens) return StoreCodec::Failure::Damaged;
  return StoreCodec::Failure::Foreign;
}

std::optional<StoreCodec::Decoded> DecodeAs(const StoreKey& key, const std::vector<std::uint8_t>& file,
                                            std::uint8_t version, std::string& error, StoreCodec::Failure& failure) {
  failure = StoreCodec::Failure::Damaged;
  Reader r{file, sizeof MAGIC + 1};
  std::uint32_t count = 0;
  r.U32(count);
  const std::string anotherKey = "it was sealed with another key (password or salt)";
  if (version >= 2) {
    std::string check;
    if (!OpenPart(key, r, AdditionalData(version, "check", ""), check) || check != CHECK_TEXT) {
      failure = KeyOrDamage(key, file, version, count);
      error =
          failure == StoreCodec::Failure::Foreign ? anotherKey : "its check part is truncated or fails authentication";
      return std::nullopt;
    }
  }
  StoreCodec::Decoded decoded;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t start = r.at;
    std::string name, value;
    if (!OpenPart(key, r, AdditionalData(version, "key", ""), name)) {
      if (version == 1 && i == 0) failure = KeyOrDamage(key, file, version, count);
      error = failure == StoreCodec::Failure::Foreign
                  ? anotherKey
                  : "entry " + std::to_string(i + 1) + " is truncated or fails authentication";
      return std::nullopt;
    }
    if (!OpenPart(key, r, AdditionalData(version, "value", name), value)) {
      error = "entry " + std::to_string(i + 1) + " is truncated or fails authentication";
      return std::nullopt;
    }
    if (decoded.values.count(name)) {
      error = "a key appears twice";
      return std::nullopt;
    }
    // Entries of an older file are sealed anew, so the next write is a whole file of the current version.
    decoded.sealed.emplace(name, version == StoreCodec::VERSION
                                     ? StoreCodec::SealedEntry(file.begin() + static_cast<std::ptrdiff_t>(start),
                                                               file.begin() + static_cast<std::ptrdiff_t>(r.at))
                                     : StoreCodec::Seal(key, name, value));
    decoded.values.emplace(std::move(name), std::move(value));
  }
  if (r.at != file.size()) {
    error = "the file has bytes past its last entry";
    return std::nullopt;
  }
  return decoded;
}

}  // namespace

StoreKey StoreKey::Derive(std::string_view password, std::string_view salt) {
  EnsureSodium();
  StoreKey key;
  // BLAKE2b keys must be 16 to 64 bytes; hashing the salt first accepts a salt of any length.
  std::uint8_t saltKey[32];
  crypto_generichash(saltKey, sizeof saltKey, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), nullptr,
                     0);
  std::string message = "skyhook store key v1";
  message.push_back('\0');
  message.append(password);
  crypto_generichash(key._bytes.data(), SIZE, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     saltKey, sizeof saltKey);
  sodium_memzero(saltKey, sizeof saltKey);
  sodium_memzero(message.data(), message.size());
  return key;
}

StoreKey::~StoreKey() { sodium_memzero(_bytes.data(), _bytes.size()); }

StoreCodec::SealedEntry StoreCodec::Seal(const StoreKey& key, std::string_view name, std::string_view value) {
  EnsureSodium();
  SealedEntry out;
  // The name is sealed with an empty name in its additional data, as a reader cannot know it
  // before opening this part.
  SealPart(key, name, AdditionalData(VERSION, "key", ""), out);
  SealPart(key, value, AdditionalData(VERSION, "value", name), out);
  return out;
}

// Copies the entries unchecked, so they must have been sealed with this same key and the current
// VERSION, or Decode will reject the file.
std::vector<std::uint8_t> StoreCodec::Assemble(const StoreKey& key, const std::vector<SealedEntry>& entries) {
  EnsureSodium();
  std::vector<std::uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
  out.push_back(VERSION);
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  SealPart(key, CHECK_TEXT, AdditionalData(VERSION, "check", ""), out);
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

std::optional<StoreCodec::Decoded> StoreCodec::Decode(const StoreKey& key, const std::vector<std::uint8_t>& file,
                                                      std::string& error, Failure* failure) {
  EnsureSodium();
  Failure kind = Failure::Damaged;
  std::optional<Decoded> decoded;
  if (file.empty()) {
    error = "the file is empty";
  } else if (file.size() < HEADER || std::memcmp(file.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "the file is not a store file or is truncated";
  } else if (std::uint8_t version = file[sizeof MAGIC]; version == 0) {
    error = "unknown store format version 0";
  } else if (version > VERSION) {
    // Only a whole file is a newer game's: a damaged one, or one of ours behind a damaged version
    // byte, goes the way of any damaged file, to the backup.
    if (!WholeLayout(file) || AnySealOpensAsOurs(key, file)) {
      error = "unknown store format version " + std::to_string(version) + " on a damaged file";
    } else {
      kind = Failure::Newer;
      error = "it was written by a newer version of the game (store format " + std::to_string(version) +
              ", this one reads up to " + std::to_string(VERSION) + ")";
    }
  } else {
    decoded = DecodeAs(key, file, version, error, kind);
  }
  if (!decoded && failure) *failure = kind;
  return decoded;
}

}  // namespace engine
