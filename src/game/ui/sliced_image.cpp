#include "game/ui/sliced_image.h"

#include <cmath>

#include <algorithm>

#include "engine/ui/ui_system.h"

namespace game {

void SlicedImage::Draw(const engine::UiDrawContext& context) {
  const engine::UiSprite* picture = overrideSprite ? overrideSprite.get() : sprite.get();
  bool sliced = border[0] + border[1] + border[2] + border[3] > 0;
  if (!picture || !sliced || picture->path.empty() || picture->width <= 0) {
    Image::Draw(context);
    return;
  }
  engine::Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
  if (c.a <= 0) return;
  // Source columns and rows of the nine cells, in sheet pixels.
  const int sx[4] = {picture->x, picture->x + border[0], picture->x + picture->width - border[2],
                     picture->x + picture->width};
  const int sy[4] = {picture->y, picture->y + border[1], picture->y + picture->height - border[3],
                     picture->y + picture->height};
  if (_cachedFor != picture) {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        engine::UiSprite& cell = _cells[row * 3 + col];
        cell = *picture;
        cell.x = sx[col];
        cell.y = sy[row];
        cell.width = sx[col + 1] - sx[col];
        cell.height = sy[row + 1] - sy[row];
      }
    _cachedFor = picture;
  }
  // Edges shrink together when the element is smaller than its two edges.
  float fitX = std::min(1.0f, context.size.x / std::max(1.0f, (border[0] + border[2]) * borderScale));
  float fitY = std::min(1.0f, context.size.y / std::max(1.0f, (border[1] + border[3]) * borderScale));
  float dx[4] = {0, border[0] * borderScale * fitX, context.size.x - border[2] * borderScale * fitX, context.size.x};
  float dy[4] = {0, border[1] * borderScale * fitY, context.size.y - border[3] * borderScale * fitY, context.size.y};
  // Cells that meet between pixels leave a seam: put every cut on a whole screen pixel.
  const engine::UiMatrix& m = context.matrix;
  if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0)
    for (int i = 0; i < 4; ++i) {
      dx[i] = (std::round(m.a * dx[i] + m.tx) - m.tx) / m.a;
      dy[i] = (std::round(m.d * dy[i] + m.ty) - m.ty) / m.d;
    }
  // Turned cells would each be turned on their own and leave seams: turn them as one picture.
  if (!m.IsUpright() && context.ui.DrawTurnedCells(context.graphics, m, context.size, c, _cells.data(), dx, dy)) return;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const engine::UiSprite& cell = _cells[row * 3 + col];
      engine::Vector2 size{dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (cell.width <= 0 || cell.height <= 0 || size.x <= 0 || size.y <= 0) continue;
      engine::UiMatrix matrix = context.matrix * engine::UiMatrix::Translate({dx[col], dy[row]});
      context.ui.DrawQuad(context.graphics, matrix, size, c, &cell);
    }
}

}  // namespace game
