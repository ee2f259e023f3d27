// Opening the store and loading a profile from it, as a start of the game does.
#include <filesystem>
#include <unistd.h>

#include "bench_util.h"
#include "engine/store/secure_store.h"
#include "game/core/constants.h"
#include "game/profile/player.h"
#include "game/profile/player_json.h"

// Writes one saved profile into a per-process temporary folder, then measures 200 rounds of
// opening that store, parsing the record, repairing it and building a player from it. The median
// round is reported.
int main() {
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-open-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "profile.store").string();
  {
    // This scope closes the exclusively opened store before the timed rounds open the same path.
    engine::SecureStore store(path, "bench-password-1", "bench-salt-00001", engine::SecureStore::Access::Exclusive);
    game::Player player;
    player.SetStore(&store);
    player.Save();
  }
  // Both store and player are destroyed inside the lambda, so closing is timed too.
  double ms = bench::MedianMs(200, [&] {
    engine::SecureStore store(path, "bench-password-1", "bench-salt-00001", engine::SecureStore::Access::Exclusive);
    auto read = game::PlayerJSON::FromJson(store.GetString(game::Constants::SAVE_PLAYER_KEY));
    read.record->Repair(read.notes);
    game::Player player(*read.record);
  });
  bench::Report("store_open_and_load_ms", ms, "ms");
  std::filesystem::remove_all(folder);
}
