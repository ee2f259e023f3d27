#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/world_setup.h"
#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/data_folder.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/game_resources_database.h"
#include "game/level/platform.h"
#include "game/level/sprites_loader_manager.h"
#include "game/profile/player_manager.h"
#include "game/profile/time_watcher.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events_manager.h"
#include "game/services/services_setup.h"
#include "game/ui/boosts_window.h"
#include "game/ui/fps_display.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/settings_screen.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/popup_window.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skills_screen.h"
#include "game/ui/start_screen.h"
#include "game/ui/test_ui.h"
#include "support/singletons.h"

namespace gameplay_test {

/// The one reset of the scene singletons, under the name the fixtures have long used.
inline void ResetSingletons() { testing_support::ResetSingletons(); }

/// The real play world with its interface and services, on a fresh data folder, run frame by frame.
struct WorldTest : ::testing::Test {
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("skyhook-gameplay-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    ResetSingletons();
    host.scene.screen = {1920, 1080};
    {
      engine::Scene::Batch batch(host.scene);
      world = app::BuildWorld(host.scene);
      game::BuildGameInterface(host.scene, false, false);
      game::BuildServices(host.scene, game::ServicesSettings{});
    }
    host.Step();
    manager = world.gameManager;
    avatar = world.character;
    rope = world.rope;
    body = avatar->Body();
    start = avatar->transform().position();
  }
  void TearDown() override {
    ResetSingletons();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }

  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
  engine::PhysicsWorld& Physics() { return host.scene.Service<engine::PhysicsWorld>(); }
  void NoGravity() { Physics().SetGravity({0, 0}); }

  /// Walks the tutorial to its end, as a player who had played it before.
  void FinishTutorial() {
    // Walked through with no game running: the line step's delayed freeze, which acts only in a
    // game, never comes.
    while (Player().NextTutorialStep()) {
    }
    host.RunFor(0.7f);
    ASSERT_EQ(Player().CurrentTutorialStep(), game::TutorialStep::Step4TutorialFinished);
    ASSERT_EQ(host.scene.time.timeScale, 1);
  }

  /// Adds a campaign level to the database.
  void AddLevel(int id, game::ConditionsDictionary conditions, int length = 0) {
    // A length of 0 leaves the level to take its length from its distance condition.
    game::LevelData level;
    level.levelID = id;
    level.levelLength = length;
    level.levelConditionsDict = std::move(conditions);
    game::GameResourcesDatabase::Instance()->_levelsData.push_back(level);
  }

  /// Starts a campaign level and confirms the boosts window with no boost.
  void StartLevel(int id) {
    // This by itself leaves the boosts window open; the game starts when the window is confirmed.
    manager->StartCampaignLevel(id);
    game::BoostsWindow::Instance()->ActiveSelectedBoost();
    // A failed assertion in a helper leaves the helper and not the test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(manager->IsGameStarted);
  }

  /// A press for one frame, then a release on the next.
  void Tap() {
    host.Press();
    host.Step();
    host.Release();
    host.Step();
  }

  void Place(engine::Vector2 at) {
    // The velocity is cleared as well, so a test that wants the avatar moving has to set it after
    // placing.
    body->Teleport(at, 0);
    body->SetVelocity({});
  }

  /// A hook-layer box, optionally a cracked platform.
  engine::GameObject* HookBox(engine::Vector2 at, engine::Vector2 size = {1.6f, 0.3f}, bool cracked = false) {
    engine::GameObject* box = host.scene.CreateObject("HookBox");
    box->layer = game::Layers::Hook;
    box->transform().SetPosition({at.x, at.y, 0});
    box->AddComponent<engine::BoxCollider>(size, engine::ColliderSettings{});
    // A plain box gets no platform component, so a line on it is not broken by time.
    if (cracked) box->AddComponent<game::Platform>()->InitPlatform(true, nullptr);
    return box;
  }

  float Value(game::LevelCompletionCondition c) {
    // A condition the level does not have gives a value no test expects, so it cannot be taken for
    // a real 0.
    const float* v = manager->CurrentConditionsValues().Find(c);
    return v ? *v : -1e9f;
  }

  std::filesystem::path folder;
  engine::TestHost host;
  app::World world;
  // These belong to the scene in the host and are filled by SetUp; a derived fixture has to call
  // it before using them.
  game::GameManager* manager = nullptr;
  game::Character* avatar = nullptr;
  game::RopeSystem* rope = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Vector3 start{};
};

}  // namespace gameplay_test
