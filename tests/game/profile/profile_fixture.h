/*
 * Gives profile tests their own data folder, a stopped clock and a scene, and puts the shared
 * settings back afterwards. SetUp sets the folder and the clock before the singletons are reset,
 * so a manager made later starts from test values. Manager then builds the component on the host's
 * scene and returns the singleton it became.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/time/wall_clock.h"
#include "game/profile/player_manager.h"
#include "game/profile/time_watcher.h"
#include "support/singletons.h"

namespace profile_test {

/// 2024-03-05 17:04:09.5 local time.
inline engine::DateTime FixedMoment() {
  engine::DateTime moment;
  // The last argument counts ten-millionths of a second, so 5'000'000 is the half second.
  engine::DateTime::FromParts(2024, 3, 5, 17, 4, 9, 5'000'000, moment);
  return moment;
}

/// A fresh data folder, a clock stopped at FixedMoment two hours ahead of UTC, and a scene.
struct ProfileTest : ::testing::Test {
  void SetUp() override {
    // The process id and test name keep tests running side by side out of each other's files.
    folder = std::filesystem::temp_directory_path() / ("skyhook-profile-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    engine::WallClock::Set(FixedMoment(), 120);
    testing_support::ResetSingletons();
  }
  void TearDown() override {
    testing_support::ResetSingletons();
    engine::WallClock::UseSystem();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }
  /// A manager as the scene creates it.
  game::PlayerManager& Manager() {
    // Drops any earlier manager, so a second call in one test returns a new one.
    game::PlayerManager::ResetInstance();
    {
      engine::Scene::Batch batch(host.scene);
      host.scene.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
    }
    return *game::PlayerManager::Instance();
  }
  std::filesystem::path folder;
  engine::TestHost host;
};

}  // namespace profile_test
