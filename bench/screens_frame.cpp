// Whole frames of the real game (clear, world, interface: what the host draws each frame) at 1080p
// with the software renderer: the main menu over the world, and a free run being played by the
// built-in player. Left out: the scene's update, presenting, and the pacing between frames.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SKYHOOK_ADS_DELAY", "0", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-screens-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DataFolder::Set(folder.string());
  double menu = 0, play = 0, window = 0;
  {
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    app::Options options;
    options.seed = 7;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup) {
      std::fprintf(stderr, "screens_frame: %s\n", error.c_str());
      return 1;
    }
    host.scene.screen = {1920, 1080};
    engine::Color clear = setup->HostSettingsFor(options).clearColor;
    auto& ui = host.scene.Service<engine::UiSystem>();
    auto draw = [&] {
      graphics.ClearUnlessCovered(clear);
      host.scene.Service<engine::DrawList>().DrawAll(graphics);
      ui.Draw(graphics);
      graphics.FinishFrame();
    };
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        host.Step();
        draw();
      }
    };
    auto click = [&](const char* name) {
      for (int i = 0; i < 120 && !ui.FindShown(name); ++i) frames(1);
      if (!ui.Click(name)) std::fprintf(stderr, "screens_frame: %s took no click\n", name);
      frames(60);
    };
    auto& player = game::PlayerManager::Instance()->Player();
    while (player.NextTutorialStep()) {
    }
    frames(10);
    click("StartButton");
    // The scene's update is left out: only the drawing is timed.
    auto timedDraws = [&](int count, const std::function<void()>& beforeDraw) {
      std::vector<double> times;
      for (int i = 0; i < count; ++i) {
        beforeDraw();
        host.Step();
        auto start = std::chrono::steady_clock::now();
        draw();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      std::sort(times.begin(), times.end());
      return times[times.size() / 2];
    };
    menu = timedDraws(300, [] {});
    click("FreeRunButton");
    app::Autoplayer autoplayer(setup->world);
    for (int i = 0; i < 120; ++i) {
      autoplayer.BeforeFrame(host.scene);
      frames(1);
    }
    play = timedDraws(300, [&] { autoplayer.BeforeFrame(host.scene); });
    // The end of the run's window over the game, dimmed, once its fade-in is over.
    game::LevelFinishedWindow::Instance()->ShowWindow(true, 100, 0, std::nullopt, false);
    frames(60);
    window = timedDraws(300, [] {});
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(folder);
  std::printf("# menu, play and window frames: median of 300 draws; left out: the scene's update, presenting, pacing\n");
  bench::Report("menu_frame_1080p_ms", menu, "ms");
  bench::Report("whole_frame_1080p_ms", play, "ms");
  bench::Report("window_over_game_frame_1080p_ms", window, "ms");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
