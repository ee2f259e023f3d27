/*
 * Projects the quad's world bounds to two screen corners and fills the area between them with the
 * wrapped texture, or with plain colour when no texture loads.
 */
#include "engine/render/quad_renderer.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

WorldRect QuadRenderer::WorldBounds() const {
  Vector2 c = DrawPosition(gameObject());
  Vector3 s = transform().lossyScale();
  Vector2 half{std::fabs(s.x) / 2, std::fabs(s.y) / 2};
  return {c - half, c + half};
}

void QuadRenderer::DrawWorld(Graphics& graphics, const CameraView& view) {
  WorldRect r = WorldBounds();
  Vector2 topLeft = view.WorldToScreen({r.min.x, r.max.y});
  Vector2 bottomRight = view.WorldToScreen({r.max.x, r.min.y});
  float w = bottomRight.x - topLeft.x, h = bottomRight.y - topLeft.y;
  std::string path = texture ? texture->texturePath : std::string();
  // The path drawn last is the only record of the old picture, so it is let go before _drawnPath
  // is overwritten; an unchanged path keeps its texture.
  if (letsReplacedGo && path != _drawnPath && !_drawnPath.empty()) graphics.ForgetTexture(_drawnPath);
  _drawnPath = path;
  const Texture* tex = texture ? graphics.LoadTexture(path) : nullptr;
  if (!tex) {
    graphics.FillRect(topLeft.x, topLeft.y, w, h, color);
    return;
  }
  graphics.DrawTextureWrapped(*tex, texture->region, topLeft.x, topLeft.y, w, h, textureOffset.x, color, smooth);
}

}  // namespace engine
