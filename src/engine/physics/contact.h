#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider;

/// One begin or end of a touch between two colliders, as its receiver sees it.
/// Delivered on the main thread after the physics step that found it.
struct Contact {
  Collider* other = nullptr;  ///< the other collider; never null while the event runs
  int otherLayer = 0;         ///< the other object's physics layer when the contact was found
  Vector2 point;              ///< a world point of the touch (for triggers: the other collider's centre)
  Vector2 normal;             ///< from the receiver towards the other (zero for triggers)
};

/// The result of a shape cast: one per collider hit.
struct CastHit {
  Collider* collider = nullptr;  ///< valid until objects are switched off or destroyed
  Vector2 point;                 ///< where the moving shape first touches the collider
  Vector2 normal;                ///< surface normal at the touch, pointing back at the cast
  float distance = 0;            ///< how far along the path the touch happens
  float fraction = 0;            ///< distance over the cast's length (0: touching at the start)
};

}  // namespace engine
