// libFuzzer target: the save record reader and the store file decoder must take any bytes
// without crashing, and a record they accept must be usable after repair.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/store_codec.h"
#include "fuzz_support.h"
#include "game/profile/player.h"
#include "game/profile/player_json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::StoreKey key = engine::StoreKey::Derive("fuzz-password-01", "fuzz-salt-000001");
  std::vector<std::uint8_t> bytes(data, data + size);
  std::string error;
  engine::StoreCodec::Decode(key, bytes, error);

  auto read = game::PlayerJSON::FromJson(std::string(bytes.begin(), bytes.end()));
  if (read.record) {
    read.record->Repair(read.notes);
    game::Player player(*read.record);
    player.AddLives(1);
    player.RegeneratePlayerLives();
    player.TryRegenerateLives();
    game::PlayerJSON::FromJson(player.Save());
  }
  return 0;
}
