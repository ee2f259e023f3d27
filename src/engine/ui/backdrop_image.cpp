#include "engine/ui/backdrop_image.h"

#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

void BackdropImage::Draw(const UiDrawContext& context) {
  Graphics& graphics = context.graphics;
  // Readied with its window: the still's memory is given by the system on a thread meanwhile, so
  // the frame that takes it stays short.
  if (context.ui.preparing() && _frozen && _stale) {
    graphics.ReserveDimmedCopy(Name());
    _holds = true;
  }
  if (context.alpha <= 0 || context.ui.preparing()) return;
  if (!_frozen) {
    LetGo(graphics);
    Image::Draw(context);
    return;
  }
  int width = graphics.width(), height = graphics.height();
  bool outdated = _stale || _madeWith != &graphics || width != _width || height != _height;
  // What opened the window may lay out the scene beneath a frame late: the first frames show it
  // live under the fill, and the still is taken once it has settled.
  if (outdated && _fillsLeft > 0) {
    // The still's memory is readied meanwhile, so the frame that takes it stays short.
    --_fillsLeft;
    graphics.ReserveDimmedCopy(Name());
    _holds = true;
    DrawFill(context);
    return;
  }
  bool drawn = false;
  if (outdated) {
    // A window shown over another keeps the one beneath in its still, as it was.
    Color dim{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Dimmed where the fill would lie, to the pixel: a menu's leaves the top bar's strip clear.
    float x0 = std::round(context.matrix.tx), y0 = std::round(context.matrix.ty);
    float x1 = std::round(context.matrix.tx + context.size.x * context.matrix.a);
    float y1 = std::round(context.matrix.ty + context.size.y * context.matrix.d);
    TextureRegion area{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    _still = graphics.MakeDimmedCopy(Name(), dim, area, &drawn);
    _holds = true;
    _madeWith = &graphics;
    _width = width;
    _height = height;
    _stale = false;
  }
  if (_still) {
    if (!drawn) graphics.DrawTexture(*_still, {}, 0, 0, float(_width), float(_height));
    return;
  }
  DrawFill(context);
}

}  // namespace engine
