// The level designer's check: the built-in player completes every campaign level within 20 attempts,
// and free runs go past 300 m on most seeds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "game/gameplay/game_manager.h"
#include "game/ui/level_finished_window.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"

namespace {

struct Outcome {
  int games = 0;
  int completed = 0;
  int bestDistance = 0;
};

Outcome Autoplay(app::Options options, long maxFrames) {
  // The process id keeps two test runs on one machine out of each other's folders.
  auto data =
      std::filesystem::temp_directory_path() / ("skyhook_autoplay_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(options.level) + "_" + std::to_string(*options.seed));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  testing_support::LogGuard logs;
  Outcome outcome;
  // Every scene's singletons are its own: forget the last scene's.
  gameplay_test::ResetSingletons();
  {
    engine::TestHost host;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    EXPECT_TRUE(setup) << error;
    if (!setup) return outcome;
    engine::Subscription ended = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [&](const game::GameResult& r) { outcome.bestDistance = std::max(outcome.bestDistance, r.distanceTraveled); });
    for (long frame = 0; frame < maxFrames; ++frame) {
      setup->autoplayer->BeforeFrame(host.scene);
      host.Step();
      if (setup->session->gamesCompleted() > 0 || setup->session->gamesEnded() >= options.attempts) break;
      // A free run has no completion: stop once it has gone far enough.
      if (options.freeRun && setup->world.gameManager->DistanceTraveled() > 300) {
        outcome.bestDistance = setup->world.gameManager->DistanceTraveled();
        break;
      }
    }
    outcome.games = setup->session->gamesEnded();
    outcome.completed = setup->session->gamesCompleted();
  }
  gameplay_test::ResetSingletons();
  std::filesystem::remove_all(data);
  return outcome;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsCompletedWithinTwentyAttempts) {
  app::Options options;
  options.level = GetParam();
  options.autoplay = true;
  options.attempts = 20;
  // A fixed seed per level, such as 103 for level 3, keeps a failure repeatable.
  options.seed = 100 + GetParam();
  // 216,000 frames for the whole session: on average 10,800 per attempt, three minutes at 60
  // frames a second.
  Outcome outcome = Autoplay(options, 20 * 60 * 60 * 3);
  EXPECT_EQ(outcome.completed, 1) << "level " << GetParam() << " after " << outcome.games << " games";
  std::printf("level %d completed in game %d\n", GetParam(), outcome.games);
}

// Range leaves out its end, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Campaign, EveryLevel, ::testing::Range(1, 11));

TEST(FreeRun, PassesThreeHundredMetresOnMostSeeds) {
  int passed = 0;
  for (unsigned long long seed = 1; seed <= 5; ++seed) {
    app::Options options;
    options.freeRun = true;
    options.autoplay = true;
    options.attempts = 3;
    options.seed = seed;
    int distance = Autoplay(options, 3 * 60 * 60 * 3).bestDistance;
    std::printf("free run seed %llu: best %d m\n", seed, distance);
    // Adds 1 only above 300, the same strict limit that stops the loop in Autoplay.
    passed += distance > 300;
  }
  EXPECT_GE(passed, 3);
}

}  // namespace
