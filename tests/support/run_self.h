#pragma once
// Runs the test binary itself again, for the tests of what happens between tests (the test main's
// resets and log checks), which a test cannot see from inside one process.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

struct SelfRun {
  int status = -1;  ///< the exit status, -1 when it did not exit
  std::string output;
};

/// This binary run with `arguments` (shell words), unsharded, its output and errors together.
inline SelfRun RunSelf(const std::string& arguments) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX '" + self + "' " + arguments + " 2>&1";
  SelfRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace testing_support
