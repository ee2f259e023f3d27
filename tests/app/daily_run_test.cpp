// The daily run in the real scene: its chain follows the date alone, the main menu's button opens it
// through the pointer, the day's best and its ghost are kept in files of their own, and neither a
// clock put back nor a damaged file opens a fresh day or stops a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "app/session.h"
#include "engine/time/wall_clock.h"
#include "game/gameplay/daily_run.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ghost.h"
#include "game/level/platform.h"
#include "game/ui/level_finished_window.h"
#include "support/menu_game.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {
namespace fs = std::filesystem;

using Path = testing_support::PlatformPath;

engine::DateTime At(int year, int month, int day, int hour) {
  engine::DateTime t;
  engine::DateTime::FromParts(year, month, day, hour, 0, 0, 0, t);
  return t;
}

class DailyRunTest : public testing_support::RealSceneTest {
 protected:
  void TearDown() override {
    engine::WallClock::UseSystem();
    RealSceneTest::TearDown();
  }

  /// The platforms of the first 50 m of the daily run on `local`'s day, on a machine whose own draws
  /// follow `runSeed`, read once the expert has flown 45 m into it.
  Path OpeningPath(engine::DateTime local, unsigned long long runSeed) {
    gameplay_test::ResetSingletons();
    engine::WallClock::Set(local, 0);
    app::Options options;
    options.freeRun = true;
    options.autoplay = true;
    options.seed = runSeed;
    testing_support::RunningGame game(options, {1280, 720});
    game.host.Steps(5);
    game.setup->world.gameManager->LeaveGame();
    game.setup->world.gameManager->StartDailyRun();
    return testing_support::OpeningPlatformPath(game);
  }

  /// Opens the daily run from the main menu through the pointer and lets the built-in player play it
  /// to its end; the distance it reached.
  int PlayFromTheMenu(testing_support::MenuGame& game, const std::string& bestShown = "") {
    game.Tap("StartButton");
    if (!bestShown.empty()) {
      EXPECT_EQ(game.Text("DailyBestText"), bestShown);
    }
    EXPECT_EQ(game.Text("DailyRunButton"), "Daily run");
    game.Tap("DailyRunButton");
    EXPECT_EQ(game.setup->world.gameManager->DailyRunDay, game::DailyRun::Instance()->Today());
    game.Tap("ContinueButton");
    int distance = -1;
    engine::Subscription shown = game.host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [&](const game::GameResult& r) { distance = r.distanceTraveled; });
    app::Autoplayer hand(game.setup->world, app::AutoplaySkill::Novice, 5);
    for (int frame = 0; frame < 36000 && distance < 0; ++frame) {
      hand.BeforeFrame(game.host.scene);
      game.host.Step();
    }
    EXPECT_GT(distance, 0) << "the run never ended";
    game::DailyRun::Instance()->FlushWrites();
    game.host.scene.FindObjectOfType<game::GhostRunner>(true)->FlushWrites();
    return distance;
  }
};

}  // namespace

TEST_F(DailyRunTest, TheChainIsTheDatesOnEveryMachineAndAnotherTheNextDay) {
  Path day = OpeningPath(At(2027, 3, 14, 9), 1);
  EXPECT_GE(day.size(), 10u);
  // Another machine's own draws, later the same day.
  EXPECT_EQ(day, OpeningPath(At(2027, 3, 14, 23), 2));
  EXPECT_NE(day, OpeningPath(At(2027, 3, 15, 9), 1));
}

TEST_F(DailyRunTest, TheMenusButtonPlaysTheDayAndItsBestAndGhostAreKeptEvenWithTheClockPutBack) {
  engine::WallClock::Set(At(2027, 3, 14, 10), 0);
  fs::create_directories(folder);
  // Yesterday's ghost goes once today's is kept.
  std::ofstream(folder / "ghost-daily-20270313.bin") << "old";
  int best = 0, lives = 0;
  {
    testing_support::MenuGame game;
    lives = game.Profile().Player().Lives();
    best = PlayFromTheMenu(game);
    EXPECT_EQ(game.Profile().Player().Lives(), lives) << "the daily run costs no life, like the free run";
  }
  EXPECT_TRUE(fs::exists(folder / game::DailyRun::FILE_NAME));
  EXPECT_TRUE(fs::exists(folder / "ghost-daily-20270314.bin"));
  EXPECT_FALSE(fs::exists(folder / "ghost-daily-20270313.bin"));

  // A new start shows the day's best and how long until tomorrow's run, and plays its ghost.
  gameplay_test::ResetSingletons();
  {
    testing_support::MenuGame game;
    game.Tap("StartButton");
    EXPECT_EQ(game.Text("DailyBestText"), "Today's best: " + std::to_string(best) + " m");
    EXPECT_EQ(game.Text("DailyCountdownText"), "New run in 14:00:00");
    auto* runner = game.host.scene.FindObjectOfType<game::GhostRunner>(true);
    ASSERT_NE(runner->KeptGhost(game::GhostKey{0, 20270314}), nullptr);
    EXPECT_EQ(runner->KeptGhost(game::GhostKey{0, 20270314})->distance, best);
  }

  // The clock put back a day does not open a fresh day: the run stays on the day played, its best kept.
  gameplay_test::ResetSingletons();
  engine::WallClock::Set(At(2027, 3, 13, 10), 0);
  logs.Expect("lies more than 600 s after the clock here");
  {
    testing_support::MenuGame game;
    game.Tap("StartButton");
    EXPECT_EQ(game::DailyRun::Instance()->Today(), 20270314);
    EXPECT_EQ(game.Text("DailyBestText"), "Today's best: " + std::to_string(best) + " m");
    EXPECT_EQ(game.Text("DailyCountdownText"), "New run in 38:00:00");
    EXPECT_FALSE(game::DailyRun::Instance()->Offer(20270313, best + 100)) << "a day already over took a best";
  }

  // The next day is a fresh one.
  gameplay_test::ResetSingletons();
  engine::WallClock::Set(At(2027, 3, 15, 10), 0);
  {
    testing_support::MenuGame game;
    game.Tap("StartButton");
    EXPECT_EQ(game.Text("DailyBestText"), "Today's best: none yet");
  }
}

TEST_F(DailyRunTest, ADamagedOrForeignBestFileIsIgnoredAndTheRunStarts) {
  engine::WallClock::Set(At(2027, 3, 14, 10), 0);
  for (const std::string& contents :
       {std::string("{\"day\":2027"), std::string(R"({"lives":10})"), std::string(R"({"day":20271399,"best":5})"),
        std::string(R"({"day":20270314,"best":-3})")}) {
    Fresh();
    fs::create_directories(folder);
    std::ofstream(folder / game::DailyRun::FILE_NAME) << contents;
    testing_support::MenuGame game;
    int best = PlayFromTheMenu(game, "Today's best: none yet");
    EXPECT_EQ(game::DailyRun::Instance()->TodaysBest(), best) << contents;
  }
}
