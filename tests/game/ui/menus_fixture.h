/*
 * Gives the menu tests a complete but isolated game: a temporary data folder, a frozen clock,
 * fresh singletons and the menu screens on a canvas. Setup fixes the folder and clock before the
 * profile object exists, builds the scene in one batch, then steps a frame. Tests then act through
 * the helpers and read the screens from the shared struct filled at setup. Teardown puts the
 * process-wide settings back.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/level/sprites_loader_manager.h"
#include "game/level/game_resources_database.h"
#include "game/level/level_data_loader.h"
#include "game/profile/player_manager.h"
#include "game/profile/time_watcher.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/menus_setup.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skills_screen.h"
#include "game/ui/start_screen.h"
#include "support/singletons.h"

namespace menus_test {

inline engine::DateTime FixedMoment() {
  engine::DateTime moment;
  engine::DateTime::FromParts(2024, 3, 5, 17, 4, 9, 0, moment);
  return moment;
}

/// A fresh profile in its own data folder, the shipped levels and offers, and the menus on a canvas.
struct MenusTest : ::testing::Test {
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() / ("skyhook-menus-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier aborted run under the same id may have left, so the profile really
    // starts new.
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    engine::WallClock::Set(FixedMoment(), 0);
    Reset();
    host.scene.screen = {1920, 1080};
    {
      // The batch ends with this block, so the database has its levels and the screens are built
      // before the first frame runs.
      engine::Scene::Batch batch(host.scene);
      host.scene.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
      database = host.scene.CreateObject("GameResourcesDatabase")->AddComponent<game::GameResourcesDatabase>();
      database->_levelsData = game::LoadLevels();
      auto* canvas = host.scene.CreateObject("ScreensCanvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>();
      made = game::BuildMenuScreens(host.scene, canvas);
    }
    host.Step();
  }
  void TearDown() override {
    // The scene is a member and outlives this call; the singletons are reset here while the folder
    // still exists.
    Reset();
    engine::WallClock::UseSystem();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }
  static void Reset() { testing_support::ResetSingletons(); }

  game::PlayerManager& player() { return *game::PlayerManager::Instance(); }
  void Click(const std::string& name) {
    host.scene.Service<engine::UiSystem>().Click(name);
    host.Step();
  }
  /// A new profile starts with a little of each currency; tests set the balance they need.
  void SetBalance(game::CurrencyType type, int amount) {
    auto* currency = player().GetCurrencyType(type);
    // Spending the whole balance first makes the result exact: with 5 held and 3 wanted, 5 goes
    // out and 3 comes in.
    player().SpendCurrency(type, currency->GetCurrencyAmount());
    player().AddCurrency(type, amount);
  }
  // Kills the player until no life is left, so it works for whatever number of lives a new profile
  // has.
  void SpendAllLives() {
    while (player().Player().Lives() > 0) player().OnPlayerDied();
  }
  // Needs the parents active too, unlike On, which reads the object's own flag; both answer false
  // for null.
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool On(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
  static bool On(const engine::GameObject* o) { return o && o->activeSelf(); }

  std::filesystem::path folder;
  engine::TestHost host;
  game::GameResourcesDatabase* database = nullptr;
  game::MenuScreens made;
};

}  // namespace menus_test
