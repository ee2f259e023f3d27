// libFuzzer target: the save store opened on any pair of files (the store and its backup), then the
// game's load loop over it: an unreadable record is set aside and the backup tried, a readable one is
// repaired and saved. Unless one of the files is whole (its parts fill it exactly, as a sound file of
// another key or a newer game does), the store opens, the game ends with a usable profile, and what it
// saved reads back the same; when the store refuses, every file is left as it was.
//
// Input: one mode byte, then the store file and the backup separated by a 0x01 byte. The two low bits
// of the mode tell what becomes of the store file, the next two of the backup: 0 no file, 1 the bytes
// as they are, 2 the bytes sealed under the right key as entries (split at 0x02: the save record's
// value, then name, value, ...), 3 sealed and then one byte flipped.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/secure_store.h"
#include "engine/store/store_codec.h"
#include "fuzz_support.h"
#include "game/core/constants.h"
#include "game/profile/player.h"
#include "game/profile/player_json.h"

namespace {

constexpr std::string_view PASSWORD = "fuzz-password-01";
constexpr std::string_view SALT = "fuzz-salt-000001";

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    std::size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

std::vector<std::uint8_t> Sealed(const engine::StoreKey& key, std::string_view part, bool flip) {
  std::vector<engine::StoreCodec::SealedEntry> entries;
  auto chunks = Split(part, '\x02');
  entries.push_back(engine::StoreCodec::Seal(key, game::Constants::SAVE_PLAYER_KEY, chunks[0]));
  for (std::size_t i = 1; i + 1 < chunks.size(); i += 2)
    entries.push_back(engine::StoreCodec::Seal(key, chunks[i], chunks[i + 1]));
  auto file = engine::StoreCodec::Assemble(key, entries);
  if (flip && !file.empty()) file[(part.empty() ? 0 : std::uint8_t(part[0]) * 131u) % file.size()] ^= 0x20;
  return file;
}

void WriteFile(const std::string& path, int kind, const engine::StoreKey& key, std::string_view part) {
  if (kind == 0) return;
  std::vector<std::uint8_t> bytes =
      kind == 1 ? std::vector<std::uint8_t>(part.begin(), part.end()) : Sealed(key, part, kind == 3);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::vector<std::uint8_t>> Files(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = Bytes(entry.path());
  return files;
}

std::uint32_t U32(const std::vector<std::uint8_t>& f, std::size_t at) {
  return std::uint32_t(f[at]) | std::uint32_t(f[at + 1]) << 8 | std::uint32_t(f[at + 2]) << 16 |
         std::uint32_t(f[at + 3]) << 24;
}

/// Whether the file is laid out as a store file of any key and version is: "SKYS", the version, the
/// entry count, the check part (version 2 on), then a name and a value part per entry (each a 24-byte
/// nonce, a length of 16 bytes to 16 MiB and that many bytes), filling the file exactly.
bool WholeLayout(const std::vector<std::uint8_t>& f) {
  if (f.size() < 9 || std::memcmp(f.data(), "SKYS", 4) != 0 || f[4] == 0) return false;
  std::size_t at = 9;
  auto part = [&] {
    if (f.size() - at < 28) return false;
    std::uint32_t length = U32(f, at + 24);
    at += 28;
    if (length < 16 || length > (1u << 24) || f.size() - at < length) return false;
    at += length;
    return true;
  };
  if (f[4] >= 2 && !part()) return false;
  for (std::uint32_t i = 0, count = U32(f, 5); i < count; ++i)
    if (!part() || !part()) return false;
  return at == f.size();
}

/// What the game's PlayerManager does when it loads: the record, or the backup's, or a new profile.
std::string LoadAndSave(engine::SecureStore& store) {
  const std::string key(game::Constants::SAVE_PLAYER_KEY);
  std::unique_ptr<game::Player> player;
  while (store.HasKey(key)) {
    auto read = game::PlayerJSON::FromJson(store.GetString(key));
    if (!read.record) {
      store.RejectLoadedFile("the save record is unreadable: " + read.error);
      continue;
    }
    read.record->Repair(read.notes);
    player = std::make_unique<game::Player>(*read.record);
    break;
  }
  if (!player) player = std::make_unique<game::Player>();
  player->SetStore(&store);
  player->RegeneratePlayerLives();
  player->TryRegenerateLives();
  std::string saved = player->Save();
  store.Flush();
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::StoreKey key = engine::StoreKey::Derive(PASSWORD, SALT);
  if (size == 0) return 0;
  const auto& folder = fuzz_support::ScratchFolder("store");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  std::string path = (folder / "profile.store").string();

  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto at = input.find('\x01');
  std::string_view file = input.substr(0, at);
  std::string_view backup = at == std::string_view::npos ? std::string_view() : input.substr(at + 1);
  WriteFile(path, data[0] & 3, key, file);
  WriteFile(path + ".bak", (data[0] >> 2) & 3, key, backup);

  const auto before = Files(folder);
  std::string saved;
  {
    engine::SecureStore store(path, PASSWORD, SALT);
    if (!store.refused()) saved = LoadAndSave(store);
    if (store.refused()) {
      // Only a whole file may keep the store shut, and then nothing is set aside or written.
      if (!WholeLayout(Bytes(path)) && !WholeLayout(Bytes(path + ".bak"))) std::abort();
      if (Files(folder) != before) std::abort();
      return 0;
    }
    if (store.lastWriteFailed()) std::abort();
  }
  // What was saved is what the next start reads.
  engine::SecureStore reopened(path, PASSWORD, SALT);
  if (reopened.source() != engine::SecureStore::Source::File ||
      reopened.GetString(game::Constants::SAVE_PLAYER_KEY) != saved)
    std::abort();
  return 0;
}
