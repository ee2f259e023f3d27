/*
 * Draws the override sprite if set, else the image's own, in color times tint with the inherited
 * alpha; at zero alpha it draws nothing.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_system.h"

namespace engine {

void Image::Draw(const UiDrawContext& context) {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
  if (c.a <= 0) return;
  const UiSprite* picture = overrideSprite ? overrideSprite.get() : sprite.get();
  context.ui.DrawQuad(context.graphics, context.matrix, context.size, c, picture);
}

}  // namespace engine
