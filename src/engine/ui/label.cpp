/*
 * Draws a label's text through its text block, first choosing a pixel size from the canvas scale.
 * An unwrapped label that shrinks to fit has its runs measured and its size lowered until they fit
 * the width. That result is remembered, so later draws with the same inputs measure nothing.
 */
#include "engine/ui/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"

namespace engine {

int Label::FittedSize(UiSystem& ui, int pixelSize, int boxWidth) {
  // Colour is left out of the comparison because it does not affect width.
  if (text == _fittedText && pixelSize == _fittedFrom && boxWidth == _fittedBox && bold == _fittedBold) return _fitted;
  std::vector<RichRun> runs = ParseRichText(text, color, bold);
  auto widthAt = [&](int size) {
    int width = 0;
    for (const RichRun& run : runs) {
      TTF_Font* font = run.sprite.empty() ? ui.Font(size, run.bold) : nullptr;
      int w = 0, h = 0;
      if (font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) width += w;
      // A sprite run counts as a square, as wide as the font size.
      if (!run.sprite.empty()) width += size;
    }
    return width;
  };
  int size = pixelSize;
  // Glyphs do not shrink quite in proportion: scaled down once, then a pixel at a time.
  if (int width = widthAt(size); width > boxWidth && width > 0) {
    // For example, size 40 measuring 300 pixels in a 200 pixel box starts again at 26; size 1 is
    // the floor even if it still overflows.
    size = std::max(1, int(float(size) * float(boxWidth) / float(width)));
    while (size > 1 && widthAt(size) > boxWidth) --size;
  }
  _fittedText = text;
  _fittedFrom = pixelSize;
  _fittedBox = boxWidth;
  _fittedBold = bold;
  _fitted = size;
  return size;
}

void Label::Draw(const UiDrawContext& context) {
  float alpha = color.a * context.alpha;
  if (alpha <= 0 || text.empty()) return;
  TextStyle style;
  style.pixelSize = std::max(1, int(std::lround(fontSize * context.canvasScale)));
  if (shrinkToFit && !wrap)
    style.pixelSize = FittedSize(context.ui, style.pixelSize, int(std::lround(context.size.x * context.canvasScale)));
  // Opacity travels separately as the last argument of the draw, so a fade leaves the style
  // unchanged.
  style.color = {color.r, color.g, color.b, 1};
  style.bold = bold;
  style.align = alignment;
  style.verticalAlign = verticalAlignment;
  style.wrap = wrap;
  _block.Draw(context.ui, context.graphics, context.matrix, context.size, context.canvasScale, text, style, alpha);
}

}  // namespace engine
