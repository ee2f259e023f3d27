/*
 * Draws a full-width band and two centred texts, laid out from the view's current size on each
 * call.
 */
#include "app/title_card.h"

#include "engine/render/graphics.h"

namespace app {

void TitleCard::Draw(engine::Graphics& g) {
  float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
  // A height of 720 gives 102; below 168 the minimum of 24 holds.
  int size = std::max(24, static_cast<int>(h / 7));
  g.FillRect(0, h * 0.78f, w, h * 0.22f, {0.10f, 0.32f, 0.52f, 1});
  g.DrawText(title, w / 2, h * 0.32f, size, {1, 0.93f, 0.75f, 1}, engine::TextAlign::Center, true);
  // The offset grows with the title's size, keeping the lines apart.
  g.DrawText(subtitle, w / 2, h * 0.32f + size * 1.4f, std::max(12, size / 4), {0.8f, 0.85f, 0.95f, 1},
             engine::TextAlign::Center);
}

}  // namespace app
