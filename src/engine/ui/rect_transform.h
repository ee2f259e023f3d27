#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_matrix.h"

namespace engine {

/// Where an interface element sits inside its parent's rectangle, in canvas units (reference pixels).
/// Coordinates run from the top-left corner, y down: anchor (0, 0) is the parent's top-left corner,
/// (1, 1) its bottom-right. The scene object's local scale and rotation apply around the pivot;
/// its local position is not used by the interface.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  /// Size added to the distance between the anchors (the whole size when the anchors meet).
  Vector2 sizeDelta{100, 100};
  /// Offset of the pivot from the anchor point (anchors weighted by the pivot).
  Vector2 anchoredPosition{0, 0};

  /// Fills the parent: anchors at the corners, no size of its own.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  /// Size of the rectangle for a parent of size `parent`.
  Vector2 SizeIn(Vector2 parent) const;
  /// Map from this rectangle to its parent's rectangle (both origin top-left).
  UiMatrix LocalMatrix(Vector2 parent) const;

  /// The element's rectangle on screen now, in pixels (its bounding box when turned).
  UiRect screenRect() const;
  /// The pivot on screen now, in pixels.
  Vector2 screenPosition() const;
  /// Moves the element so that its pivot lands on `screenPoint` (pixels).
  void SetScreenPosition(Vector2 screenPoint);
};

/// The map from `object`'s rectangle to the screen and its size in canvas units, worked out up its
/// parents to the root canvas; false when the object is under no canvas.
bool ScreenLayoutOf(const GameObject* object, UiMatrix& toScreen, Vector2& size);

}  // namespace engine
