// The longest frame, updated and drawn at 1080p with the software renderer, while the level-finished
// window pays a reward of 2,000,000 artifacts: 18 icons in flight, each landing saving the profile;
// beside it the 99th percentile of those 240 frames. Left out: the world under the window, presenting.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/interface_setup.h"
#include "game/ui/level_finished_window.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-payout-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DataFolder::Set(folder.string());
  double longest = 0, p99 = 0;
  int artifactsPaid = 0;
  {
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    {
      engine::Scene::Batch batch(host.scene);
      host.scene.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
    }
    game::PlayerManager& profile = *game::PlayerManager::Instance();
    game::BuildGameInterface(host.scene);
    auto& system = host.scene.Service<engine::UiSystem>();
    for (int i = 0; i < 5; ++i) {
      host.Step();
      system.Draw(graphics);
    }
    auto* artifacts = profile.GetCurrencyType(game::CurrencyType::Artifacts);
    int before = artifacts->GetCurrencyAmount();
    game::LevelFinishedWindow::Instance()->ShowWindow(true, 2000000, 0, std::nullopt, true);
    std::vector<double> times;
    // Half a second of wait, 18 icons 0.075 s apart, then the last flight of 1.25 s.
    for (int frame = 0; frame < 240; ++frame) {
      auto start = std::chrono::steady_clock::now();
      host.Step();
      system.Draw(graphics);
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
      times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    p99 = times[times.size() * 99 / 100];
    artifactsPaid = artifacts->GetCurrencyAmount() - before;
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(folder);
  std::printf("# payout frames: update and interface of 240 frames; left out: the world under the window, presenting\n");
  bench::Report("payout_2m_max_frame_ms", longest, "ms");
  bench::Report("payout_2m_p99_frame_ms", p99, "ms");
  bench::Report("payout_2m_artifacts_paid", double(artifactsPaid), "artifacts");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
