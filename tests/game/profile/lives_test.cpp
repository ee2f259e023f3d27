#include <gtest/gtest.h>

#include "game/profile/player.h"
#include "game/profile/player_json.h"
#include "profile_fixture.h"
#include "support/log_capture.h"
#include "support/log_guard.h"

using namespace game;
using profile_test::FixedMoment;

namespace {

struct LivesTest : profile_test::ProfileTest {};

TEST_F(LivesTest, TheClockStartsOnlyWhenTheLastLifeIsLost) {
  auto& manager = Manager();
  Player& player = manager.Player();
  for (int i = 0; i < 9; ++i) {
    manager.OnPlayerDied();
    EXPECT_TRUE(player.NextLifeRegenerationDate().IsMinValue());
  }
  manager.OnPlayerDied();
  EXPECT_EQ(player.Lives(), 0);
  EXPECT_FALSE(manager.HasEnoughLives());
  EXPECT_EQ(player.NextLifeRegenerationDate(), FixedMoment().AddSeconds(300));
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 300u);
  engine::WallClock::Advance(209.3);
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 90u);  // 90.7 s left
}

TEST_F(LivesTest, ADueLifeComesBackInTheFirstFrameAndTheClockRestartsFromThatFrame) {
  auto& manager = Manager();
  Player& player = manager.Player();
  for (int i = 0; i < 10; ++i) manager.OnPlayerDied();
  engine::WallClock::Advance(299);
  host.Step(1.0f / 60);
  EXPECT_EQ(player.Lives(), 0);
  engine::WallClock::Advance(5);
  host.Step(1.0f / 60);
  EXPECT_EQ(player.Lives(), 1);
  EXPECT_EQ(player.NextLifeRegenerationDate(), FixedMoment().AddSeconds(304 + 300));
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 300u);
  engine::WallClock::Advance(1000);
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 0u);
  player.AddLives(8);
  host.Step(1.0f / 60);
  EXPECT_EQ(player.Lives(), 10);
  EXPECT_TRUE(player.NextLifeRegenerationDate().IsMinValue());
}

TEST_F(LivesTest, StartUpCreditsTimeAwayAndTheDuePastGivesOneMoreInTheFirstFrame) {
  {
    auto& manager = Manager();
    for (int i = 0; i < 10; ++i) manager.OnPlayerDied();
  }
  engine::WallClock::Advance(650);
  auto& manager = Manager();
  EXPECT_EQ(manager.Player().Lives(), 2);
  host.Step(1.0f / 60);
  EXPECT_EQ(manager.Player().Lives(), 3);
}

TEST_F(LivesTest, StartUpCreditIsCappedAndRaisedOnce) {
  {
    auto& manager = Manager();
    for (int i = 0; i < 6; ++i) manager.OnPlayerDied();
  }
  engine::WallClock::Advance(3600);
  std::vector<int> raised;
  auto loaded = PlayerManager::OnPlayerLoaded.Subscribe(
      [&](Player& p) { p.OnLivesChanged.Add([&](int lives) { raised.push_back(lives); }); });
  auto& manager = Manager();
  EXPECT_EQ(raised, (std::vector<int>{10}));
  EXPECT_EQ(manager.Player().Lives(), 10);
}

TEST_F(LivesTest, ADeviceClockSetBackBeforeTheLastSaveCreditsNoLives) {
  {
    auto& manager = Manager();
    for (int i = 0; i < 6; ++i) manager.OnPlayerDied();
  }
  engine::WallClock::Advance(-7200);
  testing_support::LogCapture log;
  auto& manager = Manager();
  EXPECT_EQ(manager.Player().Lives(), 4);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(LivesTest, BuyingLivesKeepsTheClockUnlessTheLimitIsReached) {
  auto& manager = Manager();
  for (int i = 0; i < 10; ++i) manager.OnPlayerDied();
  manager.AddLives(5);
  EXPECT_EQ(manager.Player().Lives(), 5);
  EXPECT_EQ(manager.Player().NextLifeRegenerationDate(), FixedMoment().AddSeconds(300));
  manager.AddLives(1000);
  EXPECT_EQ(manager.Player().Lives(), 10);
  EXPECT_TRUE(manager.Player().NextLifeRegenerationDate().IsMinValue());
}

TEST_F(LivesTest, SwitchingTheLivesLimitOffCutsLivesAtTheNextAddition) {
  auto& manager = Manager();
  for (int i = 0; i < 5; ++i) manager.UpgradeSkill(SkillType::LivesLimit);
  manager.AddLives(5);
  EXPECT_EQ(manager.Player().Lives(), 15);
  manager.DeactivateSkill(SkillType::LivesLimit);
  EXPECT_EQ(manager.Player().Lives(), 15);
  manager.AddLives(0);
  EXPECT_EQ(manager.Player().Lives(), 10);
}

// The clock was set forward when the last life was lost, then put right: the wait is never longer than
// one regeneration time, whether the correction comes during play or between two runs.
TEST_F(LivesTest, AClockPutBackNeverMakesTheNextLifeWaitLongerThanOneRegenerationTime) {
  testing_support::LogGuard logs;
  logs.Expect("[Player] The next life was due later than one regeneration time from now");
  logs.Expect("[Player] The device clock is earlier than the last save");
  // Put back between runs, the save lies after the clock: it is read as made now.
  logs.Expect("lies more than 600 s after the clock here");
  logs.Expect("lies more than 300 s after the save");
  struct Case {
    const char* what;
    double clockMove;  // seconds, after the last life was lost
    bool restart;      // the game is started again after the move
    unsigned wait;     // seconds to the next life after one frame
  };
  const Case cases[] = {
      {"a day back during play", -86400, false, 300},
      {"a day back between runs", -86400, true, 300},
      {"ten seconds back", -10, false, 300},
      {"a minute on", 60, false, 240},
      {"unchanged", 0, true, 300},
  };
  // One manager in the scene at a time, as in a run of the game.
  auto start = [&]() -> PlayerManager& {
    for (auto* old : host.scene.FindObjectsOfType<PlayerManager>(true)) host.scene.DestroyImmediate(&old->gameObject());
    return Manager();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::WallClock::Set(FixedMoment(), 120);
    start().RemovePlayerData();
    PlayerManager* manager = &start();
    for (int i = 0; i < 10; ++i) manager->OnPlayerDied();
    engine::WallClock::Advance(c.clockMove);
    if (c.restart) manager = &start();
    host.Step(1.0f / 60);
    EXPECT_EQ(manager->Player().Lives(), 0);
    EXPECT_EQ(manager->GetTimeToRegenerateLife(), c.wait);
    EXPECT_EQ(manager->Player().NextLifeRegenerationDate(), engine::WallClock::Now().AddSeconds(c.wait));
    // The corrected moment is the one kept.
    EXPECT_EQ(start().Player().NextLifeRegenerationDate(), engine::WallClock::Now().AddSeconds(c.wait));
  }
}

// A record from a clock in the year 9999: the wait shown before the first frame puts it right is
// one regeneration time at most, not a count past what an unsigned holds.
TEST_F(LivesTest, ANextLifeDueInTheYear9999CountsDownFromOneRegenerationTimeAtMost) {
  testing_support::LogGuard logs;
  logs.Expect("[Player] The next life was due later than one regeneration time from now");
  PlayerJSON record(Player{});
  record.lives = 0;
  engine::DateTime::FromParts(9999, 12, 31, 23, 0, 0, 0, record.nextLifeRegenerationDate);
  auto& manager = Manager();
  manager.SetPlayer(std::make_unique<Player>(record));
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 300u);
  manager.UpgradeSkill(SkillType::LivesRegenerationTime);
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 280u);
  host.Step(1.0f / 60);
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 280u);
}

// A record with no lives and no running clock: the next life is due one regeneration time after the
// first frame, instead of never.
TEST_F(LivesTest, NoLivesWithoutARunningClockStartTheClockInTheFirstFrame) {
  PlayerJSON record(Player{});
  record.lives = 0;
  record.nextLifeRegenerationDate = engine::DateTime::MinValue();
  auto& manager = Manager();
  manager.SetPlayer(std::make_unique<Player>(record));
  host.Step(1.0f / 60);
  EXPECT_EQ(manager.Player().NextLifeRegenerationDate(), FixedMoment().AddSeconds(300));
  EXPECT_EQ(manager.GetTimeToRegenerateLife(), 300u);
  engine::WallClock::Advance(300);
  host.Step(1.0f / 60);
  EXPECT_EQ(manager.Player().Lives(), 1);
}

}  // namespace
