/*
 * Fills the campaign list from the level database each time it is opened. The template stays
 * hidden and serves only as the source of clones.
 */
#include "game/ui/level_selection_screen.h"

#include "engine/scene/scene.h"
#include "game/level/game_resources_database.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"
#include "game/ui/main_menu_screen.h"

namespace game {

void LevelSelectionScreen::Start() {
  ComponentExtensions::SetActive(_levelUITemplate.Get(), false);
  ButtonExtensions::RegisterButton(_backButton.Get(), [this] { BackToMainMenu(); });
}

void LevelSelectionScreen::ShowLevelSelectionScreen() {
  // All entries go dark first, and RefreshLevelUI turns the used ones back on, so entries past the
  // level count stay hidden.
  for (auto& entry : _levelsUI) ComponentExtensions::SetActive(entry.Get(), false);
  const auto& levels = GameResourcesDatabase::GetAllLevelsData();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // With 3 entries and 5 levels, i = 3 and i = 4 each add one clone.
    if (i == _levelsUI.size()) {
      if (!_levelUITemplate) break;
      LevelUI* entry = scene().Instantiate(*_levelUITemplate, _levelUITemplate->gameObject().parent());
      entry->gameObject().name = "LevelUI" + std::to_string(i);
      _levelsUI.emplace_back(entry);
    }
    if (_levelsUI[i]) _levelsUI[i]->RefreshLevelUI(levels[i]);
  }
  TurnOnScreen();
}

void LevelSelectionScreen::BackToMainMenu() {
  if (auto* menu = MainMenuScreen::Instance()) {
    menu->RefreshDoubleIncomeButton();
    menu->TurnOnScreen();
  }
  TurnOffScreen();
}

}  // namespace game
