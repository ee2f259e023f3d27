// Whole frames of the real game at 1080p with the software renderer, as the host runs them: the
// scene's update, the drawing (clear, world, interface) and the present to the target. Three screens,
// each checked to be the one shown before it is timed: the main menu over the held world; a free run
// in flight, played by the built-in player with the line thrown, once its boosts window is closed with
// Continue; and the level-finished window over the game after that run ended in the water, once its
// fade-in and payout are over. Each leaves the picture of its last timed frame in build/bench/NAME.png.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/host/draw_frame.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/rope_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/boosts_window.h"
#include "game/ui/level_finished_window.h"

namespace {
int Fail(const char* why) {
  std::fprintf(stderr, "screens_frame: %s\n", why);
  return 1;
}
}  // namespace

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
  int hookedFrames = 0;
  {
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    app::Options options;
    options.seed = 7;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup) return Fail(error.c_str());
    host.scene.screen = {1920, 1080};
    engine::HostSettings settings = setup->HostSettingsFor(options);
    auto& ui = host.scene.Service<engine::UiSystem>();
    long frameNumber = 0;
    // One frame as the host runs it.
    auto frame = [&] {
      host.Step();
      engine::DrawFrame(host.scene, graphics, settings, ++frameNumber, false);
      SDL_RenderPresent(renderer);
    };
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) frame();
    };
    auto click = [&](const char* name) {
      for (int i = 0; i < 120 && !ui.FindShown(name); ++i) frame();
      if (!ui.Click(name)) std::fprintf(stderr, "screens_frame: %s took no click\n", name);
      frames(60);
    };
    auto timed = [&](int count, const std::function<void()>& beforeFrame, const char* name) {
      std::vector<double> times;
      for (int i = 0; i < count; ++i) {
        beforeFrame();
        auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      graphics.SavePng(bench::PicturePath(name));
      return bench::Median(times);
    };
    // A returning player: past the tutorial, so the games go on without its pauses.
    auto& player = game::PlayerManager::Instance()->Player();
    while (player.NextTutorialStep()) {
    }
    frames(10);
    click("StartButton");
    if (!ui.FindShown("FreeRunButton")) return Fail("the main menu is not shown");
    menu = timed(
        300, [] {}, "menu_frame_1080p_ms");

    click("FreeRunButton");
    if (!ui.FindShown("ContinueButton")) return Fail("the free run did not offer its boosts window");
    click("ContinueButton");
    frames(30);
    if (game::BoostsWindow::Instance()->IsOpen()) return Fail("the boosts window is still open");
    app::Autoplayer autoplayer(setup->world);
    for (int i = 0; i < 120; ++i) {
      autoplayer.BeforeFrame(host.scene);
      frame();
    }
    game::Character& avatar = *setup->world.character;
    play = timed(
        300,
        [&] {
          autoplayer.BeforeFrame(host.scene);
          hookedFrames += setup->world.rope->IsRopeAttached ? 1 : 0;
        },
        "whole_frame_1080p_ms");
    if (!avatar.IsAlive || hookedFrames == 0) return Fail("the free run was not in flight with the line thrown");

    // Let go, and the run ends in the water.
    auto* finished = game::LevelFinishedWindow::Instance();
    for (int i = 0; i < 600 && !finished->IsVisible(); ++i) {
      host.Release();
      frame();
    }
    if (!finished->IsVisible()) return Fail("the run did not end in the level-finished window");
    frames(240);  // the payout's icons
    window = timed(
        300, [] {}, "window_over_game_frame_1080p_ms");
    if (!finished->IsVisible() || game::BoostsWindow::Instance()->IsOpen())
      return Fail("the level-finished window is not the one shown");
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(folder);
  std::printf(
      "# menu, play and window frames: median of 300 whole frames (update, draw, present to an off-screen\n"
      "# target, where presenting costs nothing); play: %d of 300 frames on the line; left out: a window's\n"
      "# present and the pacing between frames\n",
      hookedFrames);
  bench::ReportGoal("menu_frame_1080p_ms", menu, "ms", 1.5);
  bench::ReportGoal("whole_frame_1080p_ms", play, "ms", 3);
  bench::ReportGoal("window_over_game_frame_1080p_ms", window, "ms", 2.5);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
