#pragma once
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

/// Runs `body` `runs` times and returns the median duration in milliseconds.
template <class F>
double MedianMs(int runs, F&& body) {
  std::vector<double> times;
  times.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    body();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// The process's resident memory now, in MiB, as the system counts it.
inline double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The most resident memory the process has had so far (VmHWM), in MiB.
inline double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

/// Where a benchmark leaves the picture of a frame it timed: next to the benchmarks' build, as
/// build/bench/NAME.png.
inline std::string PicturePath(const std::string& name) {
  auto bench = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  return (bench / (name + ".png")).string();
}

/// Prints one goal figure the way scripts/bench reports them.
inline void Report(const char* name, double value, const char* unit) {
  std::printf("%s: %.4f %s\n", name, value, unit);
}

/// Prints a figure with its goal (the value must stay under `goal`): the goal in a `#` line first, and
/// a figure that misses it says so on its own line.
inline void ReportGoal(const char* name, double value, const char* unit, double goal) {
  std::printf("# %s goal: under %g %s\n", name, goal, unit);
  if (value < goal)
    std::printf("%s: %.4f %s\n", name, value, unit);
  else
    std::printf("%s: %.4f %s (missed its goal: under %g %s)\n", name, value, unit, goal, unit);
}

/// Whether `program` is on the PATH.
inline bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start && ::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

constexpr const char* UNDER_XVFB = "SKYHOOK_BENCH_UNDER_XVFB";

/// For a benchmark that needs a window: with no display it runs itself again under xvfb-run (and does
/// not return); without xvfb-run it prints that `figures` are left out and returns false. With a display
/// it asks SDL for X11, whatever scripts/bench asked of the others.
inline bool WithDisplay(int argc, char** argv, const char* figures) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv(UNDER_XVFB)) {
    if (!OnPath("xvfb-run")) {
      std::printf("# %s left out: no display and no xvfb-run\n", figures);
      return false;
    }
    setenv(UNDER_XVFB, "1", 1);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1920x1080x24"), self.data()};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return true;
}

/// Starts a program with its output thrown away; the process id, or -1.
inline pid_t SpawnQuiet(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  std::vector<std::string> copy = command;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

/// Runs a program to its end; its exit status as waitpid gives it, or -1.
inline int RunQuiet(const std::vector<std::string>& command) {
  pid_t pid = SpawnQuiet(command);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace bench
