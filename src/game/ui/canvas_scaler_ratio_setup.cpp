#include "game/ui/canvas_scaler_ratio_setup.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/constants.h"

namespace game {

float CanvasScalerRatioSetup::MatchFor(int screenWidth, int screenHeight) {
  const auto reference = Constants::FULL_HD_RESOLUTION;
  float screenRatio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  return screenRatio < reference.y / reference.x ? 1.0f : 0.0f;
}

void CanvasScalerRatioSetup::Awake() {
  _canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (_canvasScaler) _canvasScaler->matchWidthOrHeight = MatchFor(scene().screen.width, scene().screen.height);
}

}  // namespace game
