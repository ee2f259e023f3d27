/*
 * Plays whole attempts through the game manager and checks how they are measured, ended, judged
 * and paid for. A test builds a level from a set of conditions, starts it, moves the avatar by
 * hand and steps the host so that triggers and clocks run. Results are then read from the manager
 * while the attempt lasts, or from the level finished window once it has ended. Gravity is off
 * unless a test needs a fall, which keeps distances exact.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/gameplay/world_fixture.h"
#include "game/ui/game_pause.h"

namespace gameplay_test {
namespace {

using C = game::LevelCompletionCondition;

/// A started campaign game with the avatar in flight and no gravity, moved by hand.
struct GameManagerTest : WorldTest {
  // The order matters: the level must exist before it starts, and the velocity is cleared after
  // the first jump so the avatar hangs still until a test places it.
  void StartFlying(game::ConditionsDictionary conditions, int length = 0) {
    FinishTutorial();
    AddLevel(41, std::move(conditions), length);
    StartLevel(41);
    NoGravity();
    avatar->MakeFirstJump();
    body->SetVelocity({});
    ASSERT_TRUE(avatar->IsSwinging);
  }
  const game::GameResult& Result() {
    auto& r = game::LevelFinishedWindow::Instance()->lastResult;
    EXPECT_TRUE(r.has_value());
    return *r;
  }
  bool Passed(C condition) {
    for (auto& [c, passed] : *Result().conditions)
      if (c.completionCondition == condition) return passed;
    // Without this failure, a condition missing from the result would look the same as one that
    // was not passed.
    ADD_FAILURE() << "no such condition";
    return false;
  }
};

TEST_F(GameManagerTest, DistanceIsRoundedUpNeverNegativeAndFallsWhenMovingBack) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  StartFlying(conditions);
  struct Case {
    float dx;
    // Metres are the distance from the start rounded up, with zero as the floor: 0.2 counts as 1,
    // 5.5 as 6, and -3 as 0. Going back from 5.5 to 2.5 lowers the count to 3, so this is the
    // present distance and not the best one.
    int metres;
  } cases[] = {{-3, 0}, {0, 0}, {0.2f, 1}, {2, 2}, {5.5f, 6}, {2.5f, 3}, {-0.5f, 0}};
  for (auto c : cases) {
    Place({start.x + c.dx, start.y + 4});
    host.Step();
    EXPECT_EQ(manager->DistanceTraveled(), c.metres) << "dx " << c.dx;
    EXPECT_EQ(Value(C::Distance), float(c.metres)) << "dx " << c.dx;
  }
}

TEST_F(GameManagerTest, TimeLimitRunsOnlyInFlightAndEndsTheGameAtZero) {
  FinishTutorial();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  conditions.Set(C::TimeLimit, 2);
  AddLevel(41, conditions);
  StartLevel(41);
  NoGravity();
  // Still on the ground, so half a second passes without touching the limit.
  host.Steps(30);
  EXPECT_EQ(Value(C::TimeLimit), 2);
  avatar->MakeFirstJump();
  body->SetVelocity({});
  // Clear of the start zone, whose trigger would start the attempt over and refill the clock.
  Place({start.x + 1, start.y + 4});
  host.RunFor(1.0f);
  EXPECT_NEAR(Value(C::TimeLimit), 1.0f, 0.02f);
  EXPECT_TRUE(manager->IsGameStarted);
  // Together with the first second this makes 2.1 s, just past the limit of 2. The game ends and
  // the avatar is put back at the start.
  host.RunFor(1.1f);
  EXPECT_FALSE(manager->IsGameStarted);
  EXPECT_FALSE(avatar->IsSwinging);
  EXPECT_EQ(avatar->transform().position().x, start.x);
  EXPECT_FALSE(Passed(C::TimeLimit));
  EXPECT_FALSE(Result().Completed());
}

TEST_F(GameManagerTest, CoinsOnlyLevelIsWonOnTheLastCoin) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Coins, 3);
  // No distance is among the conditions, so the level is given its length directly.
  StartFlying(conditions, 100);
  Place({start.x + 10, start.y + 4});
  host.Step();
  manager->OnCoinCollected();
  manager->OnCoinCollected();
  EXPECT_TRUE(manager->IsGameStarted);
  manager->OnCoinCollected();
  EXPECT_FALSE(manager->IsGameStarted);
  EXPECT_FALSE(avatar->IsSwinging);
  EXPECT_EQ(avatar->transform().position().x, start.x);
  EXPECT_TRUE(Passed(C::Coins));
  EXPECT_TRUE(Result().Completed());
}

TEST_F(GameManagerTest, CoinsBesideADistanceNeverEndTheGame) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Coins, 2);
  conditions.Set(C::Distance, 60);
  StartFlying(conditions);
  // Twice the target: the count runs on to 4, and the game goes on because the distance is still
  // to be covered.
  for (int i = 0; i < 4; ++i) manager->OnCoinCollected();
  EXPECT_TRUE(manager->IsGameStarted);
  EXPECT_EQ(Value(C::Coins), 4);
}

TEST_F(GameManagerTest, FallingBackOnTheStartZoneStartsOverWithoutADeath) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  conditions.Set(C::TimeLimit, 30);
  StartFlying(conditions);
  int lives = Player().Lives();
  Place({start.x + 8, start.y + 4});
  // Uses up some of the time limit, so the full 30 seen later can only come from a reset.
  host.RunFor(0.5f);
  ASSERT_EQ(manager->DistanceTraveled(), 8);
  ASSERT_LT(Value(C::TimeLimit), 30);
  // Onto the start zone's trigger.
  Place({start.x, start.y});
  host.Steps(3);
  EXPECT_TRUE(manager->IsGameStarted);
  EXPECT_TRUE(avatar->IsAlive);
  EXPECT_FALSE(avatar->IsSwinging);
  EXPECT_EQ(manager->DistanceTraveled(), 0);
  EXPECT_EQ(Value(C::Distance), 0);
  EXPECT_EQ(Value(C::TimeLimit), 30);
  EXPECT_EQ(Player().Lives(), lives);
  EXPECT_FALSE(game::LevelFinishedWindow::Instance()->lastResult.has_value());
}

TEST_F(GameManagerTest, TheFinishEndsTheGameAndPaysItsRewardOnceWhenTouchedAgain) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 40);
  StartFlying(conditions);
  auto* window = game::LevelFinishedWindow::Instance();
  int shown = 0;
  // Counts the showings, because lastResult alone cannot tell one finish from two.
  engine::Subscription counted = window->OnShown.Subscribe([&](const game::GameResult&) { ++shown; });
  auto artifacts = [&] { return Player().GetCurrencyType(game::CurrencyType::Artifacts)->GetCurrencyAmount(); };
  int before = artifacts();
  engine::Vector3 finish = host.scene.Find("FinishTrigger")->transform().position();
  // Onto the finish, off it, and back while the result is on screen, as an avatar left to fall may.
  for (float dx : {0.0f, 3.0f, 0.0f}) {
    Place({finish.x + dx, finish.y + 2});
    host.Steps(3);
  }
  // Leaves time for anything the later touches set off to show up before the counts are checked.
  host.RunFor(4);
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(Result().Completed());
  // The reward is one artifact for each metre travelled, so a second payment would double this
  // difference.
  EXPECT_EQ(artifacts() - before, Result().distanceTraveled);
}

TEST_F(GameManagerTest, DeathInTheCampaignTakesOneLife) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  StartFlying(conditions);
  int lives = Player().Lives();
  // Into the water.
  Physics().SetGravity({0, -9});
  Place({start.x + 6, start.y - 1});
  body->SetVelocity({0, -5});
  host.RunFor(2);
  EXPECT_FALSE(manager->IsGameStarted);
  EXPECT_EQ(Player().Lives(), lives - 1);
  EXPECT_FALSE(Passed(C::Distance));
}

/// The pass mark of each condition at the end of an attempt, from a level holding all four.
struct Verdict {
  // Also becomes the name of the test case, so it must be unique and hold only characters
  // GoogleTest accepts in names.
  const char* name;
  int coins;
  int metres;
  int linesThrown;
  bool dies;
  bool coinsPass, distancePass, timePass, linesPass;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const Verdict& v, std::ostream* os) { *os << v.name; }

struct ConditionVerdictTest : GameManagerTest, ::testing::WithParamInterface<Verdict> {};

TEST_P(ConditionVerdictTest, EachConditionIsJudgedByItsOwnRule) {
  const Verdict& v = GetParam();
  game::ConditionsDictionary conditions;
  conditions.Set(C::Coins, 2);
  conditions.Set(C::Distance, 40);
  conditions.Set(C::TimeLimit, 30);
  conditions.Set(C::RopeUseLimit, 2);
  StartFlying(conditions);
  // Collecting both coins does not end the attempt, since the level also has a distance.
  for (int i = 0; i < v.coins; ++i) manager->OnCoinCollected();
  for (int i = 0; i < v.linesThrown; ++i) manager->UseRope();
  // High above the finish, so the distance counts without ending the game.
  Place({start.x + float(v.metres), start.y + 30});
  host.Step();
  ASSERT_EQ(manager->DistanceTraveled(), v.metres);
  if (v.dies) {
    // A trigger on the hazards layer, placed right on the avatar, kills it where it is. The
    // distance reached stays past the target, so a failed distance can only be due to the death.
    engine::GameObject* hazard = host.scene.CreateObject("Hazard");
    hazard->layer = game::Layers::Hazards;
    hazard->transform().SetPosition(avatar->transform().position());
    engine::ColliderSettings trigger;
    trigger.isTrigger = true;
    hazard->AddComponent<engine::BoxCollider>(engine::Vector2{1, 1}, trigger);
    host.Steps(2);
  }
  ASSERT_EQ(avatar->IsAlive, !v.dies);
  std::map<C, bool> passed;
  // Asked of the manager directly, because an attempt that is still running has no result in the
  // window yet.
  for (auto& [c, pass] : manager->GetConditionsStatusList()) passed[c.completionCondition] = pass;
  EXPECT_EQ(passed[C::Coins], v.coinsPass);
  EXPECT_EQ(passed[C::Distance], v.distancePass);
  EXPECT_EQ(passed[C::TimeLimit], v.timePass);
  EXPECT_EQ(passed[C::RopeUseLimit], v.linesPass);
}

// Coins and distance are targets to reach, so 1 of 2 and 39 of 40 fail. Time and lines are limits
// not to exceed, so spending both lines of 2 passes and a third fails.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionVerdictTest,
                         ::testing::Values(Verdict{"AliveWithEverythingMet", 2, 41, 1, false, true, true, true, true},
                                           Verdict{"ExactlyNoLinesLeftStillPasses", 2, 41, 2, false, true, true, true,
                                                   true},
                                           Verdict{"ALineTooManyFails", 2, 41, 3, false, true, true, true, false},
                                           Verdict{"ShortOfEveryTarget", 1, 39, 0, false, false, false, true, true},
                                           // Coins count dead or alive; the rest need the avatar alive.
                                           Verdict{"DeadPastTheDistance", 2, 41, 0, true, true, false, false, false}),
                         [](const ::testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ExtraRopesAddToTargetAndValueAgainAfterARestart) {
  FinishTutorial();
  game::ConditionsDictionary conditions;
  conditions.Set(C::RopeUseLimit, 5);
  conditions.Set(C::Distance, 60);
  AddLevel(41, conditions);
  manager->StartCampaignLevel(41);
  EXPECT_TRUE(manager->CanPlayerActivateBoost(game::BoostType::ExtraRopes));
  game::PlayerManager::Instance()->ActivateBoost(game::BoostType::ExtraRopes);
  // The boost adds 10 to the level's 5, both in the target and in the current value.
  EXPECT_EQ(manager->LevelConditions().At(C::RopeUseLimit), 15);
  EXPECT_EQ(Value(C::RopeUseLimit), 15);
  // A restart must keep the boost without adding it twice: 5 would mean it was lost, and 25 that
  // it was stacked on the raised target.
  manager->RestartGame();
  EXPECT_EQ(manager->LevelConditions().At(C::RopeUseLimit), 15);
  EXPECT_EQ(Value(C::RopeUseLimit), 15);
}

// The shop opened from the top bar mid-flight holds the world; a pause that comes over it (the window
// lost its focus) and is resumed leaves it held until the shop is closed.
TEST_F(GameManagerTest, ResumingOverTheShopKeepsTheWorldWaiting) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  StartFlying(conditions);
  Place({start.x + 2, start.y + 4});
  game::ShopScreen::Instance()->SwitchShopScreenState(game::ShopType::Misc);
  host.Step();
  ASSERT_TRUE(host.scene.time.paused);
  host.scene.SetFocused(false);
  host.Step();
  ASSERT_TRUE(game::GamePause::Instance()->IsPaused());
  host.scene.SetFocused(true);
  game::GamePause::Instance()->Resume();
  // Gives the avatar speed, so if the world runs under the shop its position gives that away.
  body->SetVelocity({4, 0});
  host.Steps(30);
  EXPECT_TRUE(host.scene.time.paused);
  EXPECT_EQ(avatar->transform().position().x, start.x + 2) << "the world ran under the shop";
  // Closing the shop releases the last hold on time, and the speed set earlier carries the avatar
  // on.
  game::ShopScreen::Instance()->OnBack();
  host.Steps(30);
  EXPECT_FALSE(host.scene.time.paused);
  EXPECT_GT(avatar->transform().position().x, start.x + 2);
}

TEST_F(GameManagerTest, FreeRunTargetRisesByFiftyAndIsSaved) {
  FinishTutorial();
  manager->StartFreeRunLevel();
  game::BoostsWindow::Instance()->ActiveSelectedBoost();
  EXPECT_FALSE(manager->CanPlayerActivateBoost(game::BoostType::ExtraRopes));
  int target = manager->LevelConditions().At(C::Distance);
  NoGravity();
  avatar->MakeFirstJump();
  // Exactly on the target, which is enough to reach it. The next one is 50 further, and both the
  // running level and the player manager must hold it.
  Place({start.x + float(target), start.y + 4});
  host.Step();
  EXPECT_EQ(manager->LevelConditions().At(C::Distance), target + 50);
  EXPECT_EQ(game::PlayerManager::Instance()->GetCurrentTargetDistance(), target + 50);
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

struct DeathTest : WorldTest {
  /// Drops the avatar into the water ahead of the start.
  void Drown() {
    Place({start.x + 6, start.y - 1});
    body->SetVelocity({0, -5});
    host.RunFor(2);
  }
};

// The same fall is made twice, before and after the game starts, so only the started game explains
// the different outcome. The lives are read first and must be unchanged after both.
TEST_F(DeathTest, FreeRunDeathTakesNoLifeAndWaterBeforeTheStartDoesNothing) {
  FinishTutorial();
  manager->StartFreeRunLevel();
  int lives = Player().Lives();
  // The boosts window is still open: the game has not started.
  Drown();
  EXPECT_TRUE(avatar->IsAlive);
  EXPECT_FALSE(game::LevelFinishedWindow::Instance()->lastResult.has_value());
  // Closing the boosts window starts the game; the jump after it puts the avatar in flight, and
  // only then does the water count.
  game::BoostsWindow::Instance()->ActiveSelectedBoost();
  avatar->MakeFirstJump();
  Drown();
  EXPECT_FALSE(manager->IsGameStarted);
  ASSERT_TRUE(game::LevelFinishedWindow::Instance()->lastResult.has_value());
  EXPECT_TRUE(game::LevelFinishedWindow::Instance()->lastResult->isFreeRunMode);
  EXPECT_EQ(Player().Lives(), lives);
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

TEST_F(GameManagerTest, SlowMotionHalvesTheClockOnlyWhileTheLineIsHeld) {
  game::ConditionsDictionary conditions;
  conditions.Set(C::Distance, 60);
  conditions.Set(C::TimeLimit, 10);
  StartFlying(conditions);
  Player().ActivateBoost(game::BoostType::SlowMotion);
  engine::Vector2 at{start.x + 3, start.y + 6};
  Place(at);
  engine::Vector3 d = rope->AimDirection();
  // Two units along the aim from where the avatar hangs, so the press is sure to attach the line.
  HookBox(at + engine::Vector2{d.x, d.y} * 2.0f, {0.6f, 0.6f});
  host.Step();
  float before = Value(C::TimeLimit);
  host.Press();
  host.RunFor(1);
  ASSERT_TRUE(rope->IsRopeAttached);
  // At 60 steps a second, the press frame takes 1/60 s and the other 59 take 1/120 s each, so
  // about 0.508 s leave the clock.
  float held = before - Value(C::TimeLimit);
  host.Release();
  // The release gets a step of its own before the clock is read, which keeps that frame out of the
  // full-speed second measured next.
  host.Step();
  float released = Value(C::TimeLimit);
  host.RunFor(1);
  // The press frame itself still ran at full speed.
  EXPECT_NEAR(held, 0.5f + 1.0f / 120, 0.01f);
  EXPECT_NEAR(released - Value(C::TimeLimit), 1.0f, 0.01f);
}

}  // namespace
}  // namespace gameplay_test
