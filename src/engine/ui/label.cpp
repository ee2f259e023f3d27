/*
 * Turns the label's fields into a TextStyle for its text block, skipping empty or fully
 * transparent text.
 */
#include "engine/ui/label.h"

#include <cmath>

namespace engine {

void Label::Draw(const UiDrawContext& context) {
  float alpha = color.a * context.alpha;
  if (alpha <= 0 || text.empty()) return;
  TextStyle style;
  style.pixelSize = std::max(1, int(std::lround(fontSize * context.canvasScale)));
  // Alpha stays 1 here and goes to Draw separately, so a fade leaves the style unchanged.
  style.color = {color.r, color.g, color.b, 1};
  style.bold = bold;
  style.align = alignment;
  style.verticalAlign = verticalAlignment;
  style.wrap = wrap;
  _block.Draw(context.ui, context.graphics, context.matrix, context.size, context.canvasScale, text, style, alpha);
}

}  // namespace engine
