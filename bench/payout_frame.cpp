// The payout's frames in the real game at 1080p with the software renderer, whole as the host runs
// them (update, world, interface, present to an off-screen target): from the frame the level-finished
// window opens to the end of its last icon's flight. Two payouts: a real one, level 1 played to its end
// by the built-in player, and one of 2,000,000 artifacts (18 icons, each landing saving the profile),
// the window shown again over that ended level, as a free-run record with its badge. The worst frame
// and the 99th percentile are the figures; the `#` line names the worst frame and what it did.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench_util.h"
#include "real_game.h"
#include "engine/host/draw_frame.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

namespace {

struct FrameCost {
  int index = 0;  // frames since the window was asked to show
  double updateMs = 0, drawMs = 0;
  int credited = 0;  // artifacts the profile gained in it (a landing icon, and its save)
  long texts = 0;    // texts rendered into pictures in it
  long copies = 0;   // picture copies at drawn sizes made (or let go, negative) in it
  double total() const { return updateMs + drawMs; }
};

struct Payout {
  std::vector<FrameCost> frames;
  int paid = 0;
  double Worst() const {
    double worst = 0;
    for (const auto& f : frames) worst = std::max(worst, f.total());
    return worst;
  }
  double P99() const {
    std::vector<double> all;
    for (const auto& f : frames) all.push_back(f.total());
    std::sort(all.begin(), all.end());
    return all.empty() ? 0 : all[all.size() * 99 / 100];
  }
  void Describe(const char* name) const {
    auto worst = std::max_element(frames.begin(), frames.end(),
                                  [](const FrameCost& a, const FrameCost& b) { return a.total() < b.total(); });
    if (worst == frames.end()) return;
    std::printf(
        "# %s: %zu frames, %d artifacts paid; worst: frame %d after the window was asked for, update "
        "%.2f ms + drawing and present %.2f ms, %d artifacts credited, %ld texts rendered, %ld picture copies "
        "made\n",
        name, frames.size(), paid, worst->index, worst->updateMs, worst->drawMs, worst->credited, worst->texts,
        worst->copies);
  }
};

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SKYHOOK_ADS_DELAY", "0", 0);
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto folder = std::filesystem::temp_directory_path() / ("skyhook-bench-payout-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::DataFolder::Set(folder.string());
  Payout level, million;
  {
    engine::Graphics graphics(renderer, surface);
    engine::TestHost host;
    app::Options options;
    auto setup = bench::AutoplayedLevelOne(host, 1920, 1080, options, "payout_frame");
    if (!setup) return 1;
    engine::HostSettings settings = setup->HostSettingsFor(options);
    auto& ui = host.scene.Service<engine::UiSystem>();
    game::PlayerManager& profile = *game::PlayerManager::Instance();
    auto* artifacts = profile.GetCurrencyType(game::CurrencyType::Artifacts);
    // A returning player, past the tutorial.
    game::Player& player = profile.Player();
    while (player.NextTutorialStep()) {
    }
    auto* window = game::LevelFinishedWindow::Instance();
    window->autoRestartDelay = -1;
    long frameNumber = 0;
    auto measured = [&](Payout& payout, int index) {
      FrameCost cost;
      cost.index = index;
      int before = artifacts->GetCurrencyAmount();
      long texts = ui.textRenders();
      long copies = long(ui.keptCopies());
      auto start = std::chrono::steady_clock::now();
      if (setup->autoplayer) setup->autoplayer->BeforeFrame(host.scene);
      host.Step();
      auto updated = std::chrono::steady_clock::now();
      engine::DrawFrame(host.scene, graphics, settings, ++frameNumber, false);
      SDL_RenderPresent(renderer);
      auto drawn = std::chrono::steady_clock::now();
      cost.updateMs = std::chrono::duration<double, std::milli>(updated - start).count();
      cost.drawMs = std::chrono::duration<double, std::milli>(drawn - updated).count();
      cost.credited = artifacts->GetCurrencyAmount() - before;
      cost.texts = ui.textRenders() - texts;
      cost.copies = long(ui.keptCopies()) - copies;
      payout.paid += cost.credited;
      payout.frames.push_back(cost);
    };
    // Half a second of wait, the icons 0.075 s apart, then the last flight of 1.25 s: four seconds hold it.
    constexpr int PAYOUT_FRAMES = 240;

    // Level 1, played to its end.
    bool opened = false;
    engine::Subscription shown = window->OnShown.Subscribe([&](const game::GameResult&) { opened = true; });
    Payout played;
    for (int i = 0; i < 60 * 60 * 3 && !opened; ++i) {
      if (ui.FindShown("ContinueButton")) ui.Click("ContinueButton");
      played.frames.clear();
      measured(played, 0);
    }
    if (!opened) {
      std::fprintf(stderr, "payout_frame: level 1 did not end\n");
      return 1;
    }
    setup->autoplayer.reset();
    // The game's last frame opened the window; the payout's follow.
    level.frames = played.frames;
    level.paid = played.frames.back().credited;
    for (int i = 1; i <= PAYOUT_FRAMES; ++i) measured(level, i);
    graphics.SavePng(bench::PicturePath("payout_level_max_frame_ms"));

    // 2,000,000 artifacts over the same ended level.
    window->CloseWindow();
    for (int i = 0; i < 60; ++i) measured(million, -1);
    million = {};
    window->ShowWindow(true, 2000000, 0, std::nullopt, true);
    for (int i = 0; i < PAYOUT_FRAMES; ++i) measured(million, i);
    graphics.SavePng(bench::PicturePath("payout_2m_max_frame_ms"));
    if (!window->IsVisible()) {
      std::fprintf(stderr, "payout_frame: the level-finished window is not shown\n");
      return 1;
    }
  }
  engine::DataFolder::Set("");
  std::filesystem::remove_all(folder);
  std::printf(
      "# payout frames: whole frames (update, world, interface, present to an off-screen target where it\n"
      "# costs nothing), from the window's opening to the last icon's landing; left out: a window's present\n");
  level.Describe("payout_level_max_frame_ms");
  bench::ReportGoal("payout_level_max_frame_ms", level.Worst(), "ms", 8.3);
  bench::ReportGoal("payout_level_p99_frame_ms", level.P99(), "ms", 4);
  million.Describe("payout_2m_max_frame_ms");
  bench::ReportGoal("payout_2m_max_frame_ms", million.Worst(), "ms", 8.3);
  bench::ReportGoal("payout_2m_p99_frame_ms", million.P99(), "ms", 4);
  bench::Report("payout_2m_artifacts_paid", double(million.paid), "artifacts");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
