#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// The curved, wobbling flight of an interface element to another one (the reward icons).
struct CurvedPathAnimation {
  static constexpr float WOBBLE_ANGLE = 22.5f;
  static constexpr engine::Vector3 FIRST_WOBBLE_TARGET{0, 0, WOBBLE_ANGLE};
  static constexpr engine::Vector3 SECOND_WOBBLE_TARGET{0, 0, -WOBBLE_ANGLE};

  /// The bend's control point between `start` and `end` (screen pixels) for a bend `width`: the
  /// midpoint moved across the line by half of `width` times its length.
  static engine::Vector2 ControlPoint(engine::Vector2 start, engine::Vector2 end, float width);

  /// Flies `animationTarget` to `animationDestination` over `animationTime` along a bend drawn at
  /// random for this flight, wobbling on the way; `callback` runs when it lands.
  static std::shared_ptr<engine::Sequence> Animate(engine::RectTransform& animationTarget,
                                                   const engine::RectTransform& animationDestination,
                                                   float animationTime, std::function<void()> callback,
                                                   float curveWidthFactor = 0.2f,
                                                   engine::Ease animationEase = engine::Ease::InOutCubic);
};

}  // namespace game
