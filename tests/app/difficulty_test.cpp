// The campaign's difficulty as a player meets it in the real scene: every level lays a chain of its
// own, a level with its own seed lays it the same way every game, and the built-in player below expert
// skill plays with a person's hand, reproducibly for one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/gameplay/rope_system.h"
#include "game/level/platform.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

using Path = testing_support::PlatformPath;

app::Options Autoplayed(int level, unsigned long long seed, app::AutoplaySkill skill = app::AutoplaySkill::Expert) {
  app::Options options;
  options.level = level;
  options.autoplay = true;
  options.autoplaySkill = static_cast<int>(skill);
  options.seed = seed;
  options.attempts = 5;
  return options;
}

class Difficulty : public testing_support::RealSceneTest {
 protected:
  /// The platforms laid over the first 50 m of the level, read once the expert has flown 45 m into
  /// it (an endless level lays its chain as the avatar goes).
  Path OpeningPath(int level, unsigned long long seed) {
    gameplay_test::ResetSingletons();
    testing_support::RunningGame game(Autoplayed(level, seed), {1280, 720});
    return testing_support::OpeningPlatformPath(game);
  }

  /// The frames of the first hooks of a game.
  std::vector<long> HookFrames(app::AutoplaySkill skill, unsigned long long seed, int hooks) {
    gameplay_test::ResetSingletons();
    testing_support::RunningGame game(Autoplayed(1, seed, skill), {1280, 720});
    std::vector<long> frames;
    bool attached = false;
    for (long frame = 0; frame < 6000 && static_cast<int>(frames.size()) < hooks && !game.ended; ++frame) {
      game.setup->autoplayer->BeforeFrame(game.host.scene);
      game.host.Step();
      bool now = game.setup->world.rope->IsRopeAttached;
      if (now && !attached) frames.push_back(frame);
      attached = now;
    }
    return frames;
  }
};

}  // namespace

TEST_F(Difficulty, NoTwoLevelsLayTheSameOpeningPath) {
  std::vector<Path> paths;
  for (int level = 1; level <= 10; ++level) {
    paths.push_back(OpeningPath(level, 11));
    EXPECT_GE(paths.back().size(), 10u) << "level " << level;
  }
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) EXPECT_NE(paths[a], paths[b]) << "levels " << a + 1 << " and " << b + 1;
}

TEST_F(Difficulty, ALevelWithItsOwnSeedLaysTheSameChainEveryGameWhileLevelOneDrawsItAfresh) {
  EXPECT_EQ(OpeningPath(6, 1), OpeningPath(6, 2));
  EXPECT_EQ(OpeningPath(9, 3), OpeningPath(9, 4));
  EXPECT_NE(OpeningPath(1, 1), OpeningPath(1, 2));
}

TEST_F(Difficulty, TheCasualPlayerHooksLaterThanTheExpertTheSameWayOnTheSameSeedAndFinishesLevelOne) {
  std::vector<long> expert = HookFrames(app::AutoplaySkill::Expert, 3, 6);
  std::vector<long> casual = HookFrames(app::AutoplaySkill::Casual, 3, 6);
  ASSERT_EQ(expert.size(), 6u);
  ASSERT_EQ(casual.size(), 6u);
  EXPECT_EQ(casual, HookFrames(app::AutoplaySkill::Casual, 3, 6));
  EXPECT_NE(casual, HookFrames(app::AutoplaySkill::Casual, 4, 6));
  // The jump's tap is held, and the first throw waits on it.
  EXPECT_GT(casual.front(), expert.front());

  gameplay_test::ResetSingletons();
  testing_support::RunningGame game(Autoplayed(1, 3, app::AutoplaySkill::Casual), {1280, 720});
  for (long frame = 0;
       frame < 5 * 60 * 60 && game.setup->session->gamesCompleted() == 0 && game.setup->session->gamesEnded() < 5;
       ++frame) {
    game.setup->autoplayer->BeforeFrame(game.host.scene);
    game.host.Step();
  }
  EXPECT_EQ(game.setup->session->gamesCompleted(), 1) << "after " << game.setup->session->gamesEnded() << " games";
}
