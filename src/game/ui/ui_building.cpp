/*
 * Creates named scene objects with a RectTransform already placed, either at a fixed size or
 * stretched over the parent.
 */
#include "game/ui/ui_building.h"

#include "engine/ui/rect_transform.h"

namespace game {

engine::GameObject* UiBuilding::Element(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                                        engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                                        engine::Vector2 size) {
  auto* object = scene.CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // With both anchors on one point the size does not depend on the parent: sizeDelta {200, 80} is
  // exactly 200 by 80.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

engine::GameObject* UiBuilding::Stretched(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
  auto* object = scene.CreateObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Stretch();
  return object;
}

}  // namespace game
