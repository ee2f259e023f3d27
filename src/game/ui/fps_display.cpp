/*
 * Averages the frame time and draws it as text on every update.
 */
#include "game/ui/fps_display.h"

#include <cstdio>

#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace game {

void FPSDisplay::Update() {
  engine::Scene& s = scene();
  // Closes a tenth of the gap: from 0, steady 20 ms frames read 2, then 3.8.
  _deltaTime += (s.time.unscaledDeltaTime - _deltaTime) * 0.1f;
  int size = FontSizeFor(s.screen.height);
  engine::UiRect rect{0, 0, static_cast<float>(s.screen.width), static_cast<float>(size)};
  s.Service<engine::UiSystem>().DrawImmediateLabel(rect, Text(), size, {0, 0, 0.5f, 1});
}

std::string FPSDisplay::Text() const {
  char buffer[64];
  // The average is 0 before the first update.
  float fps = _deltaTime > 0 ? 1.0f / _deltaTime : 0.0f;
  std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", _deltaTime * 1000.0f, fps);
  return buffer;
}

}  // namespace game
