#pragma once
#include <string>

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
  /// Given another texture, the one drawn before is let go of (its copies too): a layer that shows one
  /// picture at a time holds one.
  bool letsReplacedGo = false;
  /// Stretched smoothly: a soft picture drawn far larger than it is.
  bool smooth = false;

  WorldRect WorldBounds() const override;
  void DrawWorld(Graphics& graphics, const CameraView& view) override;

 private:
  std::string _drawnPath;
};

}  // namespace engine
