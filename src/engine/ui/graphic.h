#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_matrix.h"

namespace engine {

class Graphics;
class UiSystem;

/// What a graphic needs to draw itself: its rectangle's map to the screen and its inherited alpha.
struct UiDrawContext {
  Graphics& graphics;
  UiSystem& ui;
  UiMatrix matrix;    ///< own rectangle (origin top-left, canvas units) to screen pixels
  Vector2 size;       ///< own rectangle size, canvas units
  float alpha;        ///< product of the canvas groups above
  float canvasScale;  ///< canvas units to pixels of the canvas (without element scales)
  bool interactable;  ///< canvas groups above allow input
};

/// Base of the interface components that draw (images, labels, sliders).
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// Whether the pointer can hit it; a hit stops the press going to what lies beneath.
  bool raycastTarget = true;

  /// Draws the graphic; called by the interface, parents before children.
  virtual void Draw(const UiDrawContext& context) = 0;
};

}  // namespace engine
