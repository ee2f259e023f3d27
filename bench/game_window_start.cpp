// From process start to the first frame presented in a window, against a bare SDL program that opens
// the same window, decodes the same pictures, opens the same fonts and presents one frame
// (bench/bare/first_frame.cpp), started by turns in the same run. Under xvfb-run when there is no
// display, with SDL's dummy audio driver, which opens like a sound card's. The game starts as a new
// player (no data folder) and quits after its first frame; process exit is inside both figures.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/core/assets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (!bench::WithDisplay(argc, argv, "cold_start_window_ms")) return 0;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  std::string game = (here.parent_path() / "skyhook").string(), bare = (here / "bare_first_frame").string();
  fs::path data = fs::temp_directory_path() / ("skyhook-window-start-" + std::to_string(::getpid()));
  auto timed = [](const std::vector<std::string>& command, bool& ok) {
    auto start = std::chrono::steady_clock::now();
    int status = bench::RunQuiet(command);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<std::string> gameRun = {game, "--size", "1920x1080", "--data-dir", data.string(), "--frames", "1"};
  std::vector<std::string> bareRun = {bare, engine::AssetsRoot()};
  bool ok = true;
  // The file cache warmed first, as on a device with the game installed.
  fs::remove_all(data);
  timed(gameRun, ok);
  timed(bareRun, ok);
  std::vector<double> games, bares, ratios;
  for (int i = 0; i < 9; ++i) {
    fs::remove_all(data);
    double g = timed(gameRun, ok);
    double b = timed(bareRun, ok);
    games.push_back(g);
    bares.push_back(b);
    ratios.push_back(g / b);
  }
  fs::remove_all(data);
  if (!ok) {
    std::fprintf(stderr, "game_window_start: a start failed\n");
    return 1;
  }
  std::printf(
      "# cold_start_window_ms: 1920x1080 window%s, dummy audio driver, a new player, 9 starts taken by turns\n"
      "# with the bare SDL program's (cold_start_window_bare_ms); process exit inside both; the ratio is\n"
      "# the median of each pair's\n",
      std::getenv(bench::UNDER_XVFB) ? " under Xvfb" : "");
  bench::Report("cold_start_window_ms", bench::Median(games), "ms");
  bench::Report("cold_start_window_bare_ms", bench::Median(bares), "ms");
  bench::ReportGoal("cold_start_window_over_bare", bench::Median(ratios), "x", 1.1);
  return 0;
}
