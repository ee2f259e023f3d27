#pragma once
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

/// What the physics view draws with, in world units; the drawing layer turns it into pixels.
class PhysicsDrawer {
 public:
  virtual ~PhysicsDrawer() = default;
  /// A closed outline through `count` points.
  virtual void Polygon(const Vector2* points, int count, Color color) = 0;
  virtual void Circle(Vector2 centre, float radius, Color color) = 0;
  virtual void Segment(Vector2 from, Vector2 to, Color color) = 0;
  virtual void Point(Vector2 at, Color color) = 0;
};

/// The colours of the physics view.
struct PhysicsViewColors {
  static constexpr Color FIXED{0.35f, 1.0f, 0.45f, 1};    ///< colliders without a moving body
  static constexpr Color MOVING{0.35f, 0.75f, 1.0f, 1};   ///< colliders of a moving body
  static constexpr Color SLEEPING{0.55f, 0.6f, 0.7f, 1};  ///< colliders of a body at rest
  static constexpr Color TRIGGER{1.0f, 0.85f, 0.2f, 1};   ///< triggers, which report but never push
  static constexpr Color JOINT{1.0f, 0.3f, 0.85f, 1};     ///< joints: the rope
  static constexpr Color CAST{1.0f, 0.5f, 0.15f, 1};      ///< the last circle cast and its hits
};

/// Draws every collider, trigger and joint of the world, and its last circle cast.
void DrawPhysicsWorld(PhysicsWorld& world, PhysicsDrawer& drawer);

}  // namespace engine
