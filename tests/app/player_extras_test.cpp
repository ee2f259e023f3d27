// What a player sees around the play in the real scene: the splash of a fall into the water before the
// result, the free-run record beside the target and on the end window, and the double-income button
// telling whether its advert is loading, ready or failed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/layers.h"
#include "game/gameplay/rope_system.h"
#include "game/level/water_splash.h"
#include "game/profile/player_manager.h"
#include "game/ui/boosts_window.h"
#include "game/ui/game_ui.h"
#include "game/ui/main_menu_screen.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

using testing_support::RunningGame;

constexpr engine::ScreenSize SCREEN{1920, 1080};

class PlayerExtras : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }

  static app::Options FreeRun() {
    app::Options options;
    options.freeRun = true;
    options.seed = 7;
    return options;
  }
  static app::Options Level1() {
    app::Options options;
    options.level = 1;
    options.seed = 7;
    return options;
  }

  static std::vector<game::WaterSplash*> Splashes(RunningGame& game) {
    return game.host.scene.FindObjectsOfType<game::WaterSplash>();
  }
  static std::string ShownText(RunningGame& game, const std::string& name) {
    engine::GameObject* shown = game.Ui().FindShown(name);
    auto* label = shown ? shown->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "(hidden)";
  }

  /// Carries the avatar out over the water at `x` and lets it drop in; false if it never died.
  static bool DropIntoWaterAt(RunningGame& game, float x, bool& died) {
    died = false;
    engine::Subscription death = game.Avatar().OnDied.Subscribe([&] { died = true; });
    game.Glide({x, game.Body().position().y}, {0, -8});
    for (int frame = 0; frame < 240 && !died; ++frame) game.host.Step();
    return died;
  }
};

struct DeathCase {
  const char* name;
  bool freeRun;
};
void PrintTo(const DeathCase& c, std::ostream* out) { *out << c.name; }

class WaterSplashBeforeTheResult : public PlayerExtras, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(WaterSplashBeforeTheResult, SplashesWhereTheAvatarFellAndShowsTheResultWellUnderASecondLater) {
  RunningGame game(GetParam().freeRun ? FreeRun() : Level1(), SCREEN);
  game.StartPlaying();
  if (HasFatalFailure()) return;
  int livesBefore = game::PlayerManager::Instance()->Player().Lives();
  bool died = false;
  ASSERT_TRUE(DropIntoWaterAt(game, 30, died));
  float fellAt = game.Camera().transform().position().x;
  ASSERT_GT(fellAt, 20) << "the view did not follow the avatar out";

  // The death is settled at once: the life is gone, the game is over, the avatar back at the start.
  EXPECT_EQ(game::PlayerManager::Instance()->Player().Lives(), GetParam().freeRun ? livesBefore : livesBefore - 1);
  EXPECT_FALSE(game.setup->world.gameManager->IsGameStarted);
  EXPECT_FALSE(game.Avatar().IsAlive);

  // The splash plays out there, seen through a view that stays where the avatar fell in.
  auto splashes = Splashes(game);
  ASSERT_EQ(splashes.size(), 1u) << "no splash in the water";
  auto* drops = splashes[0]->gameObject().GetComponent<engine::ParticleEmitter>();
  ASSERT_NE(drops, nullptr);
  EXPECT_TRUE(drops->isPlaying());
  EXPECT_GT(drops->particleCount(), 0);
  EXPECT_NEAR(splashes[0]->transform().position().x, 30, 1.0f);
  EXPECT_FALSE(game.ended) << "the result came before the splash";

  int frames = 0;
  for (; frames < 60 && !game.ended; ++frames) {
    EXPECT_NEAR(game.Camera().transform().position().x, fellAt, 0.01f) << "frame " << frames;
    game.host.Step();
  }
  ASSERT_TRUE(game.ended) << "no result within a second of the death";
  EXPECT_GE(frames, 20) << "the splash was cut short";
  EXPECT_LE(frames, 36) << "the result waited too long";
  const auto& result = *game.host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->lastResult;
  EXPECT_EQ(result.isFreeRunMode, GetParam().freeRun);
  EXPECT_FALSE(result.Completed());
  EXPECT_GT(result.distanceTraveled, 20);

  // The window shows over the game it ended: the view stays there while it is open, and the splash
  // leaves for its pool.
  game.host.Steps(30);
  EXPECT_NEAR(game.Camera().transform().position().x, fellAt, 0.01f) << "the window opened over the start";
  EXPECT_TRUE(Splashes(game).empty()) << "the splash never went back to its pool";
  // Closed, the view goes back to the start with the avatar.
  for (int frame = 0; frame < 120 && !game.Ui().FindShown("LevelFinishedWindow/MainMenuButton"); ++frame)
    game.host.Step();
  game.host.Steps(20);
  ASSERT_TRUE(game.Ui().Click("LevelFinishedWindow/MainMenuButton"));
  game.host.Steps(60);
  EXPECT_LT(game.Camera().transform().position().x, fellAt - 10);
}

INSTANTIATE_TEST_SUITE_P(RealScene, WaterSplashBeforeTheResult,
                         ::testing::Values(DeathCase{"FreeRun", true}, DeathCase{"Campaign", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerExtras, GoingToTheBackgroundDuringTheSplashShowsTheResultAndPaysItAtOnce) {
  RunningGame game(Level1(), SCREEN);
  game.StartPlaying();
  if (HasFatalFailure()) return;
  int artifactsBefore = game::PlayerManager::Instance()->Player().Artifacts().GetCurrencyAmount();
  bool died = false;
  ASSERT_TRUE(DropIntoWaterAt(game, 30, died));
  ASSERT_FALSE(game.ended);
  game.host.scene.SetApplicationPaused(true);
  EXPECT_TRUE(game.ended) << "the result was left waiting behind the pause";
  const auto& result = *game.host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->lastResult;
  EXPECT_EQ(game::PlayerManager::Instance()->Player().Artifacts().GetCurrencyAmount(),
            artifactsBefore + result.distanceTraveled);
  game.host.scene.SetApplicationPaused(false);
  game.host.Steps(120);
  // Shown once, paid once.
  EXPECT_EQ(game::PlayerManager::Instance()->Player().Artifacts().GetCurrencyAmount(),
            artifactsBefore + result.distanceTraveled);
}

struct RecordCase {
  const char* name;
  int record;          ///< the record before the run
  float fallAt;        ///< where the run ends
  std::string inPlay;  ///< the best line while flying at the end, or "(hidden)"
  bool marked;         ///< drawn in the beaten colour
  std::string atEnd;   ///< the best line on the end window
  bool newBest;        ///< the end window's new-best badge
};
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class BestDistance : public PlayerExtras, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(BestDistance, ShowsTheRecordBesideTheTargetAndOnTheEndWindow) {
  const RecordCase& c = GetParam();
  RunningGame game(FreeRun(), SCREEN);
  if (c.record > 0) {
    ASSERT_TRUE(game::PlayerManager::Instance()->HasBeatRecord(c.record));
  }
  game.StartPlaying();
  if (HasFatalFailure()) return;
  ASSERT_NE(game.Ui().FindShown("NextTargetDistanceText"), nullptr);

  engine::Subscription death;
  bool died = false;
  death = game.Avatar().OnDied.Subscribe([&] { died = true; });
  game.Glide({c.fallAt, game.Body().position().y}, {0.5f, 0});
  game.host.Steps(3);
  EXPECT_EQ(ShownText(game, "BestDistanceText"), c.inPlay);
  if (c.inPlay != "(hidden)") {
    auto* label = game.Ui().FindShown("BestDistanceText")->GetComponent<engine::Label>();
    EXPECT_EQ(label->color == game::GameUI::Instance()->_bestBeatenColor, c.marked);
  }

  game.Body().SetVelocity({0, -8});
  for (int frame = 0; frame < 300 && !game.ended; ++frame) game.host.Step();
  ASSERT_TRUE(game.ended);
  game.host.Steps(30);
  EXPECT_EQ(ShownText(game, "BestDistanceText"), c.atEnd);
  EXPECT_EQ(game.Ui().FindShown("NewBestGO") != nullptr, c.newBest);
}

INSTANTIATE_TEST_SUITE_P(RealScene, BestDistance,
                         ::testing::Values(
                             // A first run has no record to chase; the one it sets shows on its end window.
                             RecordCase{"NoRecordYet", 0, 30, "(hidden)", false, "Best 31 m", true},
                             RecordCase{"RecordAhead", 120, 30, "Best 120 m", false, "Best 120 m", false},
                             // Once beyond the record, the line counts this run, in its own colour.
                             RecordCase{"RecordBeaten", 12, 30, "Best 31 m", true, "Best 31 m", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerExtras, TheBoostsWindowSaysWhatEachPickPaid) {
  RunningGame game(FreeRun(), SCREEN);
  for (int frame = 0; frame < 300 && !game.Ui().FindShown("ContinueButton"); ++frame) game.host.Step();
  game.host.Steps(30);
  game::PlayerManager::Instance()->AddCurrency(game::CurrencyType::Gems, 5);
  auto gems = [] { return game::PlayerManager::Instance()->Player().Gems().GetCurrencyAmount(); };
  int before = gems();
  EXPECT_EQ(ShownText(game, "HintText"), game::BoostsWindow::OfferText());

  struct Pick {
    const char* tile;
    int paid;
    std::string hint;
  };
  const Pick picks[] = {
      {"BoostUI3", 5, game::BoostsWindow::PaidText(game::BoostType::SlowMotion)},
      {"BoostUI1", 10, game::BoostsWindow::PaidText(game::BoostType::BouncyPlatform)},
      // Taken back: nothing is refunded, and the hint says so.
      {"BoostUI1", 10, game::BoostsWindow::NoBoostText()},
  };
  for (const Pick& pick : picks) {
    ASSERT_TRUE(game.Ui().Click(pick.tile)) << pick.tile;
    game.host.Steps(2);
    EXPECT_EQ(before - gems(), pick.paid) << pick.tile;
    EXPECT_EQ(ShownText(game, "HintText"), pick.hint) << pick.tile;
  }
}

TEST_F(PlayerExtras, TheBouncyPlatformThrowsTheAvatarUpAndForwardIntoReachOfALine) {
  RunningGame game(Level1(), SCREEN);
  game::Player& player = game::PlayerManager::Instance()->Player();
  while (player.NextTutorialStep()) {
  }
  player.AddCurrency(game::CurrencyType::Gems, 5);
  for (int frame = 0; frame < 300 && !game.Ui().FindShown("BoostUI1"); ++frame) game.host.Step();
  ASSERT_TRUE(game.Ui().Click("BoostUI1"));
  game.host.Steps(2);
  ASSERT_TRUE(game.Ui().Click("ContinueButton"));
  game.host.Steps(30);
  ASSERT_EQ(player.ActiveBoost(), game::BoostType::BouncyPlatform);
  // The jump, and nothing else pressed: the avatar drops onto the platform over the water.
  game.Ui().Tap({1200, 600});
  game.host.Step();
  ASSERT_TRUE(game.Avatar().IsSwinging);
  engine::GameObject* platform = game.host.scene.Find("BouncyPlatform");
  ASSERT_NE(platform, nullptr);
  engine::Vector2 before{}, after{}, at{};
  for (int frame = 0; frame < 240 && !(before.y < 0 && game.Body().velocity().y > 0); ++frame) {
    before = game.Body().velocity();
    game.host.Step();
  }
  after = game.Body().velocity();
  at = game.Body().position();
  ASSERT_LT(before.y, 0) << "the avatar never came down onto the platform";
  ASSERT_GT(after.y, 0) << "the avatar did not bounce";
  ASSERT_TRUE(game.Avatar().IsAlive);
  EXPECT_GT(before.x, 1) << "the avatar fell without going forward";
  EXPECT_GT(after.x, 0.9f * before.x) << "the bounce took the forward speed";
  // Flown on, it comes back down well ahead of the bounce: over the next platforms, not the same water.
  game::Character& avatar = game.Avatar();
  auto wouldHook = [&] {
    game::RopeSystem& rope = *game.setup->world.rope;
    engine::Vector2 p = game.Body().position();
    engine::Vector3 aim = rope.AimDirection();
    auto hits = game.host.scene.Service<engine::PhysicsWorld>().CircleCastAll(
        p, rope._ropeCastWidth, {aim.x, aim.y}, game::PlayerManager::Instance()->GetRopeLength(),
        game::Layers::HookMask);
    for (const auto& hit : hits)
      if (engine::Vector2::Distance(p, hit.point) > rope._minRopeLength + 0.2f) return true;
    return false;
  };
  bool hooked = false;
  for (int frame = 0; frame < 240 && avatar.IsAlive && game.Body().position().y >= at.y; ++frame) {
    // Only once the avatar is on its way down again, as far from the bounce as it will get.
    if (game.Body().velocity().y < 0 && wouldHook()) {
      EXPECT_GT(game.Body().position().x, at.x + 1.5f) << "the avatar came back down at the same spot";
      game.host.Press({960, 760});
      game.host.Steps(2);
      hooked = game.setup->world.rope->IsRopeAttached;
      break;
    }
    game.host.Step();
  }
  EXPECT_TRUE(hooked) << "no line could be thrown after the bounce";
  EXPECT_FALSE(platform->activeSelf()) << "the platform served twice";
}

TEST_F(PlayerExtras, TheTargetMarkTakesTheRecordsPlaceWhileItShows) {
  RunningGame game(FreeRun(), SCREEN);
  ASSERT_TRUE(game::PlayerManager::Instance()->HasBeatRecord(120));
  game.StartPlaying();
  if (HasFatalFailure()) return;
  game.Glide({45, game.Body().position().y}, {4, 0});
  game.host.Steps(3);
  EXPECT_EQ(ShownText(game, "BestDistanceText"), "Best 120 m");
  // Past the 50 m target: the mark shows where the record hangs, and the record comes back after it.
  for (int frame = 0; frame < 120 && !game.Ui().FindShown("TargetDistanceCompleteIcon"); ++frame) game.host.Step();
  ASSERT_NE(game.Ui().FindShown("TargetDistanceCompleteIcon"), nullptr);
  EXPECT_EQ(ShownText(game, "BestDistanceText"), "(hidden)");
  game.host.RunFor(1.6f);
  EXPECT_EQ(game.Ui().FindShown("TargetDistanceCompleteIcon"), nullptr);
  EXPECT_EQ(ShownText(game, "BestDistanceText"), "Best 120 m");
}

/// The demo advert network, slowed or starved for one test and put back after.
class DoubleIncomeAdvert : public PlayerExtras {
 protected:
  void SetUp() override {
    for (const char* name : {"SKYHOOK_ADS_DELAY", "SKYHOOK_ADS_FILL", "SKYHOOK_ADS_CLOSE_DELAY"}) {
      const char* value = std::getenv(name);
      saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    PlayerExtras::SetUp();
  }
  void TearDown() override {
    PlayerExtras::TearDown();
    for (auto& [name, value] : saved)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }
  static void Network(const char* delay, const char* fill) {
    ::setenv("SKYHOOK_ADS_DELAY", delay, 1);
    ::setenv("SKYHOOK_ADS_FILL", fill, 1);
  }

  /// Runs frames until `done`, giving the network's own thread real time; false if it never happens.
  static bool FramesUntil(RunningGame& game, const std::function<bool()>& done, double realSeconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game.host.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static RunningGame* OnTheMainMenu(RunningGame& game) {
    // The start screen fades in before it takes a press.
    game.host.Steps(60);
    EXPECT_TRUE(game.Ui().Click("StartButton"));
    game.host.Steps(2);
    return &game;
  }
  static engine::Button& AdButton(RunningGame& game) {
    return *game.host.scene.FindObjectOfType<game::MainMenuScreen>(true)->_doubleArtifactsIncomeButton.Get();
  }
  static std::string AdButtonText(RunningGame& game) { return ShownText(game, "DoubleArtifactsIncomeButton/Text"); }
  static bool AdvertsFailed(RunningGame& game) { return AdButtonText(game) == game::MainMenuScreen::AD_FAILED_TEXT; }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DoubleIncomeAdvert, SaysLoadingWhileTheAdvertLoadsThenOffersItAndSaysWhatItEarned) {
  Network("0.4", "1");
  RunningGame game(app::Options{}, SCREEN);
  OnTheMainMenu(game);
  ASSERT_NE(game.Ui().FindShown("DoubleArtifactsIncomeButton"), nullptr);
  EXPECT_EQ(AdButtonText(game), game::MainMenuScreen::AD_LOADING_TEXT);
  EXPECT_FALSE(AdButton(game).interactable);
  // A press too early does nothing and says so by staying disabled.
  EXPECT_FALSE(game.Ui().Click("DoubleArtifactsIncomeButton"));

  ASSERT_TRUE(FramesUntil(game, [&] { return AdButton(game).interactable; })) << "the advert never loaded";
  EXPECT_EQ(AdButtonText(game), game::MainMenuScreen::DOUBLE_INCOME_OFFER_TEXT);
  ASSERT_TRUE(game.Ui().Click("DoubleArtifactsIncomeButton"));
  ASSERT_TRUE(FramesUntil(game, [&] { return game.Ui().FindShown("CloseAdButton") != nullptr; }));
  ASSERT_TRUE(game.Ui().Click("CloseAdButton"));
  ASSERT_TRUE(FramesUntil(game, [&] { return game.Ui().FindShown("OKPopupWindow") != nullptr; }))
      << "watching the advert earned nothing the player could see";
  game.host.Steps(30);
  EXPECT_EQ(ShownText(game, "OKPopupWindow/PopupTitleText"), game::MainMenuScreen::DOUBLE_INCOME_TITLE_TEXT);
  EXPECT_TRUE(game::PlayerManager::Instance()->HasDoubledArtifactsIncome());
  EXPECT_EQ(game.Ui().FindShown("DoubleArtifactsIncomeButton"), nullptr);
}

TEST_F(DoubleIncomeAdvert, ShowsAFailedLoadAndLoadsAgainWhenPressed) {
  Network("0", "0");
  RunningGame game(app::Options{}, SCREEN);
  OnTheMainMenu(game);
  ASSERT_TRUE(FramesUntil(game, [&] { return AdvertsFailed(game); })) << "the failed load was never shown";
  EXPECT_TRUE(AdButton(game).interactable);
  ASSERT_TRUE(game.Ui().Click("DoubleArtifactsIncomeButton"));
  game.host.Step();
  EXPECT_EQ(AdButtonText(game), game::MainMenuScreen::AD_LOADING_TEXT) << "the retry did not start a load";
  // The network still has nothing: the new load fails in its turn.
  EXPECT_TRUE(FramesUntil(game, [&] { return AdvertsFailed(game); }));
  EXPECT_EQ(game.Ui().FindShown("CloseAdButton"), nullptr);
}

}  // namespace
