#pragma once
// The base of the tests that run the real scene in the test's own process: a data folder of the
// test's own, the scene singletons reset before and after, and the log guard. A fixture that sets more
// up overrides SetUp and TearDown and calls these first and last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/data_folder.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"

namespace testing_support {

class RealSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder = std::filesystem::temp_directory_path() / ("skyhook-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    gameplay_test::ResetSingletons();
  }
  void TearDown() override {
    gameplay_test::ResetSingletons();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }

  /// The stand-in advert network loads at once, always fills and may be closed at once, so an advert
  /// is there when a button asks for one.
  static void AdvertsAtOnce() {
    ::setenv("SKYHOOK_ADS_DELAY", "0", 1);
    ::setenv("SKYHOOK_ADS_FILL", "1", 1);
    ::setenv("SKYHOOK_ADS_CLOSE_DELAY", "0", 1);
  }

  /// A new player's data folder and fresh singletons, for the next game of a test.
  void Fresh() {
    gameplay_test::ResetSingletons();
    std::filesystem::remove_all(folder);
  }

  /// The stand-in advert network never fills, so no advert comes up over the game (the environment is
  /// put back after each test).
  static void NoAdverts() { ::setenv("SKYHOOK_ADS_FILL", "0", 1); }

  /// The player's data folder of this test.
  std::filesystem::path folder;
  LogGuard logs;
};

}  // namespace testing_support
