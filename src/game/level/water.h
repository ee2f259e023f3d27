#pragma once
#include "game/level/level_object.h"

namespace game {

/// A segment of the water band; a hazard trigger on it kills the avatar.
class Water : public engine::ComponentOf<Water, LevelObject> {
 public:
  /// The drawn width of its sprite.
  float SegmentWidth() const override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _resetSubscription;
};

}  // namespace game
