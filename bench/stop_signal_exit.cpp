// From SIGTERM to the game's exit in a window, the profile saved first: the game runs level 1 under
// the built-in player, the signal comes a second and a half after the start, and the figure is the time until the
// process has ended, the save checked to have been written after the signal. Under xvfb-run when there
// is no display, with SDL's dummy audio driver.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_util.h"

namespace fs = std::filesystem;

namespace {
/// The latest change of any file in the folder.
fs::file_time_type NewestWrite(const fs::path& folder) {
  fs::file_time_type newest{};
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file(error)) newest = std::max(newest, entry.last_write_time(error));
  return newest;
}
}  // namespace

int main(int argc, char** argv) {
  if (!bench::WithDisplay(argc, argv, "stop_signal_to_exit_ms")) return 0;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string game = (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "skyhook").string();
  fs::path data = fs::temp_directory_path() / ("skyhook-stop-signal-" + std::to_string(::getpid()));
  std::vector<double> times;
  int unsaved = 0, wrongCode = 0;
  for (int run = 0; run < 7; ++run) {
    fs::remove_all(data);
    pid_t pid =
        bench::SpawnQuiet({game, "--size", "1280x720", "--data-dir", data.string(), "--level", "1", "--autoplay"});
    if (pid < 0) {
      std::fprintf(stderr, "stop_signal_exit: the game did not start\n");
      return 1;
    }
    // Up and playing: its start takes half a second here.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto before = fs::file_time_type::clock::now();
    auto start = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 128 + SIGTERM) ++wrongCode;
    if (NewestWrite(data) < before) ++unsaved;
  }
  fs::remove_all(data);
  std::printf(
      "# stop_signal_to_exit_ms: median of %zu SIGTERMs to a window playing level 1%s; %d exits without\n"
      "# the save written after the signal, %d with another code than 143\n",
      times.size(), std::getenv(bench::UNDER_XVFB) ? " under Xvfb" : "", unsaved, wrongCode);
  bench::ReportGoal("stop_signal_to_exit_ms", bench::Median(times), "ms", 200);
  return unsaved || wrongCode ? 1 : 0;
}
