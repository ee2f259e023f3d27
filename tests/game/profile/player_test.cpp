/*
 * Tests the rules of Player and its currencies, levels, skills and boosts in memory, without a
 * manager or a store. Most tests start from a new profile, change it through Player's methods, and
 * check both the resulting values and the events raised on the way. Handlers record into local
 * variables, so the order and number of events can be compared as well. Time comes from
 * engine::WallClock, which stands at the fixture's moment until a test moves it.
 */
#include "game/profile/player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "profile_fixture.h"

using namespace game;
using profile_test::FixedMoment;

namespace {

struct PlayerTest : profile_test::ProfileTest {};

// The comparison is by exact text, so the order of members and the spacing matter too. In the
// skills, Item1 is the level and Item2 the switch, which is on even at level 0. Dates that were
// not set are written as the smallest date without an offset.
constexpr const char* NEW_PROFILE_TEXT =
    R"({"lives":10,"gemsAmount":5,"artifactsAmount":50,"levelsDictionary":{"1":1,"2":0,"3":0,"4":0,"5":0,"6":0,)"
    R"("7":0,"8":0,"9":0,"10":0},"distanceRecord":0,"totalNumberOfGames":0,"currentTutorialStep":0,)"
    R"("currentTargetDistance":50,"isAdShownForFirstTime":true,"nextLifeRegenerationDate":"0001-01-01T00:00:00",)"
    R"("quitDate":"2024-03-05T17:04:09.5+02:00","skills":{"RopeLength":{"Item1":0,"Item2":true},)"
    R"("FirstJumpForce":{"Item1":0,"Item2":true},"ReinforcedCrackedPlatforms":{"Item1":0,"Item2":true},)"
    R"("Cape":{"Item1":0,"Item2":true},"LivesRegenerationTime":{"Item1":0,"Item2":true},)"
    R"("LivesLimit":{"Item1":0,"Item2":true}},"doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00"})";

TEST_F(PlayerTest, NewProfileHoldsTheStartingValuesAndSavesTheExactRecord) {
  Player player;
  EXPECT_EQ(player.Gems().GetCurrencyAmount(), 5);
  EXPECT_EQ(player.Artifacts().GetCurrencyAmount(), 50);
  EXPECT_EQ(player.Lives(), 10);
  EXPECT_EQ(player.GetLevelState(1), LevelState::Unlocked);
  for (int id = 2; id <= 10; ++id) EXPECT_EQ(player.GetLevelState(id), LevelState::Locked);
  EXPECT_EQ(player.Skills().size(), 6u);
  EXPECT_TRUE(player.IsAdShownForFirstTime());
  // The quit date is unset until the first Save, which stamps it with the clock. This check must
  // therefore come before the call to Save.
  EXPECT_TRUE(player.QuitDate().IsMinValue());
  EXPECT_EQ(player.Save(), NEW_PROFILE_TEXT);
  EXPECT_EQ(player.QuitDate(), FixedMoment());
}

TEST_F(PlayerTest, CurrenciesRaiseEventsOnlyForRealChanges) {
  Player player;
  int events = 0;
  player.Gems().OnCurrencyAmountChanged.Add([&](Currency&) { ++events; });
  player.Artifacts().OnCurrencyAmountChanged.Add([&](Currency&) { ++events; });
  player.AddCurrency(CurrencyType::Artifacts, 0);
  // Spending 6 of 5 gems is refused as a whole: the amount stays at 5 and no event is raised.
  // Spending exactly 5 is allowed and leaves 0.
  player.SpendCurrency(CurrencyType::Gems, 6);
  EXPECT_EQ(player.Gems().GetCurrencyAmount(), 5);
  EXPECT_EQ(events, 0);
  player.SpendCurrency(CurrencyType::Gems, 5);
  EXPECT_EQ(player.Gems().GetCurrencyAmount(), 0);
  EXPECT_EQ(events, 1);
  // Despite its name this returns the currency object, and a null pointer for a type that does not
  // exist.
  EXPECT_EQ(player.GetCurrencyType(static_cast<CurrencyType>(7)), nullptr);
}

// The sum is kept inside 32 bits: a wrapped sum would turn a rich player's hoard into a debt, or the
// reverse. Spending the most negative amount gives the most that can be held, never a wrap.
TEST_F(PlayerTest, CurrencySumsStopAtTheEndsOf32Bits) {
  constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
  // Covers both ends: MAX - 5 plus 10 stops at MAX, while MAX - 5 plus 5 reaches it exactly. At
  // the lower end, -5 plus MIN stops at MIN. The amounts held may be negative here, as the clamp
  // does not stop at zero.
  struct Case {
    std::int32_t held, added, expected;
  } cases[] = {{MAX - 5, 10, MAX}, {MAX, MAX, MAX},   {MAX, 1, MAX}, {-5, MIN, MIN},
               {MIN, -1, MIN},     {MAX - 5, 5, MAX}, {100, -40, 60}};
  for (auto c : cases) {
    Artifacts artifacts(c.held);
    artifacts.AddCurrency(c.added);
    EXPECT_EQ(artifacts.GetCurrencyAmount(), c.expected) << c.held << " + " << c.added;
  }
  Gems gems(0);
  // Taking away MIN means adding 2147483648, one more than 32 bits can hold, so the result stops
  // at 2147483647. Negating the amount in 32 bits first would overflow.
  EXPECT_TRUE(gems.SpendCurrency(MIN));
  EXPECT_EQ(gems.GetCurrencyAmount(), MAX);
}

TEST_F(PlayerTest, InterstitialIsAskedForAtGames10_12_15_18) {
  Player player;
  std::vector<int> asked;
  // The count is read inside the handler, so it must already include the game that triggered the
  // request.
  player.OnInterstitialAdAsked.Add([&] { asked.push_back(player.TotalNumberOfGames()); });
  for (int i = 0; i < 18; ++i) player.IncreaseNumberOfGames();
  EXPECT_EQ(asked, (std::vector<int>{10, 12, 15, 18}));
  // The flag is true in a new profile and turns false once ads have been asked for, the reverse of
  // what its name suggests.
  EXPECT_FALSE(player.IsAdShownForFirstTime());
}

TEST_F(PlayerTest, LevelsUnlockInOrderAndNoEntryIsMadePastTheLast) {
  Player player;
  // Completes the given level and opens the one after it. The call does not require the level to
  // be open, and for the last level it adds no entry 11.
  player.UnlockNextLevel(10);
  EXPECT_EQ(player.GetLevelState(10), LevelState::Completed);
  EXPECT_FALSE(player.LevelsDictionary().Contains(11));
  player.UnlockNextLevel(4);
  EXPECT_EQ(player.GetLevelState(5), LevelState::Unlocked);
  // Opening the next level overwrites its state whatever it was, so level 4 drops from completed
  // to unlocked.
  player.UnlockNextLevel(3);
  EXPECT_EQ(player.GetLevelState(3), LevelState::Completed);
  EXPECT_EQ(player.GetLevelState(4), LevelState::Unlocked);  // completed before, open again
  // Completed levels are reset as well: 3 and 10 become merely unlocked.
  player.UnlockAllLevels();
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(player.GetLevelState(id), LevelState::Unlocked);
}

TEST_F(PlayerTest, TutorialMovesOnUntilFinishedAndRestartsUnfinishedOnLoad) {
  Player player;
  std::vector<TutorialStep> steps;
  player.OnTutorialStepChanged.Add([&](TutorialStep s) { steps.push_back(s); });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(player.NextTutorialStep());
  // The fourth call changes nothing and returns false, so the list below holds three events and
  // not four.
  EXPECT_FALSE(player.NextTutorialStep());
  EXPECT_EQ(steps, (std::vector<TutorialStep>{TutorialStep::Step2Jump, TutorialStep::Step3ThrowLine,
                                              TutorialStep::Step4TutorialFinished}));
  struct Case {
    TutorialStep saved, loaded;
  };
  for (auto c : {Case{TutorialStep::Step1ShowTutorial, TutorialStep::Step1ShowTutorial},
                 Case{TutorialStep::Step2Jump, TutorialStep::Step1ShowTutorial},
                 Case{TutorialStep::Step3ThrowLine, TutorialStep::Step1ShowTutorial},
                 Case{TutorialStep::Step4TutorialFinished, TutorialStep::Step4TutorialFinished}}) {
    PlayerJSON record;
    record.currentTutorialStep = c.saved;
    // Only a finished tutorial survives loading. A player who left at the second or third step
    // begins again at the first.
    EXPECT_EQ(Player(record).CurrentTutorialStep(), c.loaded);
  }
}

TEST_F(PlayerTest, RecordsBoostsAndDoubledIncome) {
  Player player;
  // A record has to be exceeded, not equalled: 0 does not beat the initial 0, and the second 120
  // does not beat the first. A successful call also stores the new distance.
  EXPECT_FALSE(player.HasBeatRecord(0));
  EXPECT_TRUE(player.HasBeatRecord(120));
  EXPECT_FALSE(player.HasBeatRecord(120));
  EXPECT_EQ(player.DistanceRecord(), 120);
  std::vector<BoostType> boosts;
  player.OnBoostActivated.Add([&](BoostType b) { boosts.push_back(b); });
  player.ActivateBoost(BoostType::SlowMotion);
  // Switching off raises the same event as activation, with None as its value.
  player.DeactivateBoost();
  EXPECT_EQ(boosts, (std::vector<BoostType>{BoostType::SlowMotion, BoostType::None}));
  EXPECT_FALSE(player.HasDoubledArtifactsIncome());
  player.SetDoubledArtifactsIncomeDate();
  engine::WallClock::Advance(299.9);
  EXPECT_TRUE(player.HasDoubledArtifactsIncome());
  // The end moment is set directly instead of advancing by another 0.1 s, so rounding in the sum
  // cannot decide the result.
  engine::WallClock::Set(FixedMoment().AddSeconds(300), 120);
  EXPECT_FALSE(player.HasDoubledArtifactsIncome());  // false at the end moment itself
}

TEST_F(PlayerTest, SkillValuesFollowLevelAndSwitch) {
  Player player;
  Skill* rope = player.GetSkill(SkillType::RopeLength);
  EXPECT_FALSE(rope->IsUnlocked());
  // The first upgrade, from level 0, costs nothing.
  EXPECT_EQ(rope->GetUpgradeCost(), CurrencyData(CurrencyType::Artifacts, 0));
  EXPECT_FLOAT_EQ(rope->GetValue(), 3.0f);
  std::vector<std::pair<Skill*, int>> upgraded;
  // The level is copied during the event, which shows that it has already been raised by then.
  // Comparing pointers shows that upgrades keep the same Skill object, so rope stays valid.
  auto sub = player.OnSkillUpgraded.Subscribe([&](Skill& s) { upgraded.push_back({&s, s.Level}); });
  for (int i = 0; i < 3; ++i) player.UpgradeSkill(SkillType::RopeLength);
  sub.Reset();
  EXPECT_EQ(upgraded, (std::vector<std::pair<Skill*, int>>{{rope, 1}, {rope, 2}, {rope, 3}}));
  // Switching a skill off brings back the base length of 3.0 but keeps its level, so switching it
  // on again gives the level 3 value of 4.5 without a new upgrade.
  player.DeactivateSkill(SkillType::RopeLength);
  EXPECT_FLOAT_EQ(rope->GetValue(), 3.0f);
  player.ActivateSkill(SkillType::RopeLength);
  EXPECT_FLOAT_EQ(rope->GetValue(), 4.5f);
  // The cast is unchecked and holds only as long as this SkillType is backed by a FirstJumpForce
  // object.
  auto* jump = static_cast<FirstJumpForce*>(player.GetSkill(SkillType::FirstJumpForce));
  player.UpgradeSkill(SkillType::FirstJumpForce);
  EXPECT_FLOAT_EQ(jump->GetVectorValue().x, 0.85f);
  EXPECT_FLOAT_EQ(jump->GetVectorValue().y, 1.05f);
  // The effect of this skill lies in its vector, so the plain value stays 0 even after an upgrade.
  EXPECT_EQ(jump->GetValue(), 0.0f);
  auto* cape = static_cast<Cape*>(player.GetSkill(SkillType::Cape));
  // Gliding needs both a level above 0 and the switch. The switch is on from the start, so here it
  // is the level that is lacking, and after the deactivation below it is the switch.
  EXPECT_FALSE(cape->CanGlide());
  player.UpgradeSkill(SkillType::Cape);
  EXPECT_TRUE(cape->CanGlide());
  player.DeactivateSkill(SkillType::Cape);
  EXPECT_FALSE(cape->CanGlide());
}

}  // namespace
