// Resident memory of the whole game after ten minutes of autoplayed games at 60 simulated frames a
// second, drawn headless at 1080p with the software renderer (pictures, fonts, text and copies all
// loaded as the game loads them): campaign levels and free runs by turns, each started from the main
// menu by its buttons, as a player goes from one game to the next.
#include <SDL.h>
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
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

int main() {
  auto data = std::filesystem::temp_directory_path() / ("skyhook-play-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  int games = 0, freeRuns = 0;
  double mb = 0;
  {
    engine::Graphics graphics(renderer);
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
    // Every frame is drawn, as the headless host draws it.
    auto step = [&] {
      host.Step();
      graphics.Clear({0, 0, 0, 1});
      host.scene.Service<engine::DrawList>().DrawAll(graphics);
      ui.Draw(graphics);
    };
    auto steps = [&](int count) {
      for (int i = 0; i < count; ++i) step();
    };
    auto click = [&](const std::string& name) {
      for (int frame = 0; frame < 180 && !ui.FindShown(name); ++frame) step();
      // An interstitial advert now and then between games: closed as a player would.
      if (ui.FindShown("CloseAdButton")) {
        ui.Click("CloseAdButton");
        steps(30);
      }
      ui.Click(name);
      steps(30);
    };

    const long frames = 10L * 60 * 60;
    long gameFrames = 0;
    for (long frame = 0; frame < frames; ++frame, ++gameFrames) {
      if (ended) {
        ended = false;
        gameFrames = 0;
        ++games;
        steps(120);  // the result and its flying artifacts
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
      step();
    }
    mb = bench::ResidentMb();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
  SDL_Quit();
  engine::DataFolder::Set("");
  std::filesystem::remove_all(data);
  std::printf("game_play_rss: %d games (%d free runs) in ten simulated minutes\n", games, freeRuns);
  std::printf("game_play_rss: leaves out the window, the GPU's copies of pictures and the audio (the game has none)\n");
  bench::Report("play_rss_mb", mb, "MB");
  return 0;
}
