#include "engine/store/store_codec.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'S', 'K', 'Y', 'S'};
constexpr std::size_t HEADER = sizeof MAGIC + 1 + 4;
constexpr std::size_t NONCE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TAG = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Bounds an entry so a damaged length cannot ask for gigabytes.
constexpr std::uint32_t MAX_SEALED = 1u << 24;

void EnsureSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::string AdditionalData(std::string_view role, std::string_view name) {
  std::string ad(MAGIC, sizeof MAGIC);
  ad.push_back(static_cast<char>(StoreCodec::VERSION));
  ad.append(role);
  ad.push_back('\0');
  ad.append(name);
  return ad;
}

void SealPart(const StoreKey& key, std::string_view plain, const std::string& ad, std::vector<std::uint8_t>& out) {
  std::uint8_t nonce[NONCE];
  randombytes_buf(nonce, sizeof nonce);
  out.insert(out.end(), nonce, nonce + NONCE);
  PutU32(out, static_cast<std::uint32_t>(plain.size() + TAG));
  std::size_t at = out.size();
  out.resize(at + plain.size() + TAG);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + at, &written,
                                             reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                             reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr,
                                             nonce, key.data());
}

struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  bool Take(std::size_t n) { return n <= bytes.size() - at; }
  bool U32(std::uint32_t& v) {
    if (!Take(4)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
};

bool OpenPart(const StoreKey& key, Reader& r, const std::string& ad, std::string& plain) {
  if (!r.Take(NONCE)) return false;
  const std::uint8_t* nonce = r.bytes.data() + r.at;
  r.at += NONCE;
  std::uint32_t length = 0;
  if (!r.U32(length) || length < TAG || length > MAX_SEALED || !r.Take(length)) return false;
  plain.resize(length - TAG);
  unsigned long long size = 0;
  int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(plain.data()), &size, nullptr, r.bytes.data() + r.at, length,
      reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nonce, key.data());
  r.at += length;
  return result == 0;
}

}  // namespace

StoreKey StoreKey::Derive(std::string_view password, std::string_view salt) {
  EnsureSodium();
  StoreKey key;
  // BLAKE2b keys must be 16 to 64 bytes; hashing the salt first accepts a salt of any length.
  std::uint8_t saltKey[32];
  crypto_generichash(saltKey, sizeof saltKey, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                     nullptr, 0);
  std::string message = "skyhook store key v1";
  message.push_back('\0');
  message.append(password);
  crypto_generichash(key.bytes_.data(), SIZE, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                     saltKey, sizeof saltKey);
  sodium_memzero(saltKey, sizeof saltKey);
  sodium_memzero(message.data(), message.size());
  return key;
}

StoreKey::~StoreKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

StoreCodec::SealedEntry StoreCodec::Seal(const StoreKey& key, std::string_view name, std::string_view value) {
  EnsureSodium();
  SealedEntry out;
  SealPart(key, name, AdditionalData("key", ""), out);
  SealPart(key, value, AdditionalData("value", name), out);
  return out;
}

std::vector<std::uint8_t> StoreCodec::Assemble(const std::vector<SealedEntry>& entries) {
  std::vector<std::uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
  out.push_back(VERSION);
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

std::optional<StoreCodec::Decoded> StoreCodec::Decode(const StoreKey& key, const std::vector<std::uint8_t>& file,
                                                      std::string& error) {
  EnsureSodium();
  if (file.empty()) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (file.size() < HEADER || std::memcmp(file.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "the file is not a store file or is truncated";
    return std::nullopt;
  }
  if (file[sizeof MAGIC] != VERSION) {
    error = "unknown store format version " + std::to_string(file[sizeof MAGIC]);
    return std::nullopt;
  }
  Reader r{file, sizeof MAGIC + 1};
  std::uint32_t count = 0;
  r.U32(count);
  Decoded decoded;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t start = r.at;
    std::string name, value;
    if (!OpenPart(key, r, AdditionalData("key", ""), name) || !OpenPart(key, r, AdditionalData("value", name), value)) {
      error = "entry " + std::to_string(i + 1) + " is truncated or fails authentication";
      return std::nullopt;
    }
    if (decoded.values.count(name)) {
      error = "a key appears twice";
      return std::nullopt;
    }
    decoded.sealed.emplace(name, SealedEntry(file.begin() + static_cast<std::ptrdiff_t>(start),
                                             file.begin() + static_cast<std::ptrdiff_t>(r.at)));
    decoded.values.emplace(std::move(name), std::move(value));
  }
  if (r.at != file.size()) {
    error = "the file has bytes past its last entry";
    return std::nullopt;
  }
  return decoded;
}

}  // namespace engine
