/*
 * Checks the in-game display: condition values, the distance gauge, the next-target line and the
 * lives panel. The fixture stops the clock, makes a profile and builds the interface on top of it,
 * so changes to the profile or the tutorial show up in the panels without a running game. Tests
 * call GameUI or the profile, move game time on with the host where an effect takes time, and read
 * the widgets' fields. Free-run behaviour is chosen through the fallback mode, which is shared
 * state and is put back after each test.
 */
#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "engine/time/wall_clock.h"
#include "game/level/game_resources_database.h"
#include "game/level/sprites_loader_manager.h"
#include "game/ui/condition_value_display.h"
#include "game/ui/game_mode_link.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"
#include "game/ui/level_completion_condition_ui.h"
#include "game/ui/popup_window.h"
#include "game/ui/profile_link.h"
#include "game/ui/test_ui.h"
#include "support/own_profile.h"
#include "support/singletons.h"

namespace game {
namespace {

using C = LevelCompletionCondition;

TEST(ConditionValueTextTest, WritesEveryConditionAsShown) {
  // Coins stop at the target, so 11 of 8 reads 8/8, but keep a fraction such as 2.5. Distance
  // loses its fraction: 120.9 gives 120/500m. Time is cut to whole seconds, so 65.7 gives 01:05,
  // and slightly below zero still reads 00:00. Rope uses show the current value alone.
  struct Case {
    C condition;
    float current, target;
    const char* text;
  } cases[] = {
      {C::Coins, 3, 10, "3/10"},       {C::Coins, 2.5f, 10, "2.5/10"},         {C::Coins, 8, 8, "8/8"},
      {C::Coins, 11, 8, "8/8"},        {C::Distance, 120.9f, 500, "120/500m"}, {C::TimeLimit, 65.7f, 90, "01:05"},
      {C::TimeLimit, 90, 90, "01:30"}, {C::TimeLimit, 0.4f, 90, "00:00"},      {C::TimeLimit, -0.01f, 90, "00:00"},
      {C::RopeUseLimit, 7, 10, "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConditionValueDisplay::GetValueText(c.condition, c.current, c.target), c.text)
        << Enums::GetEnumName(c.condition) << " " << c.current;
}

class GameUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ResetSingletons();
    // A stopped clock, so the next life's countdown reads the same in every run.
    engine::DateTime moment;
    engine::DateTime::FromParts(2024, 3, 5, 17, 4, 9, 0, moment);
    engine::WallClock::Set(moment, 0);
    // Made before the interface with three lives, the count that the lives panel is expected to
    // show at first.
    profile.Make(host.scene, 0, 0, 3);
    GameModeLink::SetFallbackMode(GameMode::Campaign);
    made = BuildGameInterface(host.scene);
    ui = made.gameUI;
    host.Step();
  }
  void TearDown() override {
    // The fallback mode outlives the fixture, so a free-run test would otherwise pass its mode on
    // to the next one.
    GameModeLink::SetFallbackMode(GameMode::Campaign);
    testing_support::ResetSingletons();
  }
  // Find gives a pointer to the stored reference, hence the two dereferences. The condition must
  // have a display, as the result is not checked.
  ConditionValueDisplay& Display(C condition) { return **ui->_displays.displays.Find(condition); }

  engine::TestHost host;
  testing_support::OwnProfile profile;
  GameInterface made;
  GameUI* ui = nullptr;
};

TEST_F(GameUITest, ShowsExactlyTheLevelsConditionsWithTheirIcons) {
  // The first list holds the current values, the second the targets, and the flag decides whether
  // the traveled-distance gauge is shown.
  ui->InitDisplays({{C::TimeLimit, 90}, {C::RopeUseLimit, 10}}, {{C::TimeLimit, 90}, {C::RopeUseLimit, 10}}, true);
  EXPECT_FALSE(Display(C::Coins).gameObject().activeSelf());
  EXPECT_FALSE(Display(C::Distance).gameObject().activeSelf());
  EXPECT_TRUE(Display(C::TimeLimit).gameObject().activeSelf());
  EXPECT_EQ(Display(C::TimeLimit)._valueText->text, "01:30");
  // In campaign the bar holds a fraction: 90 of 90 is 1, and 9 of 10 rope uses below is 0.9.
  EXPECT_FLOAT_EQ(Display(C::TimeLimit)._progressBar->value(), 1);
  EXPECT_EQ(Display(C::RopeUseLimit)._valueText->text, "10");
  ASSERT_TRUE(Display(C::TimeLimit)._displayIcon->sprite);
  EXPECT_EQ(Display(C::TimeLimit)._displayIcon->sprite->name, "TimeLimit");
  EXPECT_TRUE(ui->_traveledDistanceDisplay->gameObject().activeSelf());

  ui->RefreshDisplay(C::RopeUseLimit, 9, 10);
  EXPECT_EQ(Display(C::RopeUseLimit)._valueText->text, "9");
  EXPECT_FLOAT_EQ(Display(C::RopeUseLimit)._progressBar->value(), 0.9f);
  // A second call replaces the first setup, and the false flag now hides the gauge.
  ui->InitDisplays({{C::Distance, 0}}, {{C::Distance, 500}}, false);
  EXPECT_FALSE(ui->_traveledDistanceDisplay->gameObject().activeSelf());
}

TEST_F(GameUITest, DistanceGaugeShowsTheLevelLength) {
  ui->InitTraveledDistanceDisplay(0, 400);
  ui->RefreshTraveledDistanceDisplay(100, 400);
  EXPECT_EQ(ui->_traveledDistanceDisplay->_valueText->text, "100/400m");
  EXPECT_FLOAT_EQ(ui->_traveledDistanceDisplay->_progressBar->value(), 0.25f);
  EXPECT_EQ(ui->_traveledDistanceDisplay->_displayIcon->sprite->name, "Distance");
}

TEST_F(GameUITest, FreeRunBarShowsTheLastFiftyMetresBeforeTheTarget) {
  GameModeLink::SetFallbackMode(GameMode::FreeRun);
  auto& bar = *Display(C::Distance)._progressBar;
  // In free run the bar counts metres instead of a fraction. It reaches from the starting value to
  // the target, here 0 to 300, so 150 is stored as it is.
  ui->InitDisplays({{C::Distance, 0}}, {{C::Distance, 300}}, false);
  EXPECT_FLOAT_EQ(bar.minValue(), 0);
  EXPECT_FLOAT_EQ(bar.maxValue(), 300);
  ui->RefreshDisplay(C::Distance, 150, 300);
  EXPECT_FLOAT_EQ(bar.value(), 150);
  // Once 300 is reached the next target is 350, so the bar covers only the 50 metres between them.
  ui->InitDisplays({{C::Distance, 300}}, {{C::Distance, 350}}, false);
  EXPECT_FLOAT_EQ(bar.minValue(), 300);
  EXPECT_FLOAT_EQ(bar.maxValue(), 350);
  EXPECT_EQ(Display(C::Distance)._valueText->text, "300/350m");
}

TEST_F(GameUITest, ReachedTargetShowsTheMarkThenTheNewTarget) {
  auto& label = *ui->_nextTargetDistanceText;
  ui->RefreshNextTargetDistanceText(true, 300, false);
  EXPECT_EQ(label.text, "Can you reach <color=orange>300</color> m?");
  // The last argument says the old target was just reached. The mark goes up at once, while the
  // text keeps 300 until the mark is gone.
  ui->RefreshNextTargetDistanceText(true, 350, true);
  EXPECT_TRUE(ui->_targetDistanceCompleteIcon->activeSelf());
  // The mark runs on game time: a paused game keeps it up.
  host.scene.time.timeScale = 0;
  host.RunFor(2.0f);
  EXPECT_TRUE(ui->_targetDistanceCompleteIcon->activeSelf());
  host.scene.time.timeScale = 1;
  // The paused two seconds did not count. The mark is still up after 1.4 s of game time and gone
  // after 1.6 s, so it ends between the two, and the text changes with it.
  host.RunFor(1.4f);
  EXPECT_EQ(label.text, "Can you reach <color=orange>300</color> m?");
  host.RunFor(0.2f);
  EXPECT_FALSE(ui->_targetDistanceCompleteIcon->activeSelf());
  EXPECT_EQ(label.text, "Can you reach <color=orange>350</color> m?");
  // A false first argument hides the whole line.
  ui->RefreshNextTargetDistanceText(false, 0, false);
  EXPECT_FALSE(label.gameObject().activeSelf());
}

TEST_F(GameUITest, FreeRunTargetLineWaitsForTheTutorial) {
  // In campaign the tutorial leaves the line alone.
  GameModeLink::SetFallbackMode(GameMode::Campaign);
  ui->RefreshNextTargetDistanceText(true, 300, false);
  ASSERT_TRUE(profile.player().NextTutorialStep());  // to the jump
  EXPECT_TRUE(ui->_nextTargetDistanceText->gameObject().activeSelf());
  // From here the tutorial steps are taken in free run: the line hides while the tutorial is still
  // going and returns when it ends.
  GameModeLink::SetFallbackMode(GameMode::FreeRun);
  ASSERT_TRUE(profile.player().NextTutorialStep());  // to the first line
  EXPECT_FALSE(ui->_nextTargetDistanceText->gameObject().activeSelf());
  ASSERT_TRUE(profile.player().NextTutorialStep());  // finished
  EXPECT_TRUE(ui->_nextTargetDistanceText->gameObject().activeSelf());
}

TEST_F(GameUITest, LivesPanelShowsLivesOrTheCountdownAndHidesInFreeRun) {
  auto& panel = *ui->_livesPanel;
  EXPECT_EQ(panel._livesText->text, "3");
  profile.SetLives(0);
  EXPECT_FALSE(panel.HasAnyLife());
  // The first life lost from a full stock started the countdown: five minutes, on a stopped clock.
  host.Step();
  EXPECT_EQ(panel._livesText->text, "05:00");
  // With a life back, the label returns to the count at once, without a frame being stepped.
  profile.SetLives(1);
  EXPECT_EQ(panel._livesText->text, "1");
  ui->InitLivesPanel(false);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  ui->InitLivesPanel(true);
  EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST_F(GameUITest, PulseDoesNotOverlapItself) {
  auto& panel = *ui->_livesPanel;
  auto& heart = panel._heartIcon->gameObject();
  // Lets the interface settle, so the pulse checked below is the one SetLives(2) starts.
  host.RunFor(0.5f);
  profile.SetLives(2);
  EXPECT_TRUE(panel.isPulsing());
  // 0.15 s ends inside the pulse, so the next change arrives while the heart is still scaled.
  host.RunFor(0.15f);
  float scale = heart.transform().localScale().x;
  profile.SetLives(1);  // updates the label, plays no second pulse
  EXPECT_EQ(panel._livesText->text, "1");
  host.Step();
  EXPECT_NE(heart.transform().localScale().x, 1.0f);
  EXPECT_NE(scale, 0);
  // The first pulse runs to its end and must leave the heart at full size. A second one laid over
  // it could start from the enlarged scale and return to that instead.
  host.RunFor(0.2f);
  EXPECT_FALSE(panel.isPulsing());
  EXPECT_NEAR(heart.transform().localScale().x, 1.0f, 1e-4f);
}

TEST(LevelCompletionConditionUITest, ShowsExactlyOneMark) {
  engine::TestHost host;
  auto* line = host.scene.CreateObject("LevelCompletionConditionUI");
  // The component is added on its own, without the interface builder, so its two icons have to be
  // set by hand.
  auto* ui = line->AddComponent<LevelCompletionConditionUI>();
  ui->_completedIcon = host.scene.CreateObject("CompletedIcon", line);
  ui->_failedIcon = host.scene.CreateObject("FailedIcon", line);
  LevelCondition condition(C::Coins, 30);
  for (bool completed : {true, false}) {
    ui->RefreshConditionUI(condition, completed);
    EXPECT_EQ(ui->_completedIcon->activeSelf(), completed);
    EXPECT_EQ(ui->_failedIcon->activeSelf(), !completed);
  }
  // Without a result neither mark is shown: the condition is listed but not yet judged.
  ui->RefreshConditionUI(condition);
  EXPECT_FALSE(ui->_completedIcon->activeSelf());
  EXPECT_FALSE(ui->_failedIcon->activeSelf());
}

}  // namespace
}  // namespace game
