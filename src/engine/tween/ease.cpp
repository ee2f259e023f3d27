/*
 * Computes each easing curve as a plain polynomial in t, after the ends are pinned to exactly 0
 * and 1.
 */
#include "engine/tween/ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::OutBack: {
      // `s` sets the overshoot: at t = 0.5, u is -0.5 and the result is about 1.088, past the
      // target before settling at 1.
      const float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

}  // namespace engine
