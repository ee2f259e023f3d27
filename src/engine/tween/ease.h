#pragma once

namespace engine {

/// Easing curves for tweens; each maps normalised time 0..1 to progress (0 at 0, 1 at 1).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
};

/// The ease a tween gets when none is set: quick at first, gentle at the end.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Progress of `ease` at normalised time `t`; t is clamped to 0..1, so the ends are exact.
float Evaluate(Ease ease, float t);

}  // namespace engine
