/*
 * Keeps one Box2D distance joint in line with the component's settings. The setters only store a
 * value and mark the joint dirty; the world calls BeforeStep ahead of each step, which drops a
 * stale joint and makes a new one once both bodies exist. When a body is destroyed Box2D frees the
 * joint with it, and the world's listener calls Forget so that it is not destroyed a second time.
 */
#include "engine/physics/distance_joint.h"

#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// The joint, the world and the cached own body are not copied: the clone starts without them and
// makes its own joint once enabled.
DistanceJoint::DistanceJoint(const DistanceJoint& other)
    : ComponentOf(other),
      enableCollision(other.enableCollision),
      _connectedBody(other._connectedBody),
      _anchor(other._anchor),
      _connectedAnchor(other._connectedAnchor),
      _distance(other._distance),
      _maxDistanceOnly(other._maxDistanceOnly) {}

DistanceJoint::~DistanceJoint() { Destroy(); }

void DistanceJoint::RemapReferences(const CloneMap& map) { map.Remap(_connectedBody); }

void DistanceJoint::SetConnectedBody(RigidBody* body) {
  _connectedBody = body;
  _dirty = true;
}
void DistanceJoint::SetAnchor(Vector2 local) {
  _anchor = local;
  _dirty = true;
}
void DistanceJoint::SetConnectedAnchor(Vector2 point) {
  _connectedAnchor = point;
  _dirty = true;
}
void DistanceJoint::SetDistance(float distance) {
  _distance = distance;
  _dirty = true;
}
void DistanceJoint::SetMaxDistanceOnly(bool value) {
  _maxDistanceOnly = value;
  _dirty = true;
}

void DistanceJoint::OnEnable() {
  _world = &scene().Service<PhysicsWorld>();
  _world->Register(this);
  _dirty = true;
}

void DistanceJoint::OnDisable() {
  Destroy();
  if (_world) _world->Unregister(this);
}

void DistanceJoint::OnDestroy() { OnDisable(); }

void DistanceJoint::Destroy() {
  if (_joint && _world) _world->b2().DestroyJoint(_joint);
  _joint = nullptr;
}

void DistanceJoint::BeforeStep() {
  RigidBody* own = gameObject().GetComponent(_own);
  b2Body* a = own ? own->body() : nullptr;
  b2Body* b = nullptr;
  // Raw() tells a connected body that is gone from one never set: the first gives null and so no
  // joint, the second gives the ground.
  if (_connectedBody.Raw())
    b = _connectedBody ? _connectedBody->body() : nullptr;
  else
    b = _world->groundBody();
  // A body that left the world took the joint with it (Forget); one that came back is new.
  if (_joint && (_dirty || a != _builtBodyA || b != _builtBodyB)) Destroy();
  // Box2D cannot join a body to itself. While a body is missing, this is tried again at each step.
  if (!_joint && a && b && a != b) Rebuild();
}

void DistanceJoint::Rebuild() {
  RigidBody* own = gameObject().GetComponent(_own);
  b2Body* b = _connectedBody.Raw() ? _connectedBody->body() : _world->groundBody();
  b2DistanceJointDef def;
  def.bodyA = own->body();
  def.bodyB = b;
  def.localAnchorA = ToB2(_anchor);
  def.localAnchorB = ToB2(_connectedAnchor);
  def.length = _distance;
  // With distance 3 a rope allows 0 to 3, a rod exactly 3.
  def.minLength = _maxDistanceOnly ? 0 : _distance;
  def.maxLength = _distance;
  // No spring: a rod between the limits (a rope when only the longest distance holds).
  def.stiffness = 0;
  def.damping = 0;
  def.collideConnected = enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _joint = _world->b2().CreateJoint(&def);
  _builtBodyA = def.bodyA;
  _builtBodyB = def.bodyB;
  _dirty = false;
  // Box2D does not wake bodies when a joint is made, so sleeping ones would not respond to it.
  def.bodyA->SetAwake(true);
  def.bodyB->SetAwake(true);
}

}  // namespace engine
