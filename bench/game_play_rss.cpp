// Resident memory of the whole game after ten minutes of autoplayed games at 60 simulated frames a
// second, headless and without drawing: campaign levels and free runs by turns, each started from the
// main menu by its buttons, as a player goes from one game to the next.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

namespace {

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  auto data = std::filesystem::temp_directory_path() / ("skyhook-play-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  int games = 0, freeRuns = 0;
  double mb = 0;
  {
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.autoplay = true;
    options.level = 1;
    options.seed = 7;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup) {
      std::fprintf(stderr, "game_play_rss: %s\n", error.c_str());
      return 1;
    }
    // A returning player, past the tutorial, whose games follow one another without its pauses.
    game::Player& player = game::PlayerManager::Instance()->Player();
    while (player.CurrentTutorialStep() != game::TutorialStep::Step3ThrowLine) player.NextTutorialStep();
    host.RunFor(0.7f);  // the throw step's pause comes after a delay: let it come, then end it
    player.NextTutorialStep();
    auto* window = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true);
    window->autoRestartDelay = -1;  // the bench chooses the next game
    bool ended = false;
    engine::Subscription shown = window->OnShown.Subscribe([&](const game::GameResult&) { ended = true; });
    auto& ui = host.scene.Service<engine::UiSystem>();
    auto click = [&](const std::string& name) {
      for (int frame = 0; frame < 180 && !ui.FindShown(name); ++frame) host.Step();
      // An interstitial advert now and then between games: closed as a player would.
      if (ui.FindShown("CloseAdButton")) {
        ui.Click("CloseAdButton");
        host.Steps(30);
      }
      ui.Click(name);
      host.Steps(30);
    };

    const long frames = 10L * 60 * 60;
    long gameFrames = 0;
    for (long frame = 0; frame < frames; ++frame, ++gameFrames) {
      if (ended) {
        ended = false;
        gameFrames = 0;
        ++games;
        host.RunFor(2);  // the result and its flying artifacts
        game::PlayerManager::Instance()->AddLives(100);
        try {
          click("MainMenuButton");
          if (games % 2) {
            ++freeRuns;
            click("FreeRunButton");
          } else {
            click("CampaignButton");
            click("LevelUIButton");
          }
        } catch (const std::exception& e) {
          std::fprintf(stderr, "game_play_rss: %s\n", e.what());
          return 1;
        }
      }
      // The built-in player goes on for kilometres in a free run: after a minute and a half it lets go
      // and falls, so that the ten minutes hold many games of both kinds.
      if (gameFrames < 90 * 60)
        setup->autoplayer->BeforeFrame(host.scene);
      else
        host.Release();
      host.Step();
    }
    mb = ResidentMb();
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(data);
  std::printf("game_play_rss: %d games (%d free runs) in ten simulated minutes\n", games, freeRuns);
  bench::Report("play_rss_mb", mb, "MB");
  return 0;
}
