// The reward payout and the lives clock in the real scene: what the save holds when the app goes away
// during a payout, where the flying icons draw, a clock put back, and autoplayed attempts run to their end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/store/secure_store.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/world_fixture.h"
#include "game/level/object_pool_ui.h"
#include "game/profile/player_manager.h"
#include "game/profile/store_settings.h"
#include "game/ui/level_finished_window.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int NEW_PLAYER_ARTIFACTS = 50;

class PayoutAndLives : public testing_support::RealSceneTest {
 protected:
  void TearDown() override {
    RealSceneTest::TearDown();
    engine::WallClock::UseSystem();
  }
  /// A data folder no run has used yet.
  void Fresh() {
    fs::remove_all(folder);
    engine::DataFolder::Set(folder.string());
  }
};

/// The save record as it is on disk now, read the way --export-save reads it.
nlohmann::json RecordOnDisk() {
  engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                            game::StoreSettings::Salt());
  if (!store.HasKey(game::Constants::SAVE_PLAYER_KEY)) return {};
  return nlohmann::json::parse(store.GetString(game::Constants::SAVE_PLAYER_KEY));
}

/// Level 1 played by the built-in player through the pointer; the result window then waits for the
/// player, as it does in a real game.
struct Game {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  std::vector<game::GameResult> results;
  engine::Subscription shown;

  explicit Game(app::Options options = LevelOne()) {
    host.scene.screen = {1920, 1080};
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    Window().autoRestartDelay = -1;
    shown = Window().OnShown.Subscribe([this](const game::GameResult& r) { results.push_back(r); });
  }
  static app::Options LevelOne() {
    app::Options options;
    options.level = 1;
    options.autoplay = true;
    options.seed = 1;
    return options;
  }

  game::LevelFinishedWindow& Window() { return *host.scene.FindObjectOfType<game::LevelFinishedWindow>(true); }
  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  int Artifacts() { return game::PlayerManager::Instance()->Player().Artifacts().GetCurrencyAmount(); }
  std::string ShownText(const std::string& name) {
    engine::GameObject* object = Ui().FindShown(name);
    auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "(not shown)";
  }
  /// Plays until the result window opens; false if the game never ended.
  bool PlayToTheEnd() {
    for (int frame = 0; frame < 60 * 60 && results.empty(); ++frame) {
      setup->autoplayer->BeforeFrame(host.scene);
      host.Step();
    }
    host.Release();
    return !results.empty();
  }
  int Reward() { return game::LevelFinishedWindow::RewardFor(results.back(), false); }
};

// The payout starts half a second after the end and sends an icon every 0.075 s; each flies 1.25 s.
TEST_F(PayoutAndLives, TheSaveMadeWhenTheAppGoesAwayDuringThePayoutHoldsTheWholeRewardAndNothingIsPaidTwice) {
  struct Case {
    const char* moment;
    int framesAfterTheEnd;
    bool iconsFlying;
    bool leftTheWindow = false;  // closed by Next level, with icons still in flight
  };
  const Case cases[] = {
      {"before the first icon", 10, false},
      {"icons flying and more to send", 36, true},
      {"some icons landed, others flying", 112, true},
      {"all landed", 200, false},
      {"went on to the level list while icons fly", 60, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    Fresh();
    gameplay_test::ResetSingletons();
    Game g;
    ASSERT_TRUE(g.PlayToTheEnd());
    int reward = g.Reward();
    ASSERT_GT(reward, 40) << "a reward of several icons";
    g.host.Steps(c.framesAfterTheEnd);
    if (c.leftTheWindow) {
      ASSERT_TRUE(g.Ui().Click("NextLevelButton"));
      g.host.Step();
      ASSERT_FALSE(g.Window().IsOpen());
    }
    EXPECT_EQ(g.Window().flyingIcons() > 0, c.iconsFlying);
    const std::string panel = c.leftTheWindow ? "ArtifactsPanel/ValueText" : "CurrencyPanel/ValueText";

    // The system sends the app away (or it quits): the save made then is the last word.
    g.host.scene.SetApplicationPaused(true);
    EXPECT_EQ(RecordOnDisk().value("artifactsAmount", -1), NEW_PLAYER_ARTIFACTS + reward);
    EXPECT_EQ(g.Window().flyingIcons(), 0);
    EXPECT_EQ(g.ShownText(panel), std::to_string(NEW_PLAYER_ARTIFACTS + reward));

    // Back again: what is left of the payout pays nothing more.
    g.host.scene.SetApplicationPaused(false);
    g.host.RunFor(4);
    EXPECT_EQ(g.Artifacts(), NEW_PLAYER_ARTIFACTS + reward);
    EXPECT_EQ(g.ShownText(panel), std::to_string(NEW_PLAYER_ARTIFACTS + reward));
    EXPECT_EQ(RecordOnDisk().value("artifactsAmount", -1), NEW_PLAYER_ARTIFACTS + reward);
  }
}

TEST_F(PayoutAndLives, FlyingRewardIconsComeFromAnInterfacePoolDrawnAboveTheScreensAndBelowThePopups) {
  Game g;
  ASSERT_TRUE(g.PlayToTheEnd());
  g.host.Steps(40);
  ASSERT_GT(g.Window().flyingIcons(), 0);
  engine::GameObject* icon = g.Ui().FindShown("CurrencyAnimationImageTemplate");
  ASSERT_NE(icon, nullptr) << "no flying icon on screen";
  auto* pooled = icon->GetComponent<game::PooledObjectUI>();
  ASSERT_NE(pooled, nullptr);
  game::ObjectPoolUI* pool = pooled->Pool.Get();
  ASSERT_NE(pool, nullptr) << "the icon was not handed out by an interface pool";
  EXPECT_EQ(pool->gameObject().name, "CurrencyAnimationImageTemplate Pool");
  EXPECT_EQ(icon->parent(), &pool->gameObject());

  auto order = [&](const std::string& canvas) {
    engine::GameObject* object = g.host.scene.Find(canvas);
    return object && object->GetComponent<engine::Canvas>() ? object->GetComponent<engine::Canvas>()->sortingOrder : -1;
  };
  auto* canvas = pool->gameObject().GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 99);
  EXPECT_LT(order("ScreensCanvas"), canvas->sortingOrder) << "the result window is on the screens canvas";
  EXPECT_GT(order("PopupsCanvas"), canvas->sortingOrder);
  auto* scaler = pool->gameObject().GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  EXPECT_EQ(scaler->referenceResolution.x, 1920);
  EXPECT_EQ(scaler->referenceResolution.y, 1080);
  // On a wider screen that canvas follows the height as the window's does, so an icon keeps its size.
  g.host.scene.screen = {2520, 1080};
  g.host.Step();
  engine::GameObject* screens = g.host.scene.Find("ScreensCanvas");
  ASSERT_NE(screens, nullptr);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_EQ(scaler->matchWidthOrHeight, screens->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight);

  // Landed icons go back to that pool and the next payout reuses them.
  g.host.RunFor(3);
  EXPECT_EQ(g.Window().flyingIcons(), 0);
  std::size_t made = pool->createdCount();
  EXPECT_EQ(pool->availableObjects.size(), made);
}

/// Fixes the wall clock at 2024-03-05 17:04:09 and stores a player out of lives, with the given next-life
/// moment and last save.
void StoreOutOfLivesPlayer(const std::string& nextLife, const std::string& quit) {
  engine::DateTime now;
  engine::DateTime::FromParts(2024, 3, 5, 17, 4, 9, 0, now);
  engine::WallClock::Set(now, 120);
  engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                            game::StoreSettings::Salt());
  store.SetString(game::Constants::SAVE_PLAYER_KEY,
                  R"({"lives":0,"gemsAmount":5,"artifactsAmount":50,"levelsDictionary":{"1":1,"2":0,"3":0,"4":0,)"
                  R"("5":0,"6":0,"7":0,"8":0,"9":0,"10":0},"distanceRecord":0,"totalNumberOfGames":10,)"
                  R"("currentTutorialStep":3,"currentTargetDistance":50,"isAdShownForFirstTime":false,)"
                  R"("nextLifeRegenerationDate":")" +
                      nextLife + R"(","quitDate":")" + quit +
                      R"(",)"
                      R"("skills":{"RopeLength":{"Item1":0,"Item2":true},"FirstJumpForce":{"Item1":0,"Item2":true},)"
                      R"("ReinforcedCrackedPlatforms":{"Item1":0,"Item2":true},"Cape":{"Item1":0,"Item2":true},)"
                      R"("LivesRegenerationTime":{"Item1":0,"Item2":true},"LivesLimit":{"Item1":0,"Item2":true}},)"
                      R"("doubleArtifactsIncomeEndDate":"0001-01-01T00:00:00"})");
  store.Flush();
}

// The clock was a day ahead when the last life was lost, then put right before the game started.
TEST_F(PayoutAndLives, AClockPutBackShowsAndCostsOneRegenerationTimeAtMost) {
  StoreOutOfLivesPlayer("2024-03-06T17:08:09+02:00", "2024-03-06T17:03:09+02:00");
  logs.Expect("The next life was due later than one regeneration time from now");
  logs.Expect("The device clock is earlier than the last save");
  // The save lies a day after the clock: it is read as made now, and the next life from there.
  logs.Expect("quitDate 2024-03-06T17:03:09+02:00 lies more than 600 s after the clock here");
  logs.Expect("nextLifeRegenerationDate 2024-03-06T17:08:09+02:00 lies more than 300 s after the save");
  Game g{app::Options{}};
  g.host.Steps(10);
  ASSERT_TRUE(g.Ui().Click("StartButton"));
  g.host.Steps(30);
  EXPECT_EQ(g.ShownText("LivesText"), "05:00");
  EXPECT_EQ(game::PlayerManager::Instance()->GetTimeToRegenerateLife(), 300u);
  game::PlayerManager::Instance()->FlushStore();
  EXPECT_EQ(RecordOnDisk().value("nextLifeRegenerationDate", ""), "2024-03-05T17:09:09+02:00");

  engine::WallClock::Advance(299);
  g.host.Step();
  EXPECT_EQ(g.ShownText("LivesText"), "00:01");
  engine::WallClock::Advance(1);
  g.host.Step();
  EXPECT_EQ(g.ShownText("LivesText"), "1");
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A record with no lives and no clock running (written by hand, or by an old build): the menu counts
// down to the next life instead of showing "00:00" for good, and Free Run offers the no-lives window.
TEST_F(PayoutAndLives, NoLivesWithoutARunningClockCountDownToTheNextLife) {
  StoreOutOfLivesPlayer("0001-01-01T00:00:00", "2024-03-05T17:03:09+02:00");
  Game g{app::Options{}};
  g.host.Steps(10);
  ASSERT_TRUE(g.Ui().Click("StartButton"));
  g.host.Steps(30);
  EXPECT_EQ(g.ShownText("LivesText"), "05:00");
  ASSERT_TRUE(g.Ui().Click("FreeRunButton"));
  g.host.Steps(30);
  EXPECT_NE(g.Ui().FindShown("NoLivesWindow"), nullptr) << "no way on for a player without lives";
  engine::WallClock::Advance(300);
  g.host.Step();
  EXPECT_EQ(game::PlayerManager::Instance()->Player().Lives(), 1);
}

// Level 1 takes the built-in player longer than the 600 frames a headless run has by default.
TEST_F(PayoutAndLives, AnAutoplayedRunGoesOnUntilItsAttemptsEndAndQuittingThenKeepsTheWholeReward) {
  fs::create_directories(folder);
  fs::path trace = folder / "trace.jsonl";
  std::string command = std::string(SKYHOOK_BINARY) + " --headless --size 320x180 --level 1 --autoplay --attempts 1" +
                        " --seed 1 --data-dir " + (folder / "data").string() + " --trace " + trace.string() + " >" +
                        (folder / "run.log").string() + " 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  testing_support::ExpectCleanOutput(folder / "run.log");
  std::string text = ReadText(trace);
  auto ended = text.find("\"event\":\"ended\"");
  ASSERT_NE(ended, std::string::npos) << "the run stopped before its game ended";
  auto line = nlohmann::json::parse(
      text.substr(text.rfind('\n', ended) + 1, text.find('\n', ended) - text.rfind('\n', ended) - 1));
  EXPECT_GT(line.value("frame", 0), 600);
  // The run stops in the frame the game ends: the save it quits with holds the whole reward.
  int distance = line.value("distance", 0);
  ASSERT_GT(distance, 0);
  std::string exported = (folder / "export.json").string();
  ASSERT_EQ(std::system((std::string(SKYHOOK_BINARY) + " --export-save --data-dir " + (folder / "data").string() +
                         " >" + exported + " 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(nlohmann::json::parse(ReadText(exported)).value("artifactsAmount", -1), NEW_PLAYER_ARTIFACTS + distance);
}

TEST(AutoplayedRunLength, FramesAreTheGivenOnesOrLastUntilTheAttemptsEndWithinASafetyCap) {
  struct Case {
    const char* what;
    long frames;
    bool autoplay;
    int attempts;
    long expected;
  };
  const Case cases[] = {
      {"nothing asked: the host's default", -1, false, 0, -1},
      {"autoplay alone: the host's default", -1, true, 0, -1},
      {"attempts: until they end, capped", -1, true, 3, 3 * app::FRAMES_PER_ATTEMPT_CAP},
      {"frames given win", 900, true, 3, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::Options options;
    options.frames = c.frames;
    options.autoplay = c.autoplay;
    options.attempts = c.attempts;
    EXPECT_EQ(app::GameSetup::FramesFor(options), c.expected);
  }
  EXPECT_EQ(app::FRAMES_PER_ATTEMPT_CAP, 36000);
}

}  // namespace
