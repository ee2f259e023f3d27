/*
 * Lays whole levels through the level manager and counts what ends up active: platform segments,
 * coins, water and the end platform. Each layout test sets the widths it needs, builds the
 * fixture's world, adds level 1 and only then calls SetupLevel, so the expected counts follow from
 * whole divisions of the level length. Two tests make one of those divisions come to 0 and check
 * what was already laid when the error came. The rest cover the coin respawn and the bouncy
 * platform boost.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/level/level_fixture.h"

namespace level_test {
namespace {

using C = game::LevelCompletionCondition;

// In the 150 m row, 150 / 30 gives 5 segments, (5 + 50) / 5 = 11 coins each make 55, and water is
// 150 / 30 = 5 pieces plus 2 spare.
struct LayCase {
  int length;
  float platformWidth, waterWidth;
  int coinTarget;  // 0: no coins condition
  std::size_t platformSegments, coinsLaid, waterSegments;
};

// LevelTest already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring a second one.
struct LevelManagerLayTest : LevelTest, ::testing::WithParamInterface<LayCase> {};

TEST_P(LevelManagerLayTest, LaysSegmentsWaterCoinsAndTheEndPlatform) {
  LayCase c = GetParam();
  platformWidth = c.platformWidth;
  waterWidth = c.waterWidth;
  Build();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, c.length);
  // A target of 0 leaves the condition out altogether, which must lay no coins, not the 50 / 5 =
  // 10 a segment that the formula would give.
  if (c.coinTarget > 0) conditions.Set(C::Coins, c.coinTarget);
  AddLevel(1, 0, conditions);
  levelManager->SetupLevel(1);
  EXPECT_EQ(Active<game::PlatformsSegment>(segment).size(), c.platformSegments);
  EXPECT_EQ(Active<game::Coin>(coin).size(), c.coinsLaid);
  EXPECT_EQ(Active<game::Water>(water).size(), c.waterSegments);
  EXPECT_TRUE(endPlatform->activeSelf());
  // The end platform stands 1 m past the level's length, at x = 101 for 100 m.
  EXPECT_EQ(endPlatform->transform().position(), (engine::Vector3{float(c.length + 1), -0.5f, 0}));
  EXPECT_FALSE(bounds->IsInfinteLevel);
}

// 100 m over 20 m platforms and 30 m water: 5 segments with (10 + 50) / 5 = 12 coins each, 3 + 2 water.
INSTANTIATE_TEST_SUITE_P(Lengths, LevelManagerLayTest,
                         ::testing::Values(LayCase{100, 20, 30, 10, 5, 60, 5}, LayCase{100, 20, 30, 0, 5, 0, 5},
                                           LayCase{150, 30, 30, 5, 5, 55, 7}));

// 30 / 40 gives 0 platform segments, so SetupLevel throws before it lays platforms or water.
TEST_F(LevelTest, TooShortForOnePlatformSegmentLaysNothing) {
  platformWidth = 40;
  Build();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 30);
  AddLevel(1, 0, conditions);
  try {
    levelManager->SetupLevel(1);
    // FAIL() returns from the test, so the checks after the catch run only once the expected error
    // has come.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("Parameter cannot be less than 1"), std::string::npos) << message;
    EXPECT_NE(message.find("platformsSegmentCount"), std::string::npos) << message;
  }
  EXPECT_TRUE(Active<game::PlatformsSegment>(segment).empty());
  EXPECT_TRUE(Active<game::Water>(water).empty());
  // A setup that ran to its end would have put it at 30 + 1 = 31.
  EXPECT_EQ(endPlatform->transform().position().x, 60);
}

// 50 / 20 gives 2 platform segments but 50 / 60 gives 0 water pieces, so the error comes after the
// platforms, coins and 2 spare water pieces are laid, and before the end platform moves to 51.
TEST_F(LevelTest, TooShortForOneWaterSegmentLaysPlatformsCoinsAndSpareWaterOnly) {
  platformWidth = 20;
  waterWidth = 60;
  Build();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Coins, 4);
  AddLevel(1, 50, conditions);
  try {
    levelManager->SetupLevel(1);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("Parameter cannot be less than 1"), std::string::npos) << message;
    EXPECT_NE(message.find("waterSegmentsCount"), std::string::npos) << message;
  }
  EXPECT_EQ(Active<game::PlatformsSegment>(segment).size(), 2u);
  // (4 + 50) / 2 = 27 asked of each segment, which has 15 spots.
  EXPECT_EQ(Active<game::Coin>(coin).size(), 30u);
  EXPECT_EQ(Active<game::Water>(water).size(), 2u);
  EXPECT_EQ(endPlatform->transform().position().x, 60);
}

TEST_F(LevelTest, RestartEmptiesTheCoinsForOneFrameThenLaysEveryOneAgain) {
  Build();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Coins, 10);
  AddLevel(1, 100, conditions);
  game::GameManager::Instance()->CurrentGameMode = game::GameMode::Campaign;
  levelManager->SetupLevel(1);
  auto laid = Active<game::Coin>(coin);
  // An ASSERT, because laid[0] to laid[2] are indexed below.
  ASSERT_EQ(laid.size(), 60u);
  std::vector<engine::Vector3> spots;
  for (auto* c : laid) spots.push_back(c->transform().position());
  // Three collected, and one of them returned twice.
  laid[0]->ReturnToPool();
  laid[1]->ReturnToPool();
  laid[2]->ReturnToPool();
  laid[2]->ReturnToPool();
  host.Step();
  levelManager->SpawnNewCoins();
  // The respawn spans two frames: the old coins go at once, and the next Step() lays the new ones.
  EXPECT_TRUE(Active<game::Coin>(coin).empty());
  host.Step();
  auto back = Active<game::Coin>(coin);
  ASSERT_EQ(back.size(), 60u);
  std::size_t atSpots = 0;
  // Coins may come back in another order, so each is looked up among all the old spots instead of
  // being compared pair by pair.
  for (auto* c : back) atSpots += std::find(spots.begin(), spots.end(), c->transform().position()) != spots.end();
  EXPECT_EQ(atSpots, 60u);
  // No coin was made twice over: the pool still holds only the 60 made at first.
  EXPECT_EQ(coin->poolInstanceForTemplate->createdCount(), 60u);
}

TEST_F(LevelTest, NoCoinsConditionMeansNoCoinsAndNoRespawn) {
  Build();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 100);
  AddLevel(1, 0, conditions);
  levelManager->SetupLevel(1);
  levelManager->SpawnNewCoins();
  // A respawn shows one frame after the call, so a wrong one would be visible by now.
  host.Steps(2);
  EXPECT_TRUE(Active<game::Coin>(coin).empty());
}

TEST_F(LevelTest, BoostsSwitchTheBouncyPlatform) {
  Build();
  host.Step();
  auto& player = game::PlayerManager::Instance()->Player();
  player.ActivateBoost(game::BoostType::BouncyPlatform);
  EXPECT_TRUE(bouncy->gameObject().activeSelf());
  // Nothing ends the first boost here; turning on a different one is enough to switch the platform
  // off.
  player.ActivateBoost(game::BoostType::SlowMotion);
  EXPECT_FALSE(bouncy->gameObject().activeSelf());
}

}  // namespace
}  // namespace level_test
