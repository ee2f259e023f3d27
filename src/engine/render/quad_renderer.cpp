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
  const Texture* tex = texture ? graphics.LoadTexture(texture->texturePath) : nullptr;
  if (!tex) {
    graphics.FillRect(topLeft.x, topLeft.y, w, h, color);
    return;
  }
  TextureRegion region = texture->region;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, tex->width, tex->height};
  // The quad shows the texture from `shift` to its right edge, then again from its left edge.
  float shift = textureOffset.x - std::floor(textureOffset.x);
  int cut = static_cast<int>(std::lround(shift * region.width));
  int firstWidth = region.width - cut;
  float firstW = w * float(firstWidth) / float(region.width);
  if (firstWidth > 0)
    graphics.DrawTexture(*tex, {region.x + cut, region.y, firstWidth, region.height}, topLeft.x, topLeft.y, firstW, h,
                         0, false, false, color);
  if (cut > 0)
    graphics.DrawTexture(*tex, {region.x, region.y, cut, region.height}, topLeft.x + firstW, topLeft.y, w - firstW, h,
                         0, false, false, color);
}

}  // namespace engine
