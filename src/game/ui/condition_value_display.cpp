/*
 * Shows the progress of one completion condition as text and as a bar position. InitDisplay sets
 * the bar's range for the current game mode; RefreshDisplay then only rewrites the text and moves
 * the value inside that range, so InitDisplay has to come first. A missing label, icon or bar just
 * skips its own part.
 */
#include "game/ui/condition_value_display.h"

#include "engine/core/number_text.h"
#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "game/core/constants.h"
#include "game/core/game_texts.h"
#include "game/core/numeric_extensions.h"
#include "game/ui/game_mode_link.h"
#include "game/level/game_resources_database.h"

namespace game {
namespace {

std::string Shortest(float value) { return engine::ShortestText(value); }

// Cuts toward zero, so a distance of 499.9 reads 499 and the target is not shown as reached early.
long long Whole(float value) { return static_cast<long long>(std::trunc(value)); }

}  // namespace

void ConditionValueDisplay::InitDispayIcon(LevelCompletionCondition displayType) {
  if (_displayIcon) _displayIcon->sprite = GameResourcesDatabase::GetLevelConditionIcon(displayType);
}

void ConditionValueDisplay::InitDisplay(LevelCompletionCondition condition, float currentValue, float targetValue) {
  RefreshValueText(condition, currentValue, targetValue);
  if (!_progressBar) return;
  if (GameModeLink::IsFreeRun()) {
    _progressBar->SetMaxValue(targetValue);
    // With a FREE_RUN_DISTANCE_TARGET of 50 and a target of 200, a run already under way gets the
    // range 150 to 200; one starting at 0 gets 0 to 200.
    _progressBar->SetMinValue(currentValue > 0 ? targetValue - Constants::FREE_RUN_DISTANCE_TARGET : 0);
  } else {
    _progressBar->SetMinValue(0);
    _progressBar->SetMaxValue(1);
  }
  UpdateProgressBar(currentValue, targetValue);
}

void ConditionValueDisplay::RefreshDisplay(LevelCompletionCondition condition, float currentValue, float targetValue) {
  RefreshValueText(condition, currentValue, targetValue);
  UpdateProgressBar(currentValue, targetValue);
}

void ConditionValueDisplay::RefreshValueText(LevelCompletionCondition condition, float currentValue,
                                             float targetValue) {
  engine::Label* label = _valueText.Get();
  // Returns before _shown is stored, so a label assigned later still gets its first text.
  if (!label) return;
  Shown now{condition, currentValue, targetValue};
  // Compares the inputs, not the label: text changed from elsewhere stays until the condition,
  // value or target differs.
  if (_shown == now) return;
  _shown = now;
  label->text = GetValueText(condition, currentValue, targetValue);
}

void ConditionValueDisplay::UpdateProgressBar(float currentValue, float targetValue) {
  if (!_progressBar) return;
  // Free run passes the raw distance and campaign a fraction, matching the ranges InitDisplay
  // sets.
  if (GameModeLink::IsFreeRun())
    _progressBar->SetValue(currentValue);
  else
    // A target of 0 would divide by zero: such a bar is simply full.
    _progressBar->SetValue(targetValue != 0 ? currentValue / targetValue : 1);
}

std::string ConditionValueDisplay::GetValueText(LevelCompletionCondition condition, float currentValue,
                                                float targetValue) {
  switch (condition) {
    case LevelCompletionCondition::Coins:
      // Coins gathered past the target count for nothing more: the counter stops at it.
      return Shortest(targetValue > 0 ? std::min(currentValue, targetValue) : currentValue) + "/" +
             Shortest(targetValue);
    case LevelCompletionCondition::Distance:
      return std::to_string(Whole(currentValue)) + "/" + std::to_string(Whole(targetValue)) + GameTexts::METERS_TEXT;
    // 65.9 is cut to 65 and reads 01:05. The clamp precedes the cast because converting a float of
    // -1 or less to unsigned is undefined.
    case LevelCompletionCondition::TimeLimit:
      // The clock may overshoot below zero in the frame the time runs out.
      return NumericExtensions::ConvertToTimeStringMSFormat(
          static_cast<unsigned int>(std::max(0.0f, std::trunc(currentValue))));
    case LevelCompletionCondition::RopeUseLimit: return std::to_string(Whole(currentValue));
  }
  return "";
}

void ConditionValueDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_valueText);
  map.Remap(_displayIcon);
  map.Remap(_progressBar);
}

}  // namespace game
