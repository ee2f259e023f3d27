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

  RigidBody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(RigidBody* body);
  /// Anchor in the own object's space (default: its origin).
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 local);
  /// Anchor in the connected object's space, or a world point without a connected body.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 point);
  float distance() const { return distance_; }
  void SetDistance(float distance);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool value);
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

  // Used by the physics layer.
  void BeforeStep();
  void Forget() { joint_ = nullptr; }

 private:
  friend class PhysicsWorld;
  ListSlot worldSlot_;
  void Destroy();
  void Rebuild();

  Ref<RigidBody> connectedBody_;
  Ref<RigidBody> own_;
  Vector2 anchor_, connectedAnchor_;
  float distance_ = 1;
  bool maxDistanceOnly_ = false;
  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  // What the joint was made between, to remake it when a body left and came back.
  const void* builtBodyA_ = nullptr;
  const void* builtBodyB_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine
