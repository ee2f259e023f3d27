/*
 * Stacks the active children by running a y offset through them in child order.
 */
#include "game/ui/stack_active_children.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void StackActiveChildren::Arrange() {
  float y = 0;
  for (auto* child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchoredPosition.y = y;
    // Heights 100 and 50 with spacing 12 give y 0 and 112.
    y += rect->sizeDelta.y + spacing;
  }
}

}  // namespace game
