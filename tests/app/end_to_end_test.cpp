// A new player's whole road through the real scene, driven only by clicks on named elements, taps and
// held presses, with the built-in player for the levels: no drawing, simulated frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "game/ui/start_screen.h"
#include "game/ui/level_finished_window.h"
#include "support/adverts.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"

namespace {

using game::CurrencyType;
using game::LevelState;
using game::TutorialStep;

class EndToEnd : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }
};

/// The running game with the handles the road needs.
struct Game {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  std::unique_ptr<app::Autoplayer> autoplayer;
  std::vector<game::GameResult> results;
  int advertsClosed = 0;
  engine::Subscription shown;

  Game() {
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.seed = 101;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    autoplayer = std::make_unique<app::Autoplayer>(setup->world);
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult& r) { results.push_back(r); });
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
  game::GameManager& Manager() { return *setup->world.gameManager; }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  /// The level list's entry whose play button is shown: the one level unlocked and not yet completed.
  std::string PlayableLevel() {
    engine::GameObject* play = Ui().FindShown("LevelUIButton");
    return play && play->parent() ? play->parent()->name : "";
  }

  void Frames(int count) { host.Steps(count); }
  /// Runs frames until `done`, giving the advert network's own thread real time to report when a
  /// loaded machine keeps it waiting; false if it never happens.
  bool FramesUntil(const std::function<bool()>& done, double realSeconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (int frame = 0; !done(); ++frame) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      if (frame >= 180) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Clicks an element once it is shown (windows fade in) and lets the interface settle.
  void Click(const std::string& name) {
    FramesUntil([&] { return Shown(name); });
    // Every few games an interstitial advert comes up between them; the player closes it.
    if (name != "CloseAdButton" && Shown("CloseAdButton")) {
      ++advertsClosed;
      Click("CloseAdButton");
    }
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    Frames(30);
  }
  /// Lets the built-in player play until the game ends; false if it did not within `seconds`.
  bool AutoplayOneGame(float seconds = 240) {
    std::size_t before = results.size();
    for (int frame = 0; frame < seconds * 60 && results.size() == before; ++frame) {
      autoplayer->BeforeFrame(host.scene);
      host.Step();
    }
    host.Release();
    Frames(1);
    return results.size() > before;
  }
  /// Jumps off the start zone and then touches nothing, until the avatar falls into the water.
  bool FallIntoWater() {
    host.Release();
    std::size_t before = results.size();
    for (int frame = 0; frame < 60 * 60 && results.size() == before; ++frame) {
      // An interstitial advert over the game takes the taps until the player closes it.
      if (Shown("CloseAdButton")) {
        ++advertsClosed;
        Ui().Click("CloseAdButton");
      }
      // A jump that lands back on the start zone only restarts the attempt: jump again.
      if (frame % 240 == 0 && Manager().IsGameStarted) Ui().Tap({1200, 600});
      host.Step();
    }
    return results.size() > before;
  }
  /// Waits out the flying artifact icons.
  void WaitForPayout() { host.RunFor(6); }
};

std::vector<std::string> AnalyticsEvents(const std::filesystem::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("name")) continue;
    // A level's event carries its number: "level_completed:1".
    std::string event = json["name"].get<std::string>();
    if (json.contains("parameters") && json["parameters"].contains("level"))
      event += ":" + json["parameters"]["level"]["value"].dump();
    events.push_back(event);
  }
  return events;
}

/// True when `expected` appears within `events` in this order (other events may come between).
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& expected) {
  std::size_t next = 0;
  for (const auto& e : events)
    if (next < expected.size() && e == expected[next]) ++next;
  return next == expected.size();
}

TEST_F(EndToEnd, TheBuiltSceneSetsEveryRequiredReference) {
  Game g;
  EXPECT_EQ(g.host.scene.CheckRequiredReferences(), std::vector<std::string>{});
}

TEST_F(EndToEnd, ARequiredReferenceLeftUnsetIsAnErrorNamingTheObjectAndTheField) {
  Game g;
  g.Manager()._character = nullptr;
  game::StartScreen::Instance()->_startButton = nullptr;
  logs.Expect("Required reference not set");
  g.host.scene.CheckRequiredReferences();
  std::vector<std::string> errors;
  for (const auto& line : logs.Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
  std::sort(errors.begin(), errors.end());
  EXPECT_EQ(errors[0], "Required reference not set: GameManager (GameManager)._character");
  EXPECT_NE(errors[1].find("StartScreen (StartScreen)._startButton"), std::string::npos) << errors[1];
}

TEST_F(EndToEnd, NewPlayersRoadFromTheStartScreenToDoubledPay) {
  {
    Game g;
    g.Frames(10);

    // Start screen, then the main menu.
    ASSERT_TRUE(g.Shown("StartScreen"));
    g.Click("StartButton");
    ASSERT_TRUE(g.Shown("FreeRunButton"));
    ASSERT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step1ShowTutorial);

    // The first free run walks the tutorial: jump off the start zone, then throw the line when the
    // game stops to show how.
    g.Click("FreeRunButton");
    ASSERT_TRUE(g.Shown("BoostsWindow"));
    g.Click("ContinueButton");
    ASSERT_TRUE(g.Manager().IsGameStarted);
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step2Jump);
    // What the player reads: the tutorial's words, on screen.
    auto tutorialWords = [&] {
      engine::GameObject* shown = g.Ui().FindShown("TutorialDescText");
      return shown ? shown->GetComponent<engine::Label>()->text : std::string();
    };
    g.Frames(2);
    EXPECT_EQ(tutorialWords(), "Tap to jump");
    g.Ui().Tap({1200, 600});
    g.Frames(10);
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step3ThrowLine);
    for (int frame = 0; frame < 600 && g.host.scene.time.timeScale != 0; ++frame) g.Frames(1);
    ASSERT_EQ(g.host.scene.time.timeScale, 0) << "the tutorial never paused for the throw";
    g.Frames(2);
    EXPECT_EQ(tutorialWords(), "Tap and Hold to throw line");
    // A tap on the gems panel is the interface's: it opens the shop and throws no line; a second tap
    // closes it again, and the tutorial still waits for its throw.
    g.Ui().Tap({1760, 61});
    g.Frames(2);
    EXPECT_TRUE(g.Shown("ShopScreen"));
    EXPECT_FALSE(g.setup->world.rope->IsRopeAttached) << "a tap on a panel threw the line";
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step3ThrowLine);
    g.Ui().Tap({1760, 61});
    g.Frames(40);
    ASSERT_FALSE(g.Shown("ShopScreen"));
    g.host.Press();
    g.Frames(20);
    g.host.Release();
    g.Frames(2);
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step4TutorialFinished);
    EXPECT_EQ(g.host.scene.time.timeScale, 1);

    // ...and dies in the water.
    int artifactsBefore = g.Player().Artifacts().GetCurrencyAmount();
    ASSERT_TRUE(g.FallIntoWater()) << "the free run never ended";
    ASSERT_TRUE(g.results.back().isFreeRunMode);
    g.WaitForPayout();
    EXPECT_TRUE(g.Shown("TryAgainButton"));
    // Any distance is a new player's first record, and a record pays its metres.
    EXPECT_EQ(g.results.back().hasBeatRecord, g.results.back().distanceTraveled > 0);
    EXPECT_EQ(g.Player().Artifacts().GetCurrencyAmount(), artifactsBefore + g.results.back().distanceTraveled);
    g.Click("MainMenuButton");
    ASSERT_TRUE(g.Shown("CampaignButton"));

    // Level 1 from the level list, played by the built-in player until it is completed. Failed
    // attempts cost lives; the profile tops them up so the road goes on.
    g.Click("CampaignButton");
    ASSERT_TRUE(g.Shown("LevelUI0"));
    EXPECT_EQ(g.Player().GetLevelState(2), LevelState::Locked);
    ASSERT_EQ(g.PlayableLevel(), "LevelUI0");
    g.Click("LevelUIButton");
    ASSERT_TRUE(g.Shown("BoostsWindow"));
    g.Click("ContinueButton");
    bool completed = false;
    for (int attempt = 0; attempt < 20 && !completed; ++attempt) {
      if (attempt > 0) {
        g.Player().AddLives(100);
        g.Click("TryAgainButton");
        g.Click("ContinueButton");
      }
      ASSERT_TRUE(g.Manager().IsGameStarted);
      ASSERT_TRUE(g.AutoplayOneGame());
      completed = g.results.back().Completed();
    }
    ASSERT_TRUE(completed) << "level 1 was not completed in 20 attempts";
    artifactsBefore = g.Player().Artifacts().GetCurrencyAmount();
    g.WaitForPayout();
    EXPECT_EQ(g.Player().Artifacts().GetCurrencyAmount(), artifactsBefore + g.results.back().distanceTraveled);
    EXPECT_EQ(g.Player().GetLevelState(2), LevelState::Unlocked);
    g.Click("MainMenuButton");
    g.Click("CampaignButton");
    EXPECT_EQ(g.PlayableLevel(), "LevelUI1");
    g.Click("BackButton");

    // A skill drawn on the skills screen.
    const auto& skillCost = game::Constants::SKILL_COST;
    if (!g.Player().GetCurrencyType(skillCost.currencyType)->HasEnoughCurrency(skillCost.cost))
      g.Player().AddCurrency(skillCost.currencyType, skillCost.cost);
    int skillCurrency = g.Player().GetCurrencyType(skillCost.currencyType)->GetCurrencyAmount();
    std::size_t skillsBefore = game::PlayerManager::Instance()->GetPlayerSkills().size();
    g.Click("SkillsButton");
    g.Click("DrawNewSkillButton");
    EXPECT_EQ(game::PlayerManager::Instance()->GetPlayerSkills().size(), skillsBefore + 1);
    EXPECT_EQ(g.Player().GetCurrencyType(skillCost.currencyType)->GetCurrencyAmount(), skillCurrency - skillCost.cost);
    g.Click("BackButton");

    // A boost bought in the boosts window before a level.
    const auto& boostCost = game::Constants::BOOSTS_ACTIVATION_COST;
    if (!g.Player().GetCurrencyType(boostCost.currencyType)->HasEnoughCurrency(boostCost.cost))
      g.Player().AddCurrency(boostCost.currencyType, boostCost.cost);
    int boostCurrency = g.Player().GetCurrencyType(boostCost.currencyType)->GetCurrencyAmount();
    g.Click("CampaignButton");
    g.Click("LevelUIButton");
    g.Click("BoostUI1");
    g.Click("ContinueButton");
    ASSERT_TRUE(g.Manager().IsGameStarted);
    EXPECT_EQ(g.Player().GetCurrencyType(boostCost.currencyType)->GetCurrencyAmount(), boostCurrency - boostCost.cost);
    EXPECT_NE(g.Player().ActiveBoost(), game::BoostType::None);

    // Dying until no life is left: the next try shows the no-lives window and its countdown.
    for (int death = 0; death < 20 && g.Player().Lives() > 0; ++death) {
      if (death > 0) {
        g.Click("TryAgainButton");
        if (g.Shown("BoostsWindow")) g.Click("ContinueButton");
      }
      ASSERT_TRUE(g.FallIntoWater());
    }
    ASSERT_EQ(g.Player().Lives(), 0);
    g.Click("TryAgainButton");
    ASSERT_TRUE(g.Shown("NoLivesWindow"));
    EXPECT_FALSE(g.Manager().IsGameStarted);
    auto* countdown = g.Ui().FindShown("LivesTimerText");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(std::regex_search(countdown->GetComponent<engine::Label>()->text, std::regex(R"(\d+:\d\d)")))
        << countdown->GetComponent<engine::Label>()->text;
    // The window's way to the shop opens it in front of the level's end, where a life can be bought.
    g.Click("GetMoreLivesButton");
    ASSERT_TRUE(g.Shown("ShopScreen"));
    g.Player().AddCurrency(CurrencyType::Gems, 100);
    g.Click("ShopItemUI0/BuyButton");
    EXPECT_EQ(g.Player().Lives(), 1);
    g.Click("BackButton");

    // The double-income advert from the main menu, then a game pays double.
    g.Click("MainMenuButton");
    ASSERT_TRUE(g.Shown("DoubleArtifactsIncomeButton"));
    if (g.Shown("CloseAdButton")) g.Click("CloseAdButton");  // an interstitial that came up first
    testing_support::WatchAdvert(g.host);
    ASSERT_TRUE(g.Shown("CloseAdButton"));
    g.Click("CloseAdButton");
    // The reward comes from the network's thread after the close.
    EXPECT_TRUE(g.FramesUntil([&] { return g.Player().HasDoubledArtifactsIncome(); }));
    EXPECT_FALSE(g.Shown("DoubleArtifactsIncomeButton"));
    // A popup says what the advert earned; the player reads it and goes on.
    g.Click("OKPopupWindow/ConfirmButton");
    g.Player().AddLives(100);
    g.Click("CampaignButton");
    g.Click("LevelUIButton");
    g.Click("ContinueButton");
    ASSERT_TRUE(g.AutoplayOneGame());
    artifactsBefore = g.Player().Artifacts().GetCurrencyAmount();
    g.WaitForPayout();
    EXPECT_GT(g.results.back().distanceTraveled, 0);
    EXPECT_EQ(g.Player().Artifacts().GetCurrencyAmount(), artifactsBefore + 2 * g.results.back().distanceTraveled);
  }

  // The analytics file holds the road's events in order once the scene is gone.
  auto events = AnalyticsEvents(folder / "analytics.jsonl");
  // Level 1 takes the built-in player one or more games; the boosted game and the deaths after it
  // are games of level 2, and so is the doubled one.
  EXPECT_TRUE(
      InOrder(events, {"game_played", "free_run_mode_played", "new_record", "campaign_mode_played", "game_played",
                       "level_completed:1", "campaign_mode_played", "skill_bought", "campaign_mode_played",
                       "game_played", "game_played", "campaign_mode_played", "game_played"}))
      << ::testing::PrintToString(events);
}

}  // namespace
