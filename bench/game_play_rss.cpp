// The peak resident memory (VmHWM) of the whole game over ten minutes of autoplayed games at 60
// simulated frames a second, drawn headless with the software renderer (pictures, fonts, text and
// copies all loaded as the game loads them): campaign levels and free runs by turns, each started from
// the main menu by its buttons, as a player goes from one game to the next. At 1080p, then at
// 2520x1080 (21:9) in a process of its own (the peak is the process's), for three minutes: the peak
// comes with the first screens and games.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "bench_util.h"
#include "real_game.h"
#include "engine/core/log.h"
#include "engine/host/draw_frame.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

extern char** environ;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  long minutes = 10;
  bool wide = argc > 1 && std::string(argv[1]) == "--wide";
  if (wide) {
    width = 2520;
    minutes = 3;
  }
  auto data = std::filesystem::temp_directory_path() / ("skyhook-play-rss-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
  int games = 0, freeRuns = 0;
  double mb = 0;
  {
    engine::Graphics graphics(renderer, screen);
    engine::TestHost host;
    app::Options options;
    auto setup = bench::AutoplayedLevelOne(host, width, height, options, "game_play_rss");
    if (!setup) return 1;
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
    engine::HostSettings settings = setup->HostSettingsFor(options);
    long drawn = 0;
    auto step = [&] {
      host.Step();
      engine::DrawFrame(host.scene, graphics, settings, ++drawn, false);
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

    const long frames = minutes * 60 * 60;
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
    mb = bench::PeakResidentMb();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
  SDL_Quit();
  engine::DataFolder::Set("");
  std::filesystem::remove_all(data);
  if (wide) {
    bench::ReportGoal("play_rss_2520x1080_mb", mb, "MB", 50);
    return 0;
  }
  std::printf(
      "# play_rss_mb: the peak (VmHWM) over %d games (%d free runs) in ten simulated minutes at 1080p;\n"
      "# play_rss_2520x1080_mb: the same at 21:9 over three; left out: a window's own buffers, the GPU's\n"
      "# copies of pictures and the audio (the benchmark opens none)\n",
      games, freeRuns);
  bench::ReportGoal("play_rss_mb", mb, "MB", 45);
  std::fflush(stdout);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  char flag[] = "--wide";
  char* args[] = {self.data(), flag, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, environ) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
