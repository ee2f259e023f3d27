// The main thread's cost of one save: build the record, serialise, encrypt, hand to the writer.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "bench_util.h"
#include "engine/store/secure_store.h"
#include "game/profile/player.h"

// Adds one unit of currency 2000 times to a player tied to a store in a per-process temporary
// folder, timing each call on its own, and reports the 99th percentile. After sorting, that is
// index 2000 * 99 / 100 = 1980, so 19 slower calls lie above it.
int main() {
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<double> times;
  {
    engine::SecureStore store((folder / "profile.store").string(), "bench-password-1", "bench-salt-00001",
                              engine::SecureStore::Access::Exclusive);
    game::Player player;
    player.SetStore(&store);
    for (int i = 0; i < 2000; ++i) {
      auto start = std::chrono::steady_clock::now();
      player.AddCurrency(game::CurrencyType::Artifacts, 1);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Sits after the timed loop, so its cost enters no sample.
    store.Flush();
  }
  std::sort(times.begin(), times.end());
  bench::Report("save_main_thread_p99_ms", times[times.size() * 99 / 100], "ms");
  std::filesystem::remove_all(folder);
}
