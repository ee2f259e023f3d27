#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

/// A picture or a flat colour filling the element's rectangle, multiplied by `color` and `tint`.
class Image : public ComponentOf<Image, Graphic> {
 public:
  /// Null draws a flat rectangle of `color`.
  UiSpritePtr sprite;
  /// Shown instead of `sprite` while set (a button's pressed or disabled look).
  UiSpritePtr overrideSprite;
  /// Multiplies `color`; a button sets it for its looks.
  Color tint{1, 1, 1, 1};

  void Draw(const UiDrawContext& context) override;
};

}  // namespace engine
