/*
 * Small value types for 2D and 3D vectors and colours, with scalar helpers; the operators return
 * new values, and only += and -= change their operand.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float _x, float _y) : x(_x), y(_y) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  Vector2 Normalized() const {
    float l = Length();
    // A length of 1e-6 or less gives the zero vector, which avoids dividing by zero; (3, 4) has
    // length 5 and gives (0.6, 0.8).
    return l > 1e-6f ? Vector2{x / l, y / l} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float _x, float _y, float _z = 0) : x(_x), y(_y), z(_z) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the 2D/3D vectors of game frameworks
  // Drops z, so a Vector3 passed to Vector2::Distance is measured in x and y alone. In mixed sums
  // the left operand decides: Vector2 + Vector3 loses z, Vector3 + Vector2 keeps it.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  // Multiplies component by component: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

/// A colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color p, Color q, float t) {
    // Alpha is blended like the other channels, and t is not clamped, so a t outside 0..1 can
    // leave the colour range.
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
};

inline constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

// Extrapolates outside 0..1: Lerp(10, 20, 1.5) is 25; pass t through Clamp01 to stay between the
// ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
