// The ghost of the best run in the real scene, played by the built-in player through the pointer:
// recorded and played back frame for frame, kept across a new start and a killed process, ignored
// when its file is damaged, marked while it is ahead out of view, and off with its toggle.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/label.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ghost.h"
#include "game/gameplay/rope_system.h"
#include "game/services/sound_director.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RunningGame;

/// What one free run showed, a frame every 1/60 s of game time from the first jump on.
struct Played {
  std::vector<engine::Vector2> avatar;
  std::vector<bool> lineOut;
  std::vector<std::optional<engine::Vector2>> ghost;
  std::vector<bool> ghostLine;
  int distance = 0;
  bool record = false;
};

app::Options FreeRun(int seed, int skill) {
  app::Options options;
  options.freeRun = true;
  options.autoplay = true;
  options.autoplaySkill = skill;
  options.attempts = 1;
  options.seed = seed;
  return options;
}

constexpr int NOVICE = 0, CASUAL = 1;

class Ghost : public testing_support::RealSceneTest {
 protected:
  /// Plays one free run to its end with the built-in player; the ghost's file is on disk after it.
  Played Play(const app::Options& options, const std::function<void(RunningGame&)>& eachFrame = nullptr) {
    RunningGame game(options, {1920, 1080});
    Played run;
    engine::Subscription ended = game.setup->world.gameManager->OnGameEnded.Subscribe([&](const game::GameResult& r) {
      run.distance = r.distanceTraveled;
      run.record = r.hasBeatRecord;
    });
    auto* runner = game.host.scene.FindObjectOfType<game::GhostRunner>(true);
    engine::GameObject* ghost = runner->_ghost.Get();
    engine::LineRenderer* line = runner->_ghostLine.Get();
    bool flying = false;
    for (int frame = 0; frame < 36000 && !game.ended; ++frame) {
      game.setup->autoplayer->BeforeFrame(game.host.scene);
      game.host.Step();
      if (eachFrame) eachFrame(game);
      bool now = game.setup->world.gameManager->IsGameStarted && game.Avatar().IsSwinging;
      // A frame of the path is a frame of game time: the tutorial's freeze adds none.
      if (now && (!flying || game.host.scene.time.deltaTime > 0)) {
        run.avatar.push_back(game.Avatar().transform().position());
        run.lineOut.push_back(game.setup->world.rope->IsRopeAttached);
        run.ghost.push_back(ghost->activeInHierarchy() ? std::optional(engine::Vector2(ghost->transform().position()))
                                                       : std::nullopt);
        run.ghostLine.push_back(ghost->activeInHierarchy() && line->enabled());
      }
      flying = now;
    }
    EXPECT_TRUE(game.ended) << "the run never ended";
    runner->FlushWrites();
    return run;
  }

  fs::path GhostFile() const { return folder / "ghost-free-run.bin"; }

  /// Expects `later` to show `best` as its ghost, frame for frame, and nothing once it is over.
  static void ExpectPlaysBack(const Played& best, const Played& later) {
    std::size_t both = std::min(best.avatar.size(), later.ghost.size());
    ASSERT_GT(both, 60u);
    for (std::size_t n = 0; n < both; ++n) {
      ASSERT_TRUE(later.ghost[n]) << "no ghost at frame " << n;
      ASSERT_NEAR(later.ghost[n]->x, best.avatar[n].x, 0.01f) << "frame " << n;
      ASSERT_NEAR(later.ghost[n]->y, best.avatar[n].y, 0.01f) << "frame " << n;
      ASSERT_EQ(later.ghostLine[n], best.lineOut[n]) << "the ghost's line at frame " << n;
    }
    for (std::size_t n = best.avatar.size() + 1; n < later.ghost.size(); ++n)
      ASSERT_FALSE(later.ghost[n]) << "the ghost went on past its run at frame " << n;
  }
};

TEST_F(Ghost, TheRecordRunIsPlayedBackFrameForFrameInTheNextRunAfterANewStart) {
  Played first = Play(FreeRun(3, NOVICE));
  ASSERT_TRUE(first.record);
  ASSERT_TRUE(fs::exists(GhostFile()));
  EXPECT_TRUE(std::all_of(first.ghost.begin(), first.ghost.end(), [](auto& g) { return !g; }))
      << "a first run has no ghost to race";
  // A new start of the game (a new scene) reads the ghost from its file.
  gameplay_test::ResetSingletons();
  Played second = Play(FreeRun(7, CASUAL));
  ExpectPlaysBack(first, second);
  ASSERT_TRUE(second.record) << "the test wants the second run to set the record";
  // The new record run is the ghost now; a run that sets none keeps it.
  gameplay_test::ResetSingletons();
  Played third = Play(FreeRun(3, NOVICE));
  EXPECT_FALSE(third.record);
  ExpectPlaysBack(second, third);
}

TEST_F(Ghost, AGhostAheadOutOfViewIsMarkedAtTheTopWithTheBestDistance) {
  Played first = Play(FreeRun(3, NOVICE));
  ASSERT_TRUE(first.record);
  gameplay_test::ResetSingletons();
  bool marked = false, unmarkedInView = true;
  Play(FreeRun(3, NOVICE), [&](RunningGame& game) {
    auto* marker = game.Ui().FindShown("GhostMarker");
    engine::GameObject* ghost = game.host.scene.FindObjectOfType<game::GhostRunner>(true)->_ghost.Get();
    if (!ghost->activeInHierarchy()) return;
    // Held back near the start, the avatar lets its ghost fly on out of view.
    if (game.Avatar().transform().position().x > 4) game.Body().SetVelocity({0, 0.3f});
    bool outOfView = ghost->transform().position().x > game.Camera().visibleRect().max.x + 0.3f;
    if (marker && outOfView) {
      marked = true;
      EXPECT_EQ(marker->FindChild("Text")->GetComponent<engine::Label>()->text,
                "Best: " + std::to_string(first.distance) + " m");
    }
    if (marker && !outOfView) unmarkedInView = false;
  });
  EXPECT_TRUE(marked);
  EXPECT_TRUE(unmarkedInView) << "the marker showed with the ghost in view";
}

TEST_F(Ghost, ADamagedOrForeignFileIsIgnoredAndReplacedByTheNextRecord) {
  // Torn, foreign, and far larger than any ghost (a sparse file).
  const std::string HUGE = "";
  for (const std::string& contents : {std::string("SKGH\x01 torn"), std::string(R"({"lives":10})"), HUGE}) {
    Fresh();
    fs::create_directories(folder);
    std::ofstream(GhostFile(), std::ios::binary) << contents;
    if (contents.empty()) fs::resize_file(GhostFile(), std::uintmax_t{64} << 20);
    Played run = Play(FreeRun(3, NOVICE));
    EXPECT_TRUE(std::all_of(run.ghost.begin(), run.ghost.end(), [](auto& g) { return !g; }));
    ASSERT_TRUE(run.record);
    gameplay_test::ResetSingletons();
    ExpectPlaysBack(run, Play(FreeRun(7, CASUAL)));
  }
}

TEST_F(Ghost, TheShowGhostToggleHidesItAndIsKept) {
  Played first = Play(FreeRun(3, NOVICE));
  ASSERT_TRUE(first.record);
  gameplay_test::ResetSingletons();
  {
    RunningGame game(app::Options{}, {1920, 1080});
    auto click = [&](const std::string& name) {
      for (int i = 0; i < 300 && !game.Ui().FindShown(name); ++i) game.host.Step();
      game.host.Steps(10);
      ASSERT_TRUE(game.Ui().Click(name)) << name;
      game.host.Step();
    };
    click("StartButton");
    click("SettingsButton");
    click("GhostToggleButton");
    EXPECT_EQ(game.Ui().FindShown("GhostToggleButton")->FindChild("Text")->GetComponent<engine::Label>()->text, "OFF");
    click("BackButton");
  }
  gameplay_test::ResetSingletons();
  Played hidden = Play(FreeRun(7, CASUAL));
  EXPECT_TRUE(std::all_of(hidden.ghost.begin(), hidden.ghost.end(), [](auto& g) { return !g; }));
}

TEST_F(Ghost, ALevelKeepsTheGhostOfItsFirstCompletion) {
  app::Options options;
  options.level = 1;
  options.autoplay = true;
  options.attempts = 20;
  options.seed = 101;
  auto play = [&] {
    RunningGame game(options, {1920, 1080});
    bool shown = false;
    for (int frame = 0; frame < 60 * 60 * 20 && game.setup->session->gamesCompleted() == 0; ++frame) {
      game.setup->autoplayer->BeforeFrame(game.host.scene);
      game.host.Step();
      shown |= game.host.scene.FindObjectOfType<game::GhostRunner>(true)->_ghost->activeInHierarchy();
    }
    EXPECT_EQ(game.setup->session->gamesCompleted(), 1);
    game.host.scene.FindObjectOfType<game::GhostRunner>(true)->FlushWrites();
    return shown;
  };
  EXPECT_FALSE(play()) << "no ghost before the level was completed";
  const fs::path file = folder / "ghost-level-1.bin";
  ASSERT_TRUE(fs::exists(file));
  auto written = fs::last_write_time(file);
  auto size = fs::file_size(file);
  gameplay_test::ResetSingletons();
  EXPECT_TRUE(play()) << "the next attempt shows the first completion's ghost";
  EXPECT_EQ(fs::last_write_time(file), written) << "a later completion does not replace it";
  EXPECT_EQ(fs::file_size(file), size);
}

TEST_F(Ghost, IsKeptWhenTheGameIsKilledRightAfterTheRecord) {
  fs::create_directories(folder);
  const fs::path output = folder / "output.txt";
  // The novice dies at about 45 m and plays on; the game is killed as soon as the ghost is written.
  std::vector<std::string> argv = {
      SKYHOOK_BINARY, "--headless", "--data-dir", folder.string(), "--free-run", "--autoplay-skill",
      "novice",       "--seed",     "3",          "--frames",      "100000"};
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  ASSERT_EQ(posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(child, 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!fs::exists(GhostFile()) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(fs::exists(GhostFile())) << "no ghost was written";
  testing_support::ExpectCleanOutput(output);
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::ifstream in(GhostFile(), std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto track = game::GhostTrack::Decode(bytes, {0});
  ASSERT_TRUE(track) << "the ghost file is torn";
  EXPECT_GT(track->distance, 0);
  // The next start shows it.
  Played next = Play(FreeRun(7, CASUAL));
  ASSERT_FALSE(next.ghost.empty());
  EXPECT_TRUE(next.ghost.front());
}

}  // namespace
