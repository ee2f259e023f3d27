// The interface's share of a drawn 1080p frame with the software renderer, with the real in-game
// display and top bar shown and every other screen, popup and the debug panel built but hidden.
#include <SDL.h>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"
#include "game/ui/profile_link.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  double ms = 0;
  long renders = 0;
  {
    using C = game::LevelCompletionCondition;
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    game::ProfileLink::ResetForTests(1250, 48, 4);
    game::GameUI& ui = *game::BuildGameInterface(host.scene).gameUI;
    host.Step();
    ui.InitTraveledDistanceDisplay(0, 400);
    ui.InitDisplays({{C::Coins, 3}, {C::TimeLimit, 65}, {C::RopeUseLimit, 7}},
                    {{C::Coins, 10}, {C::TimeLimit, 90}, {C::RopeUseLimit, 12}}, true);
    auto& system = host.scene.Service<engine::UiSystem>();
    for (int i = 0; i < 10; ++i) {
      host.Step();
      system.Draw(graphics);
    }
    long before = system.textRenders();
    // Only the interface is timed: the world would draw before it.
    ms = bench::MedianMs(300, [&] { system.Draw(graphics); });
    renders = system.textRenders() - before;
    graphics.SavePng(bench::PicturePath("ui_frame_1080p_ms"));
  }
  bench::Report("ui_frame_1080p_ms", ms, "ms");
  bench::Report("game_ui_text_renders_in_unchanged_frames", double(renders), "renders");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
