#pragma once
#include <algorithm>
#include <chrono>
#include <unistd.h>

#include <cstdio>
#include <fstream>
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

/// The process's resident memory now, in MiB, as the system counts it.
inline double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Prints one goal figure the way scripts/bench reports them.
inline void Report(const char* name, double value, const char* unit) { std::printf("%s: %.4f %s\n", name, value, unit); }

}  // namespace bench
