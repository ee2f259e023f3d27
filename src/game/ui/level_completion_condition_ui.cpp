/*
 * Fills one condition line: both refresh overloads write the goal and icon first, then the marks,
 * skipping references that are unset.
 */
#include "game/ui/level_completion_condition_ui.h"

#include "engine/scene/clone_map.h"
#include "game/level/game_resources_database.h"

namespace game {

void LevelCompletionConditionUI::ShowCondition(const LevelCondition& levelCondition) {
  // The level-finished window switches every line off before filling the ones it needs, so a
  // refreshed line must switch itself back on.
  gameObject().SetActive(true);
  if (_valueText) _valueText->text = levelCondition.GetValueDesc();
  if (_icon) _icon->sprite = GameResourcesDatabase::GetLevelConditionIcon(levelCondition.completionCondition);
}

// Sets both marks on every call, so a reused line keeps none from an earlier result.
void LevelCompletionConditionUI::ShowMarks(bool completed, bool failed) {
  if (_completedIcon) _completedIcon->SetActive(completed);
  if (_failedIcon) _failedIcon->SetActive(failed);
}

void LevelCompletionConditionUI::RefreshConditionUI(const LevelCondition& levelCondition) {
  ShowCondition(levelCondition);
  ShowMarks(false, false);
}

void LevelCompletionConditionUI::RefreshConditionUI(const LevelCondition& levelCondition, bool isCompleted) {
  ShowCondition(levelCondition);
  ShowMarks(isCompleted, !isCompleted);
}

// References are remapped one by one, so a new reference field needs its own call here.
void LevelCompletionConditionUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_valueText);
  map.Remap(_icon);
  map.Remap(_completedIcon);
  map.Remap(_failedIcon);
}

}  // namespace game
