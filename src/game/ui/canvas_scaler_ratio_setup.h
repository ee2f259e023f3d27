#pragma once
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace game {

/// Fits a canvas to the device's shape when created: screens wider than 16:9 follow their height,
/// the others their width.
class CanvasScalerRatioSetup : public engine::ComponentOf<CanvasScalerRatioSetup> {
 public:
  void Awake() override;
  /// 1 (match the height) when height over width is below 1080/1920, else 0 (match the width).
  static float MatchFor(int screenWidth, int screenHeight);

 private:
  engine::Ref<engine::CanvasScaler> _canvasScaler;
};

}  // namespace game
