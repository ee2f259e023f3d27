/*
 * Fills one entry of the campaign list from a level's data and the player's profile, and starts
 * that level when its button is pressed. A refresh stores the level's number and state, and the
 * later press uses the stored number, so an entry must be refreshed before it can start the right
 * level. What the entry shows follows from the state read at that refresh; it does not follow
 * later profile changes by itself.
 */
#include "game/ui/level_ui.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_texts.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/game_resources_database.h"
#include "game/profile/player_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/no_lives_window.h"

namespace game {

void LevelUI::Start() {
  // The number is read at the press, not here, so one registration still holds when the entry is
  // refreshed for another level.
  ButtonExtensions::RegisterButton(_levelUIButton.Get(), [this] { StartLevel(); });
}

void LevelUI::RefreshLevelUI(const LevelData& levelData) {
  _currentLevelID = levelData.levelID;
  if (_levelIDText) _levelIDText->text = std::to_string(_currentLevelID);
  _levelState =
      PlayerManager::Exists() ? PlayerManager::Instance()->GetLevelState(_currentLevelID) : LevelState::Locked;
  // A completed level is not unlocked here: it stays 150 high, without goals or play button, like
  // a locked one.
  bool unlocked = _levelState == LevelState::Unlocked;

  if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    rect->sizeDelta.y = unlocked ? FOLDOUT_HEIGHT : INITIAL_HEIGHT;

  engine::UiSpritePtr icon = GameResourcesDatabase::GetLevelStateIcon(_levelState);
  if (_levelStateIcon) _levelStateIcon->sprite = icon;
  ComponentExtensions::SetActive(_levelStateIcon.Get(), icon != nullptr);

  ComponentExtensions::SetActive(_levelLockedDescText.Get(), !unlocked);
  // This label serves both other states; a locked level 5 passes 4, the level before it.
  if (_levelLockedDescText && !unlocked)
    _levelLockedDescText->text = _levelState == LevelState::Completed
                                     ? GameTexts::LEVEL_COMPLETED_TEXT
                                     : GameTexts::GetLevelLockedText(_currentLevelID - 1);
  ComponentExtensions::SetActive(_levelUnlockedDescText.Get(), unlocked);
  if (_levelUnlockedDescText && unlocked) _levelUnlockedDescText->text = levelData.GetConditionsDescriptionText();

  ComponentExtensions::SetActive(_levelIDText.Get(), _levelState != LevelState::Locked);
  if (_levelUIFrame) _levelUIFrame->sprite = GameResourcesDatabase::GetLevelStateFrame(_levelState);
  ComponentExtensions::SetActive(_levelUIButton.Get(), unlocked);
  // The template is built inactive, so an entry shows only once it is filled.
  gameObject().SetActive(true);
}

void LevelUI::StartLevel() {
  if (!PlayerManager::Exists() || !PlayerManager::Instance()->HasEnoughLives()) {
    if (auto* window = NoLivesWindow::Instance()) window->ShowWindow();
    return;
  }
  if (GameManager::Exists()) GameManager::Instance()->StartCampaignLevel(_currentLevelID);
  if (auto* levels = LevelSelectionScreen::Instance()) levels->TurnOffScreen();
  if (TutorialManager::Exists())
    TutorialManager::Instance()->TryToShowNextTutorialStep(TutorialStep::Step1ShowTutorial);
}

// Points a cloned entry at its own children instead of the template's; a new reference to a child
// belongs here too.
void LevelUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_levelIDText);
  map.Remap(_levelLockedDescText);
  map.Remap(_levelUnlockedDescText);
  map.Remap(_levelUIButton);
  map.Remap(_levelUIFrame);
  map.Remap(_levelStateIcon);
}

}  // namespace game
