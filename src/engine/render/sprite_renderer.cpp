/*
 * Draws a picture, or a plain rectangle when none loads, centred on its object. DrawnSize joins
 * the sprite's size with the object's scale for both methods and keeps the sign, because DrawWorld
 * reads a negative side as a mirror while bounds and screen sizes take the absolute value.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
Vector2 DrawnSize(const SpriteRenderer& s) {
  Vector3 scale = s.transform().lossyScale();
  return {s.size.x * scale.x, s.size.y * scale.y};
}
}  // namespace

WorldRect SpriteRenderer::WorldBounds() const {
  Vector2 c = DrawPosition(gameObject());
  Vector2 half = DrawnSize(*this) * 0.5f;
  half = {std::fabs(half.x), std::fabs(half.y)};
  // A turned sprite stays inside the circle through its corners.
  if (transform().rotation() != 0) half = {half.Length(), half.Length()};
  return {c - half, c + half};
}

void SpriteRenderer::DrawWorld(Graphics& graphics, const CameraView& view) {
  Vector2 size = DrawnSize(*this);
  float k = view.pixelsPerUnit();
  float w = std::fabs(size.x) * k, h = std::fabs(size.y) * k;
  Vector2 c = view.WorldToScreen(DrawPosition(gameObject()));
  float degrees = transform().rotation();
  // A negative scale mirrors, like a flip.
  bool fx = flipX != (size.x < 0), fy = flipY != (size.y < 0);
  const Texture* texture = sprite ? graphics.LoadTexture(sprite->texturePath) : nullptr;
  if (texture) {
    // The world turns anticlockwise with y up; the screen turns clockwise with y down.
    graphics.DrawTexture(*texture, sprite->region, c.x - w / 2, c.y - h / 2, w, h, -degrees, fx, fy, color, steadyTint);
  } else if (degrees == 0) {
    graphics.FillRect(c.x - w / 2, c.y - h / 2, w, h, color);
  } else {
    // The angle is negated because screen y points down. At 90 degrees cs is 0 and sn is -1, so a
    // point w / 2 right of the centre lands w / 2 above it, an anticlockwise turn as in the world.
    float r = -degrees * DEG_TO_RAD, cs = std::cos(r), sn = std::sin(r);
    Vector2 corners[4];
    const Vector2 unit[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
      Vector2 p{unit[i].x * w, unit[i].y * h};
      corners[i] = {c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs};
    }
    graphics.FillQuad(corners, color);
  }
}

}  // namespace engine
