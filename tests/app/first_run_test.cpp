#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/log_guard.h"

namespace {
// The last run's output; one file per test process, as the tests may run side by side.
const std::filesystem::path OUTPUT =
    std::filesystem::temp_directory_path() / ("skyhook_first_run_output_" + std::to_string(::getpid()) + ".txt");

int RunGame(const std::string& args) {
  // A data folder of the test's own, so no player's profile is touched.
  auto data = std::filesystem::temp_directory_path() / ("skyhook_first_run_data_" + std::to_string(::getpid()));
  std::string command =
      std::string(SKYHOOK_BINARY) + " --data-dir " + data.string() + " " + args + " >" + OUTPUT.string() + " 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(FirstRun, HeadlessRunWritesAScreenshotAndExitsZero) {
  auto shot = std::filesystem::temp_directory_path() / ("skyhook_first_run_" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(shot);
  EXPECT_EQ(RunGame("--headless --frames 3 --screenshot " + shot.string()), 0);
  testing_support::ExpectCleanOutput(OUTPUT);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(FirstRun, BadArgumentsExitTwoAndHelpExitsZero) {
  EXPECT_EQ(RunGame("--no-such-flag"), 2);
  EXPECT_EQ(RunGame("--frames -4"), 2);
  EXPECT_EQ(RunGame("--help"), 0);
  testing_support::ExpectCleanOutput(OUTPUT);
}
