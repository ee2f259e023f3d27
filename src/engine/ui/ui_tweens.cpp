/*
 * Builds tweens that animate interface components through a getter and setter pair, and starts
 * them in the component's own scene. Each shortcut wraps the component in two lambdas, picks a
 * mixing function or a path, and passes the tween to one shared helper that ties it to the
 * component and plays it. The lambdas hold a bare pointer, so the component must still exist
 * whenever the tween calls them.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {
template <class T>
std::shared_ptr<T> Start(Component& target, std::shared_ptr<T> tween) {
  // Set before Play, so the tween is already tied to its component when the service receives it.
  tween->SetTarget(&target);
  return target.scene().Service<Tweens>().Play(std::move(tween));
}
// Does not clamp t: from 0 to 10, t = 0.25 gives 2.5 and t = 1.2 gives 12.
float MixFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }
Color MixColor(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
Vector2 MixVector(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
}  // namespace

std::shared_ptr<Tween> Fade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return Start(group, std::make_shared<ValueTween<float>>(
                          [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, duration, MixFloat));
}

std::shared_ptr<Tween> Fade(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  // Writes alpha alone, leaving red, green and blue to whatever else changes them meanwhile.
  return Start(graphic,
               std::make_shared<ValueTween<float>>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; },
                                                   to, duration, MixFloat));
}

std::shared_ptr<Tween> ColorTo(Graphic& graphic, Color to, float duration) {
  Graphic* g = &graphic;
  // Writes the whole colour, alpha included, so a Fade running on the same graphic would compete
  // with it for alpha.
  return Start(graphic, std::make_shared<ValueTween<Color>>(
                            [g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, duration, MixColor));
}

std::shared_ptr<Tween> MoveTo(RectTransform& rect, Vector2 screenTo, float duration) {
  RectTransform* r = &rect;
  return Start(rect, std::make_shared<ValueTween<Vector2>>([r] { return r->screenPosition(); },
                                                           [r](const Vector2& p) { r->SetScreenPosition(p); }, screenTo,
                                                           duration, MixVector));
}

std::shared_ptr<Tween> PathTo(RectTransform& rect, std::vector<Vector2> screenWaypoints, float duration,
                              int resolution) {
  RectTransform* r = &rect;
  // PathTween works in Vector3, so the screen points are widened here and positions converted in
  // both lambdas.
  std::vector<Vector3> points(screenWaypoints.begin(), screenWaypoints.end());
  return Start(rect, std::make_shared<PathTween>([r] { return Vector3(r->screenPosition()); },
                                                 [r](Vector3 p) { r->SetScreenPosition(p); }, std::move(points),
                                                 duration, resolution));
}

}  // namespace engine
