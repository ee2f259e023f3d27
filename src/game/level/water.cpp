/*
 * Measures a segment by its child sprite and returns it to the pool on each level reset, from
 * Awake until OnDestroy drops the subscription.
 */
#include "game/level/water.h"

#include "engine/render/sprite_renderer.h"
#include "game/gameplay/level_manager.h"

namespace game {

float Water::SegmentWidth() const {
  const auto* renderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  return renderer ? renderer->size.x * transform().lossyScale().x : 0.0f;
}

void Water::Awake() {
  LevelObject::Awake();
  _resetSubscription = LevelManager::OnLevelReseted().Subscribe([this] { ReturnToPool(); });
}

void Water::OnDestroy() { _resetSubscription.Reset(); }

}  // namespace game
