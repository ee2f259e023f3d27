/*
 * Draws a polyline as separate quads, one per pair of neighbouring points, widened in world units
 * before projection so thickness follows the zoom.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/graphics.h"

namespace engine {

WorldRect LineRenderer::WorldBounds() const {
  // Min beyond max marks an empty rectangle: one point makes no segment.
  if (_positions.size() < 2) return {{1, 1}, {0, 0}};
  WorldRect r{_positions[0], _positions[0]};
  for (Vector2 p : _positions) {
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  Vector2 pad{width, width};
  return {r.min - pad, r.max + pad};
}

void LineRenderer::DrawWorld(Graphics& graphics, const CameraView& view) {
  float half = width * 0.5f;
  for (std::size_t i = 0; i + 1 < _positions.size(); ++i) {
    Vector2 a = _positions[i], b = _positions[i + 1];
    Vector2 d = (b - a).Normalized();
    // Coincident points give no direction to build a normal from, so they draw nothing.
    if (d == Vector2{}) continue;
    Vector2 n{-d.y * half, d.x * half};
    Vector2 corners[4] = {view.WorldToScreen(a + n), view.WorldToScreen(b + n), view.WorldToScreen(b - n),
                          view.WorldToScreen(a - n)};
    graphics.FillQuad(corners, color);
  }
}

}  // namespace engine
