#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"

namespace engine {

Vector2 RectTransform::SizeIn(Vector2 parent) const {
  return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

UiMatrix RectTransform::LocalMatrix(Vector2 parent) const {
  Vector2 size = SizeIn(parent);
  Vector2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x) * parent.x, Lerp(anchorMin.y, anchorMax.y, pivot.y) * parent.y};
  const Transform& tr = gameObject().transform();
  Vector3 scale = tr.localScale();
  return UiMatrix::Translate(anchor + anchoredPosition) * UiMatrix::Rotate(tr.localRotation()) *
         UiMatrix::Scale(scale.x, scale.y) * UiMatrix::Translate({-pivot.x * size.x, -pivot.y * size.y});
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
  Vector2 inParent = parentMatrix_.Inverse().Apply(screenPoint);
  Vector2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x) * parentSize_.x,
                 Lerp(anchorMin.y, anchorMax.y, pivot.y) * parentSize_.y};
  anchoredPosition = inParent - anchor;
  screenPivot_ = screenPoint;
}

}  // namespace engine
