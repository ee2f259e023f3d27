/*
 * Passes values from tables keyed by condition to the matching displays. InitDisplays decides
 * which displays are active and prepares them; RefreshDisplay then updates one at a time. Empty
 * references and conditions without a display are skipped.
 */
#include "game/ui/conditions_value_displays.h"

#include "game/ui/component_extensions.h"

namespace game {

void ConditionsValueDisplays::InitDisplays(const ConditionValues& conditions, const ConditionTargets& targets) {
  for (auto& [condition, display] : displays) {
    if (!display) continue;
    const float* current = conditions.Find(condition);
    ComponentExtensions::SetActive(display.Get(), current != nullptr);
    if (!current) continue;
    // A condition without a target gets 0, which outside free run gives a full bar.
    const int* target = targets.Find(condition);
    display->InitDisplay(condition, *current, target ? static_cast<float>(*target) : 0.0f);
  }
}

void ConditionsValueDisplays::RefreshDisplay(LevelCompletionCondition condition, float currentValue,
                                             float targetValue) {
  if (auto* display = displays.Find(condition); display && *display)
    (*display)->RefreshDisplay(condition, currentValue, targetValue);
}

void ConditionsValueDisplays::InitDisplayIcons() {
  for (auto& [condition, display] : displays)
    if (display) display->InitDispayIcon(condition);
}

}  // namespace game
