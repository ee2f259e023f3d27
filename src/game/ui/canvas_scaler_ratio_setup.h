#pragma once
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace game {

/// Fits a canvas to the device's shape: screens wider than 16:9 follow their height, the others
/// their width. Set when created and again whenever the screen's size changes (a window resized, or
/// a window whose real size is only known once it is open).
class CanvasScalerRatioSetup : public engine::ComponentOf<CanvasScalerRatioSetup> {
 public:
  void Awake() override;
  void Update() override;
  /// 1 (match the height) when height over width is below 1080/1920, else 0 (match the width).
  static float MatchFor(int screenWidth, int screenHeight);

 private:
  void Apply();

  engine::Ref<engine::CanvasScaler> _canvasScaler;
  engine::ScreenSize _appliedFor{0, 0};
};

}  // namespace game
