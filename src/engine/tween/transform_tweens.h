#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween.h"

namespace engine {

/// Shortcuts that start tweens on a scene object's transform; each tween is tied to the object.

/// Moves the object's world position to `to`.
std::shared_ptr<Tween> MoveTo(GameObject& object, Vector3 to, float duration);
/// Scales the object's local scale to `to`.
std::shared_ptr<Tween> ScaleTo(GameObject& object, Vector3 to, float duration);
/// Scales the object uniformly (x and y; depth stays).
std::shared_ptr<Tween> ScaleTo(GameObject& object, float to, float duration);
/// Turns the object's local rotation to `degrees`, the short way round.
std::shared_ptr<Tween> RotateTo(GameObject& object, float degrees, float duration);
/// Moves the object's world position from where it is through `waypoints` along a Catmull-Rom curve
/// at constant speed; `resolution` is the number of pieces per segment used to measure it.
std::shared_ptr<Tween> PathTo(GameObject& object, std::vector<Vector3> waypoints, float duration, int resolution = 10);

/// The turn from `from` to `to` degrees the short way round, in (-180, 180].
float ShortestTurn(float from, float to);

/// A tween that moves a value through a Catmull-Rom path of its start value and `waypoints`.
class PathTween : public Tween {
 public:
  PathTween(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
            float duration, int resolution);

 protected:
  void Startup() override;
  void Apply(float t) override;

 private:
  std::function<Vector3()> _get;
  std::function<void(Vector3)> _set;
  std::vector<Vector3> _waypoints;
  int _resolution;
  std::vector<Vector3> _points;
  std::unique_ptr<CatmullRomPath> _path;
};

/// A tween of an angle in degrees that turns the short way round.
class RotateTween : public Tween {
 public:
  RotateTween(std::function<float()> get, std::function<void(float)> set, float to, float duration);

 protected:
  void Startup() override;
  void Apply(float t) override;

 private:
  std::function<float()> _get;
  std::function<void(float)> _set;
  float _from = 0, _turn = 0, _to;
};

}  // namespace engine
