#pragma once
#include <cmath>

#include "engine/core/math.h"

namespace engine {

/// A 2D affine map from an element's own rectangle (origin at its top-left, y down) to screen pixels.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  UiMatrix operator*(const UiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// The inverse map; a collapsed map (zero scale) maps everything to the origin.
  UiMatrix Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  /// True when the map only scales (positively) and moves, so rectangles stay upright.
  bool IsUpright() const { return b == 0 && c == 0 && a > 0 && d > 0; }

  static UiMatrix Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static UiMatrix Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Turns counter-clockwise on screen for positive degrees, as in the world.
  static UiMatrix Rotate(float degrees) {
    if (degrees == 0) return {};
    float r = degrees * DEG_TO_RAD, cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
  }
};

/// An upright rectangle in screen pixels.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

}  // namespace engine
