#pragma once
#include "engine/core/list_slot.h"
#include "engine/core/math.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// Holds its object's RigidBody at `distance` from a point on the connected body (or, with no
/// connected body, from a fixed world point), like a rod; with maxDistanceOnly, like a rope.
/// Enabled and disabled through the component's enabled flag. Its distance is never worked out by
/// itself: set it. The joint is made in the world at the next step.
class DistanceJoint : public ComponentOf<DistanceJoint> {
 public:
  DistanceJoint() = default;
  DistanceJoint(const DistanceJoint& other);
  ~DistanceJoint() override;

  RigidBody* connectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(RigidBody* body);
  /// Anchor in the own object's space (default: its origin).
  Vector2 anchor() const { return _anchor; }
  void SetAnchor(Vector2 local);
  /// Anchor in the connected object's space, or a world point without a connected body.
  Vector2 connectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector2 point);
  float distance() const { return _distance; }
  void SetDistance(float distance);
  bool maxDistanceOnly() const { return _maxDistanceOnly; }
  void SetMaxDistanceOnly(bool value);
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

  // Used by the physics layer.
  void BeforeStep();
  void Forget() { _joint = nullptr; }

 private:
  friend class PhysicsWorld;
  ListSlot _worldSlot;
  void Destroy();
  void Rebuild();

  Ref<RigidBody> _connectedBody;
  Ref<RigidBody> _own;
  Vector2 _anchor, _connectedAnchor;
  float _distance = 1;
  bool _maxDistanceOnly = false;
  PhysicsWorld* _world = nullptr;
  b2Joint* _joint = nullptr;
  // What the joint was made between, to remake it when a body left and came back.
  const void* _builtBodyA = nullptr;
  const void* _builtBodyB = nullptr;
  bool _dirty = true;
};

}  // namespace engine
