#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/list_slot.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// What a collider is made of; every field can also be changed later through its setters.
struct ColliderSettings {
  /// A trigger reports touches but does not push.
  bool isTrigger = false;
  float friction = 0.4f;
  /// Restitution: 0 stops dead, 1 bounces back at full speed.
  float bounciness = 0;
  float density = 1;
  /// Centre of the shape in the object's own space.
  Vector2 offset;
};

/// A shape in the physics world. On an object (or under an object) with a RigidBody it is one of
/// that body's shapes, placed by its transform relative to the body, scale and mirroring
/// included. Without a body it is a fixed shape at its object's transform: moving, turning,
/// scaling or mirroring the object moves it at the next step (or at once with Refresh).
/// Switched off, it leaves the world.
///
/// Touches are raised after the physics step, on the main thread, on both colliders: a
/// handler may switch off or destroy objects (the pair's later events are then dropped).
/// The object's layer decides what it meets (PhysicsWorld::SetLayerCollision).
class Collider : public Component, private TransformWatcher {
 public:
  Collider() = default;
  explicit Collider(const ColliderSettings& settings) : _settings(settings) {}
  Collider(const Collider& other) : Component(other), _settings(other._settings) {}
  ~Collider() override;

  const ColliderSettings& settings() const { return _settings; }
  bool isTrigger() const { return _settings.isTrigger; }
  void SetTrigger(bool trigger);
  void SetFriction(float friction);
  void SetBounciness(float bounciness);
  void SetDensity(float density);
  void SetOffset(Vector2 offset);

  /// The body this collider is a shape of; null for a fixed collider.
  RigidBody* attachedRigidBody() const { return _rigidBody; }
  /// World box around the shape; empty (min > max) while out of the world.
  struct Bounds {
    Vector2 min{1, 1}, max{0, 0};
  };
  Bounds bounds() const;
  bool inWorld() const { return !_fixtures.empty(); }
  /// Rebuilds the shape from the transforms now.
  void Refresh();

  Event<const Contact&> OnTriggerEnter, OnTriggerExit, OnCollisionEnter, OnCollisionExit;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// One convex piece of a shape, in the collider's object space.
  struct Piece {
    enum Kind { Circle, Polygon, Edge } kind = Polygon;
    std::vector<Vector2> points;  ///< circle: the centre; polygon: up to 8 convex points; edge: 2 points
    float radius = 0;
  };

  // Used by the physics layer.
  void Attach();
  void Detach();
  /// Moves a fixed collider's shape to where its transform now is.
  void FollowTransform();
  RigidBody* ownerBody() const;

 protected:
  /// The pieces of the shape, in the object's own space.
  virtual std::vector<Piece> Pieces() const = 0;
  /// For constructors of the shapes: takes the settings before the collider is live.
  void InitSettings(const ColliderSettings& settings) { _settings = settings; }
  /// Remakes the shape after a setting changed, if the collider is in the world.
  void Rebuild() {
    if (_live) Attach();
  }

 private:
  friend class PhysicsWorld;
  ListSlot _looseSlot, _movedSlot;
  struct Pose {
    Vector3 position, scale;
    float rotation = 0;
    bool operator==(const Pose&) const = default;
  };
  Pose WorldPose() const;
  void OnTransformChanged() override;
  void Build(b2Body* body, bool onOwnBody);

  ColliderSettings _settings;
  PhysicsWorld* _world = nullptr;
  RigidBody* _rigidBody = nullptr;
  b2Body* _ownBody = nullptr;  // a fixed collider's own static body
  std::vector<b2Fixture*> _fixtures;
  Pose _builtPose;
  bool _moveQueued = false;
  bool _live = false;
};

/// A rectangle of `size`, centred on the offset.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector2 size, const ColliderSettings& settings = {}) : _size(size) { InitSettings(settings); }
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);

 protected:
  std::vector<Piece> Pieces() const override;

 private:
  Vector2 _size{1, 1};
};

/// A disc of `radius` around the offset; a stretched object takes its larger scale.
class CircleCollider : public ComponentOf<CircleCollider, Collider> {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius, const ColliderSettings& settings = {}) : _radius(radius) {
    InitSettings(settings);
  }
  float radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  std::vector<Piece> Pieces() const override;

 private:
  float _radius = 0.5f;
};

/// A convex polygon of 3 to 8 points (Box2D's limit), in the object's own space around the offset.
class PolygonCollider : public ComponentOf<PolygonCollider, Collider> {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<Vector2> points, const ColliderSettings& settings = {})
      : _points(std::move(points)) {
    InitSettings(settings);
  }
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  std::vector<Piece> Pieces() const override;

 private:
  std::vector<Vector2> _points;
};

/// A line through two or more points, solid from both sides.
class EdgeCollider : public ComponentOf<EdgeCollider, Collider> {
 public:
  EdgeCollider() = default;
  explicit EdgeCollider(std::vector<Vector2> points, const ColliderSettings& settings = {})
      : _points(std::move(points)) {
    InitSettings(settings);
  }
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  std::vector<Piece> Pieces() const override;

 private:
  std::vector<Vector2> _points;
};

}  // namespace engine
