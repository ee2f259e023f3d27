#pragma once
#include <algorithm>
#include <chrono>
#include <unistd.h>

#include <cstdio>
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
inline void Report(const char* name, double value, const char* unit) { std::printf("%s: %.4f %s\n", name, value, unit); }

/// Prints a figure with its goal (the value must stay under `goal`): the goal in a `#` line first, and
/// a figure that misses it says so on its own line.
inline void ReportGoal(const char* name, double value, const char* unit, double goal) {
  std::printf("# %s goal: under %g %s\n", name, goal, unit);
  if (value < goal) std::printf("%s: %.4f %s\n", name, value, unit);
  else std::printf("%s: %.4f %s (missed its goal: under %g %s)\n", name, value, unit, goal, unit);
}

}  // namespace bench
