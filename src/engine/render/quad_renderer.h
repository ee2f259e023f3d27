#pragma once
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

/// A textured rectangle the size of its object's scale (a unit quad scaled), centred on it, not
/// turned. The texture repeats sideways: `textureOffset.x` slides it by whole texture widths
/// per unit, so an offset moving from 0 to 1 scrolls it once round.
class QuadRenderer : public ComponentOf<QuadRenderer, WorldDrawable> {
 public:
  SpritePtr texture;
  Color color{1, 1, 1, 1};
  Vector2 textureOffset;

  WorldRect WorldBounds() const override;
  void DrawWorld(Graphics& graphics, const CameraView& view) override;
};

}  // namespace engine
