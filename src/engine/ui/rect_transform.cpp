/*
 * Turns anchors, pivot and size offsets into the affine map that places an element on screen.
 * LocalMatrix maps an element to its parent, and ScreenLayoutOf chains those steps upward until
 * the outermost canvas supplies the scale and safe-area offset. The screen position and rectangle
 * methods repeat that climb on each call and cache nothing.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector2 RectTransform::SizeIn(Vector2 parent) const {
  // Anchors at 0.25 and 0.75 in a parent 400 wide, with a sizeDelta of 20, give 0.5 * 400 + 20 =
  // 220.
  return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

UiMatrix RectTransform::LocalMatrix(Vector2 parent) const {
  Vector2 size = SizeIn(parent);
  Vector2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x) * parent.x,
                 Lerp(anchorMin.y, anchorMax.y, pivot.y) * parent.y};
  const Transform& tr = gameObject().transform();
  Vector3 scale = tr.localScale();
  // Read right to left: the pivot goes to the origin first, so scaling and turning leave it in
  // place, and only then moves to its spot in the parent.
  return UiMatrix::Translate(anchor + anchoredPosition) * UiMatrix::Rotate(tr.localRotation()) *
         UiMatrix::Scale(scale.x, scale.y) * UiMatrix::Translate({-pivot.x * size.x, -pivot.y * size.y});
}

UiRect RectTransform::screenRect() const {
  UiMatrix m;
  Vector2 size;
  ScreenLayoutOf(&gameObject(), m, size);
  Vector2 corners[4] = {m.Apply({0, 0}), m.Apply({size.x, 0}), m.Apply({0, size.y}), m.Apply(size)};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (auto& p : corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::screenPosition() const {
  UiMatrix m;
  Vector2 size;
  ScreenLayoutOf(&gameObject(), m, size);
  return m.Apply({pivot.x * size.x, pivot.y * size.y});
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
  UiMatrix parent;
  Vector2 parentSize;
  ScreenLayoutOf(gameObject().parent(), parent, parentSize);
  Vector2 inParent = parent.Inverse().Apply(screenPoint);
  // LocalMatrix puts the pivot at this anchor plus anchoredPosition, so subtracting the anchor
  // solves for the offset.
  Vector2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x) * parentSize.x,
                 Lerp(anchorMin.y, anchorMax.y, pivot.y) * parentSize.y};
  anchoredPosition = inParent - anchor;
}

bool ScreenLayoutOf(const GameObject* object, UiMatrix& toScreen, Vector2& size) {
  toScreen = {};
  size = {};
  if (!object) return false;
  auto* canvas = object->GetComponent<Canvas>();
  bool root = canvas;
  // A canvas nested under another is laid out as an ordinary element.
  for (GameObject* p = object->parent(); root && p; p = p->parent())
    if (p->GetComponent<Canvas>()) root = false;
  if (root) {
    float scale = canvas->ScaleFactor();
    const ScreenSize& screen = object->scene().screen;
    toScreen = UiMatrix::Translate({screen.safeLeft, screen.safeTop}) * UiMatrix::Scale(scale, scale);
    size = scale > 0 ? Vector2{screen.safeWidth() / scale, screen.safeHeight() / scale} : Vector2{};
    return true;
  }
  UiMatrix parent;
  Vector2 parentSize;
  // Without a canvas the climb ends at a null parent with an identity map and zero size, so both
  // outputs are still filled.
  bool inCanvas = ScreenLayoutOf(object->parent(), parent, parentSize);
  if (auto* rect = object->GetComponent<RectTransform>()) {
    size = rect->SizeIn(parentSize);
    toScreen = parent * rect->LocalMatrix(parentSize);
  } else {
    size = parentSize;
    toScreen = parent;
  }
  return inCanvas;
}

}  // namespace engine
