// From process start to the first drawn 1080p frame of the start screen, headless with the software
// renderer: the game is started as a new player would start it (no data folder) and as a returning
// one (a profile saved by an earlier game), draws its first frame and quits. Process exit is inside
// the figure, so it is an upper bound of the time to the first frame. Left out: opening a window and
// presenting (headless; see game_window_start), the sound (a headless run opens no device; a window
// opens it after its first frame), and reading the files from the disk (the cache is warmed first, as
// on a device that has the game installed).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"

namespace {

namespace fs = std::filesystem;

// The benches sit in <build>/bench, the game in <build>.
fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "skyhook"; }

bool RunOnce(const fs::path& game, const fs::path& data, std::vector<std::string> extra = {"--frames", "1"}) {
  std::vector<std::string> args = {game.string(), "--headless", "--size", "1920x1080", "--data-dir", data.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  int status = bench::RunQuiet(args);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
  fs::path game = GameBinary();
  if (!fs::exists(game)) {
    std::fprintf(stderr, "game_cold_start: no game at %s\n", game.c_str());
    return 1;
  }
  // A new player each time: a fresh data folder, so the profile is created as on a first start.
  fs::path data = fs::temp_directory_path() / ("skyhook-cold-start-" + std::to_string(::getpid()));
  bool ok = true;
  auto fresh = [&] {
    fs::remove_all(data);
    return RunOnce(game, data);
  };
  fresh();  // warms the file cache, as a phone that has the game installed
  double ms = bench::MedianMs(9, [&] { ok = fresh() && ok; });
  // A returning player: a first game played and saved, then the game started again.
  fs::remove_all(data);
  ok = RunOnce(game, data, {"--autoplay", "--level", "1", "--frames", "300"}) && ok;
  RunOnce(game, data);
  double returning = bench::MedianMs(9, [&] { ok = RunOnce(game, data) && ok; });
  fs::remove_all(data);
  if (!ok) {
    std::fprintf(stderr, "game_cold_start: the game failed to start\n");
    return 1;
  }
  std::printf(
      "# game_cold_start: 1080p, headless software renderer; leaves out opening a window and presenting "
      "(see cold_start_window_ms), the sound (headless opens no device; a window opens it after its first "
      "frame) and reading the files from the disk (the cache is warm); process exit is inside\n");
  bench::Report("cold_start_to_first_frame_ms", ms, "ms");
  bench::Report("cold_start_to_first_frame_returning_ms", returning, "ms");
  return 0;
}
