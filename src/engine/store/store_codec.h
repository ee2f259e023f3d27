#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The store's secret key, wiped when it goes away.
class StoreKey {
 public:
  static constexpr std::size_t SIZE = 32;
  /// Derives the key from the password and the salt with keyed BLAKE2b: fixed for good, so no
  /// library upgrade can make old files unreadable.
  static StoreKey Derive(std::string_view password, std::string_view salt);
  ~StoreKey();
  StoreKey(const StoreKey&) = default;
  StoreKey& operator=(const StoreKey&) = default;
  const std::uint8_t* data() const { return _bytes.data(); }

 private:
  StoreKey() = default;
  std::array<std::uint8_t, SIZE> _bytes{};
};

/// The store file: "SKYS", a format version, the entry count, a sealed check part, then per entry the key
/// name and the value, each sealed with XChaCha20-Poly1305 under its own fresh nonce. The format version is
/// bound into every seal, and the key name into its value's seal, so a value cannot be moved to another key.
/// The check part (version 2 on) opens with the right key whatever the entries hold, so a file written with
/// another key is told apart from a damaged one; version 1 files, which lack it, are told apart by their
/// first key name, whose seal does not depend on the entry either. Version 1 files are still read.
class StoreCodec {
 public:
  static constexpr std::uint8_t VERSION = 2;
  /// The largest store file read; the game's own hold a record of at most 1 MiB and a few settings.
  static constexpr std::size_t MAX_FILE_BYTES = std::size_t(16) << 20;

  /// One entry as it sits in the file.
  using SealedEntry = std::vector<std::uint8_t>;

  /// Why a file could not be opened.
  enum class Failure {
    Damaged,  ///< not a store file, truncated or changed: safe to set aside
    Foreign,  ///< sound, but sealed with another key (password or salt)
    Newer,    ///< whole, and written by a newer format version than this build reads
  };

  /// Seals one entry with fresh nonces.
  static SealedEntry Seal(const StoreKey& key, std::string_view name, std::string_view value);
  /// The file holding these sealed entries, with a freshly sealed check part.
  static std::vector<std::uint8_t> Assemble(const StoreKey& key, const std::vector<SealedEntry>& entries);

  struct Decoded {
    std::map<std::string, std::string, std::less<>> values;
    /// Every entry sealed for the current version (entries of an older file are sealed anew).
    std::map<std::string, SealedEntry, std::less<>> sealed;
  };
  /// Opens a whole file; nothing, with `error` and `failure` set, when any byte of it is wrong.
  static std::optional<Decoded> Decode(const StoreKey& key, const std::vector<std::uint8_t>& file, std::string& error,
                                       Failure* failure = nullptr);
};

}  // namespace engine
