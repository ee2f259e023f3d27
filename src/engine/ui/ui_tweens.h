#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Shortcuts that start tweens on interface elements; each tween is tied to the component it changes,
/// so KillTweens(scene, &component) stops it. Scales and turns use the transform shortcuts.

/// Fades the group's alpha to `to`.
std::shared_ptr<Tween> Fade(CanvasGroup& group, float to, float duration);
/// Fades the alpha of an image's or label's colour to `to`.
std::shared_ptr<Tween> Fade(Graphic& graphic, float to, float duration);
/// Changes the colour of an image or label to `to`.
std::shared_ptr<Tween> ColorTo(Graphic& graphic, Color to, float duration);
/// Moves the element's pivot to a screen point (pixels).
std::shared_ptr<Tween> MoveTo(RectTransform& rect, Vector2 screenTo, float duration);
/// Moves the element's pivot from where it is through screen points along a Catmull-Rom curve.
std::shared_ptr<Tween> PathTo(RectTransform& rect, std::vector<Vector2> screenWaypoints, float duration,
                              int resolution = 10);

}  // namespace engine
