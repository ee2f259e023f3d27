#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  // Blending in log space keeps a 2x wider and 2x taller screen symmetric around the middle.
  float logWidth = std::log2(float(screenWidth) / referenceResolution.x);
  float logHeight = std::log2(float(screenHeight) / referenceResolution.y);
  // With a 1920x1080 reference, a 3840x1080 screen gives logs 1 and 0; a match of 0.5 blends them
  // to 0.5, a scale of about 1.41.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

float Canvas::ScaleFactor() const {
  auto* scaler = gameObject().GetComponent<CanvasScaler>();
  const ScreenSize& screen = scene().screen;
  // The layout fits inside the safe edges.
  return scaler ? scaler->ScaleFactorFor(static_cast<int>(screen.safeWidth()), static_cast<int>(screen.safeHeight()))
                : 1.0f;
}

void Canvas::OnEnable() { scene().Service<UiSystem>().AddCanvas(this); }
void Canvas::OnDisable() { scene().Service<UiSystem>().RemoveCanvas(this); }

}  // namespace engine
