#pragma once
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite centred on its object, `size` world units large times the object's scale,
/// turned with it, tinted by `color` and mirrored by the flips. With no sprite (before the art
/// exists) it fills the same rectangle with `color`.
class SpriteRenderer : public ComponentOf<SpriteRenderer, WorldDrawable> {
 public:
  SpritePtr sprite;
  Vector2 size{1, 1};
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;
  /// The colour stays from frame to frame (a place's tint, not a fade): drawn from a copy in it.
  bool steadyTint = false;

  WorldRect WorldBounds() const override;
  void DrawWorld(Graphics& graphics, const CameraView& view) override;
};

}  // namespace engine
