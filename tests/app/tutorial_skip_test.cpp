// The tutorial's delayed pause for the throw step does not come once the step is past.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "game/profile/player_manager.h"
#include "support/real_scene_test.h"

namespace {

class TutorialSkip : public testing_support::RealSceneTest {};

TEST_F(TutorialSkip, StepsWalkedThroughAtOnceLeaveTheGameRunning) {
  engine::TestHost host;
  host.scene.screen = {1920, 1080};
  app::Options options;
  options.level = 1;
  options.seed = 101;
  std::string error;
  auto setup = app::SetUpGame(host.scene, options, error);
  ASSERT_TRUE(setup) << error;
  game::Player& player = game::PlayerManager::Instance()->Player();
  while (player.NextTutorialStep()) {
  }
  ASSERT_EQ(player.CurrentTutorialStep(), game::TutorialStep::Step4TutorialFinished);
  // The throw step's delay is in real time: let it pass, frame by frame.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    host.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  host.Steps(10);
  EXPECT_EQ(host.scene.time.timeScale, 1) << "the throw step's pause came after the step was past";
}

}  // namespace
