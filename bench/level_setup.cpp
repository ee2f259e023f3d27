// Laying the longest finite campaign level, and how many objects laying it again creates.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/world_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/level/game_resources_database.h"

// Builds the world, picks the longest finite level and lays it over and over, with a reset after
// each timed lay so that the next starts from a cleared level. Timing comes first; a last lay then
// compares object counts to show how much was created anew.
int main() {
  auto data = std::filesystem::temp_directory_path() / "skyhook_bench_level_setup";
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

  engine::TestHost host;
  app::World world;
  {
    engine::Scene::Batch batch(host.scene);
    world = app::BuildWorld(host.scene);
  }
  host.Step();

  // Starting at -1 lets even a level of length 0 be chosen. On a tie the earlier level stays: of
  // lengths 40, 90 and 90, the second is taken.
  int longest = 0, longestLength = -1;
  for (const auto& level : game::GameResourcesDatabase::GetAllLevelsData())
    if (!level.IsInfiniteLevel() && level.GetLevelLength() > longestLength) {
      longestLength = level.GetLevelLength();
      longest = level.levelID;
    }
  world.gameManager->CurrentGameMode = game::GameMode::Campaign;

  // The first lay fills the pools; later lays take everything from them.
  world.levelManager->SetupLevel(longest);
  world.levelManager->ResetLevel();
  host.Step();
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    // A single run per call returns that run's own time and keeps the reset below out of the
    // figure.
    times.push_back(bench::MedianMs(1, [&] { world.levelManager->SetupLevel(longest); }));
    world.levelManager->ResetLevel();
  }
  std::sort(times.begin(), times.end());
  double ms = times[times.size() / 2];
  std::size_t before = host.scene.objectCount();
  world.levelManager->SetupLevel(longest);
  // The step comes before the second count, so objects created in the frame after the lay are
  // counted too.
  host.Step();
  std::size_t created = host.scene.objectCount() - before;

  bench::Report("setup_longest_level_ms", ms, "ms");
  bench::Report("relay_new_objects", static_cast<double>(created), "objects");
  std::filesystem::remove_all(data);
  return 0;
}
