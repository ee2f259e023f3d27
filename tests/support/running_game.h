#pragma once
// The real scene, built as the game's main builds it, with the handles and moves the real-scene
// tests of play share: through the boosts window into flight, and the avatar carried at a steady speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/level/platform.h"
#include "game/ui/level_finished_window.h"

namespace testing_support {

/// The running game on a new player's profile, started as the options say, on a screen of that size.
struct RunningGame {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  bool ended = false;
  engine::Subscription shown;

  RunningGame(const app::Options& options, engine::ScreenSize screen) {
    host.scene.screen = screen;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult&) { ended = true; });
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  engine::Camera& Camera() { return *setup->world.camera; }
  game::Character& Avatar() { return *setup->world.character; }
  engine::RigidBody& Body() { return *Avatar().Body(); }

  /// Goes through the boosts window and jumps; if the tutorial stops the game to show the line,
  /// throws it and lets go. The avatar is then in flight.
  void StartPlaying() {
    for (int frame = 0; frame < 300 && !Ui().FindShown("ContinueButton"); ++frame) host.Step();
    ASSERT_TRUE(Ui().Click("ContinueButton"));
    host.Steps(30);
    ASSERT_TRUE(setup->world.gameManager->IsGameStarted);
    Ui().Tap({1200, 600});
    for (int frame = 0; frame < 40 && host.scene.time.timeScale != 0; ++frame) host.Step();
    if (host.scene.time.timeScale == 0) {
      host.Press();
      host.Steps(20);
      host.Release();
      host.Steps(2);
    }
    ASSERT_EQ(host.scene.time.timeScale, 1);
    ASSERT_TRUE(Avatar().IsSwinging) << "the avatar did not jump";
  }

  /// Carries the avatar along at a steady speed, with nothing pulling it.
  void Glide(engine::Vector2 at, engine::Vector2 velocity) {
    host.scene.Service<engine::PhysicsWorld>().SetGravity({0, 0});
    Body().Teleport(at, 0);
    Body().SetVelocity(velocity);
  }
};

/// Platform x and y in centimetres, and whether it is cracked, in order along the level.
using PlatformPath = std::vector<std::tuple<int, int, bool>>;

/// Lets the built-in player fly 45 m into `game` and reads the platforms laid over its first 50 m.
inline PlatformPath OpeningPlatformPath(RunningGame& game) {
  for (int frame = 0; frame < 3000 && game.Avatar().transform().position().x < 45 && !game.ended; ++frame) {
    game.setup->autoplayer->BeforeFrame(game.host.scene);
    game.host.Step();
  }
  EXPECT_FALSE(game.ended) << "the game ended before 45 m";
  PlatformPath path;
  for (game::Platform* platform : game.host.scene.FindObjectsOfType<game::Platform>()) {
    engine::Vector3 at = platform->transform().position();
    if (at.x >= 0 && at.x < 50 && at.y > -20)
      path.emplace_back(std::lround(at.x * 100), std::lround(at.y * 100), platform->IsCracked);
  }
  std::sort(path.begin(), path.end());
  return path;
}

}  // namespace testing_support
