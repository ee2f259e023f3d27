// The interface's share of a drawn 1080p frame with the software renderer, with the real in-game
// display and top bar shown and every other screen, popup and the debug panel built but hidden.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-ui-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DataFolder::Set(folder.string());
  double ms = 0;
  long renders = 0;
  {
    using C = game::LevelCompletionCondition;
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    // The balances and lives shown come from a profile of its own, as in the game.
    {
      engine::Scene::Batch batch(host.scene);
      host.scene.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
    }
    game::PlayerManager& profile = *game::PlayerManager::Instance();
    for (auto [type, amount] :
         {std::pair{game::CurrencyType::Artifacts, 1250}, std::pair{game::CurrencyType::Gems, 48}}) {
      profile.SpendCurrency(type, profile.GetCurrencyType(type)->GetCurrencyAmount());
      profile.AddCurrency(type, amount);
    }
    while (profile.Player().Lives() > 4) profile.OnPlayerDied();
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
  engine::DataFolder::Set("");
  std::filesystem::remove_all(folder);
  bench::Report("ui_frame_1080p_ms", ms, "ms");
  bench::Report("game_ui_text_renders_in_unchanged_frames", double(renders), "renders");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
