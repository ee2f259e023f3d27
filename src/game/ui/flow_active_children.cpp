/*
 * Places active children along a line until the next would pass the extent, then shifts the
 * finished line as a whole and starts another beyond its thickest child.
 */
#include "game/ui/flow_active_children.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void FlowActiveChildren::Arrange() {
  std::vector<engine::RectTransform*> line;
  float along = 0, across = 0, lineThickness = 0;
  // The running length still holds the spacing after the last child, so centring removes it: two
  // children of 400 with spacing 20 in 1800 give 840 - 20 = 820, a shift of 490.
  auto place = [&] {
    // Centre a row in the holder; columns stay top-aligned.
    float shift = horizontal && centreRows ? std::max(0.0f, (extent - (along - spacing)) / 2) : 0;
    for (auto* rect : line) {
      if (horizontal)
        rect->anchoredPosition = {rect->anchoredPosition.x + shift, across};
      else
        rect->anchoredPosition.x = across;
    }
    line.clear();
    across += lineThickness + spacing;
    along = lineThickness = 0;
  };
  for (auto* child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    float length = horizontal ? rect->sizeDelta.x : rect->sizeDelta.y;
    // A child longer than the extent still gets a line of its own.
    if (!line.empty() && along + length > extent) place();
    if (horizontal)
      rect->anchoredPosition.x = along;
    else
      rect->anchoredPosition.y = along;
    along += length + spacing;
    lineThickness = std::max(lineThickness, horizontal ? rect->sizeDelta.y : rect->sizeDelta.x);
    line.push_back(rect);
  }
  // The loop closes a line only on overflow, so the last one is placed here.
  if (!line.empty()) place();
}

}  // namespace game
