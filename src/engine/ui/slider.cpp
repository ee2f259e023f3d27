/*
 * Keeps a value within its range and paints it as two flat quads, the background over the whole
 * box and the fill over its left share.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/ui_system.h"

namespace engine {

void Slider::SetValue(float v) {
  // The limits may stand in either order, while std::clamp needs the lower one first.
  float low = std::min(_min, _max), high = std::max(_min, _max);
  _value = std::clamp(v, low, high);
}

float Slider::normalizedValue() const { return _max == _min ? 0.0f : Clamp01((_value - _min) / (_max - _min)); }

void Slider::Draw(const UiDrawContext& context) {
  Color back{color.r, color.g, color.b, color.a * context.alpha};
  if (back.a > 0) context.ui.DrawQuad(context.graphics, context.matrix, context.size, back, nullptr);
  float fill = normalizedValue();
  Color front{fillColor.r, fillColor.g, fillColor.b, fillColor.a * context.alpha};
  if (fill > 0 && front.a > 0)
    context.ui.DrawQuad(context.graphics, context.matrix, {context.size.x * fill, context.size.y}, front, nullptr);
}

}  // namespace engine
