/*
 * Checks the window shown at the end of a game and the artifacts it pays out. ShowWindow takes the
 * game's result, sets the title, buttons and panels, and after a short wait sends the reward as
 * flying icons that each credit a share on landing. The tests move time on with the host and
 * compare the profile's artifacts before and after, so they also cover leaving while part of the
 * reward is unsent. The remaining tests cover running out of lives and the automatic restart.
 */
#include "game/ui/level_finished_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "end_windows_fixture.h"
#include "engine/scene/game_object.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/reward_payout.h"

namespace game {
namespace {

using C = LevelCompletionCondition;

TEST(RewardPayoutTest, SplitsRewardsIntoDoublingStepsAndARemainder) {
  // Each step carries the reward divided by the step count, rounded down, and any remainder gets
  // an icon of its own. 350 in 6 steps gives 58 each, or 348, and a seventh icon with 2. 100 in 4
  // steps gives exactly 25 each, so there is no extra icon.
  struct Case {
    int reward, steps, share;
    std::size_t icons;
    int last;
  } cases[] = {
      {5, 1, 5, 1, 5},    {11, 2, 5, 3, 1},     {100, 4, 25, 4, 25},
      {350, 6, 58, 7, 2}, {1000, 7, 142, 8, 6}, {2000000, 17, 117647, 18, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reward);
    EXPECT_EQ(RewardPayout::StepCount(c.reward), c.steps);
    auto shares = RewardPayout::Shares(c.reward);
    ASSERT_EQ(shares.size(), c.icons);
    EXPECT_EQ(shares.front(), c.share);
    EXPECT_EQ(shares.back(), c.last);
    // The shares must add up to the reward, so rounding down loses nothing.
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0LL), c.reward);
  }
  EXPECT_TRUE(RewardPayout::Shares(0).empty());
}

struct LevelFinishedWindowTest : end_windows_test::EndWindowsTest {
  LevelFinishedWindow& Window() { return *LevelFinishedWindow::Instance(); }
  bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
  // Counts changes of the artifacts amount; as each landing icon credits its share separately,
  // this is the number of icons that arrived.
  int landings = 0;
  // Kept in the fixture because the callback writes to its counter through this.
  engine::Subscription landed;
  void CountLandings() {
    landed = profile->Player()
                 .GetCurrencyType(CurrencyType::Artifacts)
                 ->OnCurrencyAmountChanged.Subscribe([this](Currency&) { ++landings; });
  }
};

TEST_F(LevelFinishedWindowTest, EachOutcomeHasItsTitleButtonsAndPanels) {
  ConditionsStatusList twoOfThree{{LevelCondition(C::Coins, 10), true},
                                  {LevelCondition(C::Distance, 200), true},
                                  {LevelCondition(C::TimeLimit, 90), false}};
  ConditionsStatusList allMet{{LevelCondition(C::Coins, 10), true}, {LevelCondition(C::Distance, 200), true}};
  struct Case {
    const char* name;
    bool freeRun;
    // No list at all means free run. An empty list is a campaign game without conditions, which
    // counts as failed rather than completed.
    std::optional<ConditionsStatusList> conditions;
    bool record;
    const char* title;
    bool tryAgain, nextLevel, lives, badge;
    std::size_t lines;
  } cases[] = {
      {"failed", false, twoOfThree, false, "Level Failed!", true, false, true, false, 3},
      {"completed", false, allMet, false, "Level Completed!", false, true, true, false, 2},
      {"no conditions", false, ConditionsStatusList{}, false, "Level Failed!", true, false, true, false, 0},
      {"free run", true, std::nullopt, false, "You Died!", true, false, false, false, 0},
      {"free-run record", true, std::nullopt, true, "You Died!", true, false, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window().ShowWindow(c.freeRun, 350, 1, c.conditions, c.record);
    host.RunFor(0.6f);
    EXPECT_EQ(Window()._titleText->text, c.title);
    EXPECT_EQ(Window()._totalDistanceText->text, "350 m");
    EXPECT_EQ(Shown(Window()._tryAgainButton), c.tryAgain);
    EXPECT_EQ(Shown(Window()._nextLevelButton), c.nextLevel);
    EXPECT_TRUE(Shown(Window()._mainMenuButton));
    EXPECT_EQ(Window()._livesPanel->gameObject().activeSelf(), c.lives);
    EXPECT_EQ(Window()._newBestGO->activeSelf(), c.badge);
    // The campaign panel holds one line and grows by a line for each further condition.
    float campaign = Window()._campaignModeWindowHeight +
                     float(std::max<std::size_t>(c.lines, 1) - 1) * Window()._extraConditionLineHeight;
    // Three lines add two line heights to the base. The max makes zero lines count as one, since
    // the unsigned subtraction would otherwise wrap around to a huge number.
    EXPECT_EQ(Window()._window->sizeDelta.y, c.freeRun ? Window()._freeRunModeWindowHeight : campaign);
    // The window has a fixed set of lines to reuse, so those beyond this case's conditions must be
    // hidden, or marks from an earlier case would stay visible.
    for (std::size_t i = 0; i < Window()._conditionsUIs.size(); ++i) {
      auto& line = *Window()._conditionsUIs[i];
      ASSERT_EQ(line.gameObject().activeSelf(), i < c.lines) << i;
      if (i >= c.lines) continue;
      bool met = (*c.conditions)[i].second;
      EXPECT_EQ(line._completedIcon->activeSelf(), met);
      EXPECT_EQ(line._failedIcon->activeSelf(), !met);
    }
    Window().CloseWindow();
    // Leaves time for this case's payout to finish before the next case opens the same window.
    host.RunFor(3);
  }
  // The completed case was played on level 1, so level 2 is open afterwards.
  EXPECT_EQ(profile->Player().GetLevelState(2), LevelState::Unlocked);
}

TEST_F(LevelFinishedWindowTest, AFreeRunWithoutARecordPaysNothing) {
  CountLandings();
  int before = Artifacts();
  Window().ShowWindow(true, 500, 0, std::nullopt, false);
  host.RunFor(3);
  EXPECT_EQ(Artifacts(), before);
  EXPECT_EQ(landings, 0);
}

TEST_F(LevelFinishedWindowTest, ARecordOf350FliesSevenIconsAndPays350) {
  CountLandings();
  int before = Artifacts();
  Window().ShowWindow(true, 350, 0, std::nullopt, true);
  host.RunFor(0.4f);
  EXPECT_EQ(Artifacts(), before);  // the payout waits half a second, then each icon flies
  host.RunFor(3);
  EXPECT_EQ(Artifacts(), before + 350);
  // Six icons bring 58 each and the seventh brings the last 2.
  EXPECT_EQ(landings, 7);
  EXPECT_EQ(Window().unsentReward(), 0);
}

TEST_F(LevelFinishedWindowTest, DoubledIncomeDoublesTheReward) {
  // The fields are free run, distance, level, conditions and record; the last argument doubles the
  // income. A record of 350 m gives 700, a campaign game pays its 120 m even when failed, and a
  // free run without a record gives 0 even when doubled.
  EXPECT_EQ(LevelFinishedWindow::RewardFor({true, 350, 0, std::nullopt, true}, true), 700);
  EXPECT_EQ(LevelFinishedWindow::RewardFor({false, 120, 3, ConditionsStatusList{}, false}, false), 120);
  EXPECT_EQ(LevelFinishedWindow::RewardFor({true, 350, 0, std::nullopt, false}, true), 0);
  profile->SetDoubledArtifactsIncomeDate();
  int before = Artifacts();
  Window().ShowWindow(true, 350, 0, std::nullopt, true);
  host.RunFor(3.5f);
  EXPECT_EQ(Artifacts(), before + 700);
}

TEST_F(LevelFinishedWindowTest, LeavingMidPayoutCreditsTheUnsentRestAtOnce) {
  int before = Artifacts();
  // 1000 is split into seven shares of 142 and one of 6, enough icons to be caught partly sent.
  Window().ShowWindow(false, 1000, 1, ConditionsStatusList{{LevelCondition(C::Coins, 10), false}}, false);
  host.RunFor(0.62f);  // the first icons are on their way
  ASSERT_GT(Window().unsentReward(), 0);
  ASSERT_LT(Window().unsentReward(), 1000);
  // Read before the click, which sets it to zero.
  int unsent = Window().unsentReward();
  Click("MainMenuButton");
  // Only the unsent part is credited here. The icons already flying add their own shares on
  // landing, so the total comes to 1000 and no share is paid twice.
  EXPECT_EQ(Artifacts(), before + unsent);
  EXPECT_EQ(Window().unsentReward(), 0);
  host.RunFor(3);  // the icons in flight still land
  EXPECT_EQ(Artifacts(), before + 1000);
}

TEST_F(LevelFinishedWindowTest, TryAgainWithoutLivesKeepsTheWindowOpen) {
  while (profile->HasEnoughLives()) profile->OnPlayerDied();
  Window().ShowWindow(true, 10, 0, std::nullopt, false);
  host.RunFor(0.6f);
  Click("TryAgainButton");
  host.RunFor(0.6f);
  // With no lives left the press opens the no-lives window and leaves this one open, so the player
  // can still choose another button.
  EXPECT_TRUE(Window().IsOpen());
  EXPECT_TRUE(NoLivesWindow::Instance()->IsOpen());
}

TEST_F(LevelFinishedWindowTest, AutoRestartPressesTryAgainAndAGameEndRestoresTheTimeScale) {
  int shown = 0;
  // Subscribed before ShowWindow because the event fires during that call: the count is already 1
  // before any frame runs.
  auto sub = Window().OnShown.Subscribe([&](const GameResult& r) {
    ++shown;
    EXPECT_EQ(r.distanceTraveled, 42);
  });
  host.scene.time.timeScale = 0.5f;
  Window().autoRestartDelay = 0.3f;
  Window().ShowWindow(true, 42, 0, std::nullopt, false);
  // The slow motion ends inside ShowWindow, also before any frame runs.
  EXPECT_EQ(host.scene.time.timeScale, 1.0f);
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(Window().lastResult);
  // 0.4 s is past the 0.3 s delay, so the automatic press has closed the window.
  host.RunFor(0.4f);
  EXPECT_FALSE(Window().IsOpen());
}

}  // namespace
}  // namespace game
