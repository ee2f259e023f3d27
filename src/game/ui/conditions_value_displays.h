#pragma once
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/core/ordered_map.h"
#include "game/ui/condition_value_display.h"

namespace game {

using ConditionValues = OrderedMap<LevelCompletionCondition, float>;
using ConditionTargets = OrderedMap<LevelCompletionCondition, int>;

/// The scene's table from each completion condition to the display that shows it.
struct ConditionsValueDisplays {
  OrderedMap<LevelCompletionCondition, engine::Ref<ConditionValueDisplay>> displays;

  /// Shows exactly the displays of the given conditions and writes their starting values.
  void InitDisplays(const ConditionValues& conditions, const ConditionTargets& targetConditionsValues);
  /// The display of that condition writes its value and moves its bar.
  void RefreshDisplay(LevelCompletionCondition condition, float currentValue, float targetValue);
  /// Every display gets the icon of its condition.
  void InitDisplayIcons();
};

}  // namespace game
