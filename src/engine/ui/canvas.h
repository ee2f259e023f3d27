#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// How a canvas scales its content with the screen.
class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size the layout was made for.
  Vector2 referenceResolution{1920, 1080};
  /// 0 follows the screen width, 1 its height, in between a (logarithmic) blend.
  float matchWidthOrHeight = 0;
  /// Scale used with ConstantPixelSize.
  float scaleFactor = 1;

  /// Canvas units to screen pixels for a screen of this size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

/// Root of an interface tree drawn over the world in screen space. Canvases draw lowest sorting
/// order first; each draws its tree parents first, children in sibling order on top.
class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;

  /// Canvas units to screen pixels now (from the CanvasScaler on the same object, 1 without one).
  float ScaleFactor() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
