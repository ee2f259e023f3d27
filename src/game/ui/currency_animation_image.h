#pragma once
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/level/object_pool_ui.h"

namespace game {

/// A pooled currency icon that flies to the top bar when a reward is paid out.
class CurrencyAnimationImage : public engine::ComponentOf<CurrencyAnimationImage, PooledObjectUI> {
 public:
  /// The image of the object itself when not set.
  engine::Ref<engine::Image> _currencyImage;

  engine::Image* CurrencyImage() {
    if (!_currencyImage) _currencyImage = gameObject().GetComponent<engine::Image>();
    return _currencyImage.Get();
  }
  void SetSprite(engine::UiSpritePtr sprite) {
    if (auto* image = CurrencyImage()) image->sprite = std::move(sprite);
  }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_currencyImage); }
};

}  // namespace game
