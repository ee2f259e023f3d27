// The time between frames of the real game in a window, autoplaying level 1: the 95th percentile of
// the intervals between one frame's start and the next, after a second to settle. Run under Xvfb when
// there is no display (started here through xvfb-run), which has no vertical blank to wait for: the
// figure then shows the host's own pacing at the 60 target, not a display's; it leaves out what a
// compositor or a real display adds, and the menus (the run starts in the level).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/host/lifecycle.h"
#include "engine/store/data_folder.h"

namespace {

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::WithDisplay(argc, argv, "frame_interval_p95_ms")) return 0;

  auto data = std::filesystem::temp_directory_path() / ("skyhook-frame-interval-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);

  constexpr long SETTLE = 60, MEASURED = 600;
  std::vector<Uint64> starts;
  starts.reserve(SETTLE + MEASURED + 1);
  int code = 0;
  std::string renderer;
  {
    engine::Scene scene;
    engine::Lifecycle lifecycle(scene);
    app::Options options;
    options.level = 1;
    options.autoplay = true;
    options.seed = 7;
    options.frames = SETTLE + MEASURED + 1;
    std::vector<std::string> extra(argv + 1, argv + argc);  // e.g. --fps-limit display
    std::string error;
    if (!extra.empty()) {
      auto parsed = app::ParseOptions(extra, error);
      if (!parsed) {
        std::fprintf(stderr, "window_frame_interval: %s\n", error.c_str());
        return 2;
      }
      parsed->level = options.level;
      parsed->autoplay = options.autoplay;
      parsed->seed = options.seed;
      parsed->frames = options.frames;
      options = *parsed;
    }
    scene.screen = {options.width, options.height};
    auto game = app::SetUpGame(scene, options, error);
    if (!game) {
      std::fprintf(stderr, "window_frame_interval: %s\n", error.c_str());
      return 1;
    }
    engine::HostSettings settings = game->HostSettingsFor(options);
    auto before = settings.beforeFrame;
    settings.beforeFrame = [&](engine::Scene& s, long frame) {
      starts.push_back(SDL_GetPerformanceCounter());
      if (before) before(s, frame);
    };
    code = engine::RunHost(scene, settings);
  }
  engine::ShutdownHost();
  std::filesystem::remove_all(data);
  if (code != 0 || starts.size() < SETTLE + 2) {
    std::fprintf(stderr, "window_frame_interval: the game did not run in a window\n");
    return 1;
  }
  double frequency = double(SDL_GetPerformanceFrequency());
  std::vector<double> intervals;
  for (std::size_t i = SETTLE + 1; i < starts.size(); ++i)
    intervals.push_back(double(starts[i] - starts[i - 1]) * 1000.0 / frequency);
  double seconds = double(starts.back() - starts[SETTLE]) / frequency;
  std::printf(
      "# frame_interval_p95_ms: %s; median %.2f ms, worst %.2f ms, %.2f frames a second\n",
      std::getenv(bench::UNDER_XVFB) ? "under Xvfb, which has no vertical blank to wait for" : "on this display",
      Percentile(intervals, 0.5), Percentile(intervals, 1.0), double(intervals.size()) / seconds);
  bench::Report("frame_interval_p95_ms", Percentile(intervals, 0.95), "ms");
  return 0;
}
