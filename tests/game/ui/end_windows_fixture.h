/*
 * Shared base for the window tests: puts a real profile and the whole interface on one host and
 * adds helpers for balances and for clicks by name. SetUp runs the base fixture first, then makes
 * the profile's manager, then the interface, and lets three frames pass before the test starts.
 */
#pragma once
#include "engine/ui/ui_system.h"
#include "game/level/game_resources_database.h"
#include "game/level/sprites_loader_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/profile_fixture.h"
#include "game/ui/boosts_window.h"
#include "game/ui/game_ui.h"
#include "game/ui/interface_setup.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/no_lives_window.h"
#include "game/ui/popup_window.h"
#include "game/ui/test_ui.h"

namespace end_windows_test {

/// A real profile in a fresh data folder and the whole interface, as the game builds it.
struct EndWindowsTest : profile_test::ProfileTest {
  void SetUp() override {
    ProfileTest::SetUp();
    host.scene.screen = {1920, 1080};
    // Without an argument this picks the base fixture's Manager, which gives the player manager;
    // the overload taking a mode creates a game manager instead.
    profile = &Manager();
    made = game::BuildGameInterface(host.scene);
    host.Steps(3);
  }
  /// A game manager with nothing to run, for the rules it answers.
  game::GameManager& Manager(game::GameMode mode) {
    {
      engine::Scene::Batch batch(host.scene);
      host.scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    }
    game::GameManager::Instance()->CurrentGameMode = mode;
    return *game::GameManager::Instance();
  }
  using ProfileTest::Manager;
  int Gems() { return profile->Player().Gems().GetCurrencyAmount(); }
  int Artifacts() { return profile->Player().GetCurrencyType(game::CurrencyType::Artifacts)->GetCurrencyAmount(); }
  void SetGems(int amount) {
    // Moves the balance by the difference through the ordinary add and spend calls: going from 20
    // to 7 spends 13, and an equal amount makes no call.
    int now = Gems();
    if (amount > now) profile->AddCurrency(game::CurrencyType::Gems, amount - now);
    if (amount < now) profile->SpendCurrency(game::CurrencyType::Gems, now - amount);
  }
  bool Click(const std::string& name) { return host.scene.Service<engine::UiSystem>().Click(name); }

  game::PlayerManager* profile = nullptr;
  game::GameInterface made;
};

}  // namespace end_windows_test
