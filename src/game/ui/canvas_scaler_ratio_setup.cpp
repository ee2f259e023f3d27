/*
 * Keeps the canvas scaler's width-or-height match in step with the screen by comparing its size
 * and safe area, each frame, with those last applied.
 */
#include "game/ui/canvas_scaler_ratio_setup.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/constants.h"

namespace game {

float CanvasScalerRatioSetup::MatchFor(int screenWidth, int screenHeight) {
  const auto reference = Constants::FULL_HD_RESOLUTION;
  float screenRatio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  // A 2400x1080 area gives 0.45, below 0.5625, so the result is 1; a 1600x1200 one gives 0.75, so
  // 0.
  return screenRatio < reference.y / reference.x ? 1.0f : 0.0f;
}

void CanvasScalerRatioSetup::Awake() {
  _canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
  Apply();
}

void CanvasScalerRatioSetup::Update() {
  const engine::ScreenSize& screen = scene().screen;
  if (screen.width != _appliedFor.width || screen.height != _appliedFor.height ||
      screen.safeWidth() != _appliedFor.safeWidth() || screen.safeHeight() != _appliedFor.safeHeight())
    Apply();
}

void CanvasScalerRatioSetup::Apply() {
  const engine::ScreenSize& screen = scene().screen;
  // Recorded even when the scaler is missing or the size is zero, so Update tries again only after
  // another size change.
  _appliedFor = screen;
  if (_canvasScaler && screen.width > 0 && screen.height > 0)
    _canvasScaler->matchWidthOrHeight =
        MatchFor(static_cast<int>(screen.safeWidth()), static_cast<int>(screen.safeHeight()));
}

}  // namespace game
