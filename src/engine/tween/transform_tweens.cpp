/*
 * Builds tweens that read and write an object's transform through small getter and setter lambdas.
 * Each shortcut makes the tween, ties it to its object and hands it to the scene's Tweens service.
 * The path and rotation tweens read their start value in Startup, not on construction, so Startup
 * must run before Apply.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/tween/catmull_rom_path.h"

namespace engine {
namespace {
Vector3 Mix3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

template <class T>
std::shared_ptr<T> Start(GameObject& object, std::shared_ptr<T> tween) {
  // The lambdas hold a bare Transform pointer, so the target is what ties the tween to the
  // object's lifetime; Sequence, for one, checks it before driving a piece.
  tween->SetTarget(&object);
  return object.scene().Service<Tweens>().Play(std::move(tween));
}
}  // namespace

float ShortestTurn(float from, float to) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough. From 350 to 10
  // gives -340, then 20; a half turn either way comes out as 180.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

PathTween::PathTween(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
                     float duration, int resolution)
    : Tween(duration),
      _get(std::move(get)),
      _set(std::move(set)),
      _waypoints(std::move(waypoints)),
      _resolution(resolution) {}

void PathTween::Startup() {
  std::vector<Vector3> points{_get()};
  points.insert(points.end(), _waypoints.begin(), _waypoints.end());
  // The path starts at the value just read, ahead of the waypoints; until this runs `_path` is
  // null and Apply cannot be called.
  _path = std::make_unique<CatmullRomPath>(std::move(points), _resolution);
}

void PathTween::Apply(float t) { _set(_path->At(t)); }

RotateTween::RotateTween(std::function<float()> get, std::function<void(float)> set, float to, float duration)
    : Tween(duration), _get(std::move(get)), _set(std::move(set)), _to(to) {}

void RotateTween::Startup() {
  _from = _get();
  _turn = ShortestTurn(_from, _to);
}

// Ends at `_from + _turn`, which may differ from `_to` by whole turns: 350 to 10 finishes by
// setting 370.
void RotateTween::Apply(float t) { _set(_from + _turn * t); }

std::shared_ptr<Tween> MoveTo(GameObject& object, Vector3 to, float duration) {
  Transform* tr = &object.transform();
  return Start(
      object, std::make_shared<ValueTween<Vector3>>(
                  [tr] { return tr->position(); }, [tr](const Vector3& p) { tr->SetPosition(p); }, to, duration, Mix3));
}

std::shared_ptr<Tween> ScaleTo(GameObject& object, Vector3 to, float duration) {
  Transform* tr = &object.transform();
  return Start(object, std::make_shared<ValueTween<Vector3>>([tr] { return tr->localScale(); },
                                                             [tr](const Vector3& s) { tr->SetLocalScale(s); }, to,
                                                             duration, Mix3));
}

std::shared_ptr<Tween> ScaleTo(GameObject& object, float to, float duration) {
  // Depth is read now, at the call, and becomes the z target, even if the tween begins later
  // within a sequence.
  return ScaleTo(object, Vector3{to, to, object.transform().localScale().z}, duration);
}

std::shared_ptr<Tween> RotateTo(GameObject& object, float degrees, float duration) {
  Transform* tr = &object.transform();
  return Start(object, std::make_shared<RotateTween>([tr] { return tr->localRotation(); },
                                                     [tr](float r) { tr->SetLocalRotation(r); }, degrees, duration));
}

std::shared_ptr<Tween> PathTo(GameObject& object, std::vector<Vector3> waypoints, float duration, int resolution) {
  Transform* tr = &object.transform();
  return Start(object,
               std::make_shared<PathTween>([tr] { return tr->position(); }, [tr](Vector3 p) { tr->SetPosition(p); },
                                           std::move(waypoints), duration, resolution));
}

}  // namespace engine
