#pragma once
// Private to the physics layer: conversions between the engine's types and Box2D's.
#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

}  // namespace engine
