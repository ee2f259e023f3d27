// From process start to the first drawn frame of the start screen, headless: the game is started as a
// new player would start it, draws its first frame and quits. Process exit is inside the figure, so it
// is an upper bound of the time to the first frame.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The benches sit in <build>/bench, the game in <build>.
fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "skyhook"; }

bool RunOnce(const fs::path& game, const fs::path& data) {
  fs::remove_all(data);
  std::vector<std::string> args = {game.string(), "--headless", "--frames", "1", "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  RunOnce(game, data);  // warms the file cache, as a phone that has the game installed
  double ms = bench::MedianMs(9, [&] { ok = RunOnce(game, data) && ok; });
  fs::remove_all(data);
  if (!ok) {
    std::fprintf(stderr, "game_cold_start: the game failed to start\n");
    return 1;
  }
  bench::Report("cold_start_to_first_frame_ms", ms, "ms");
  return 0;
}
