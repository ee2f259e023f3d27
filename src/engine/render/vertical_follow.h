#pragma once
#include "engine/scene/game_object.h"

namespace engine {

/// Lifts its object (a camera) above its resting place so that the target, as it is drawn, never
/// rises more than `topLine` above that place, and lets it back down smoothly once the target is
/// lower again. Below the line nothing moves: a target that stays low keeps the view at rest.
/// Runs after the physics steps, so it follows what the frame draws.
class VerticalFollow : public ComponentOf<VerticalFollow> {
 public:
  Ref<GameObject> target;
  /// How far above the resting place the target may be drawn before the object rises (world units).
  float topLine = 3;
  /// Coming back down, the object trails the target by at most this much...
  float maxTrail = 1;
  /// ...and closes this share of the way per second, as an exponential ease.
  float returnRate = 3;

  /// How far the object is lifted now.
  float lift() const { return _lift; }

  void Start() override;
  void PostPhysicsUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  float Needed() const;
  void Place();

  Vector3 _restLocal{};
  float _lift = 0;
};

}  // namespace engine
