#include "engine/physics/distance_joint.h"

#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

DistanceJoint::DistanceJoint(const DistanceJoint& other)
    : ComponentOf(other),
      enableCollision(other.enableCollision),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      distance_(other.distance_),
      maxDistanceOnly_(other.maxDistanceOnly_) {}

DistanceJoint::~DistanceJoint() { Destroy(); }

void DistanceJoint::RemapReferences(const CloneMap& map) { map.Remap(connectedBody_); }

void DistanceJoint::SetConnectedBody(RigidBody* body) {
  connectedBody_ = body;
  dirty_ = true;
}
void DistanceJoint::SetAnchor(Vector2 local) {
  anchor_ = local;
  dirty_ = true;
}
void DistanceJoint::SetConnectedAnchor(Vector2 point) {
  connectedAnchor_ = point;
  dirty_ = true;
}
void DistanceJoint::SetDistance(float distance) {
  distance_ = distance;
  dirty_ = true;
}
void DistanceJoint::SetMaxDistanceOnly(bool value) {
  maxDistanceOnly_ = value;
  dirty_ = true;
}

void DistanceJoint::OnEnable() {
  world_ = &scene().Service<PhysicsWorld>();
  world_->Register(this);
  dirty_ = true;
}

void DistanceJoint::OnDisable() {
  Destroy();
  if (world_) world_->Unregister(this);
}

void DistanceJoint::OnDestroy() { OnDisable(); }

void DistanceJoint::Destroy() {
  if (joint_ && world_) world_->b2().DestroyJoint(joint_);
  joint_ = nullptr;
}

void DistanceJoint::BeforeStep() {
  RigidBody* own = gameObject().GetComponent(own_);
  b2Body* a = own ? own->body() : nullptr;
  b2Body* b = nullptr;
  if (connectedBody_.Raw()) b = connectedBody_ ? connectedBody_->body() : nullptr;
  else b = world_->groundBody();
  // A body that left the world took the joint with it (Forget); one that came back is new.
  if (joint_ && (dirty_ || a != builtBodyA_ || b != builtBodyB_)) Destroy();
  if (!joint_ && a && b && a != b) Rebuild();
}

void DistanceJoint::Rebuild() {
  RigidBody* own = gameObject().GetComponent(own_);
  b2Body* b = connectedBody_.Raw() ? connectedBody_->body() : world_->groundBody();
  b2DistanceJointDef def;
  def.bodyA = own->body();
  def.bodyB = b;
  def.localAnchorA = ToB2(anchor_);
  def.localAnchorB = ToB2(connectedAnchor_);
  def.length = distance_;
  def.minLength = maxDistanceOnly_ ? 0 : distance_;
  def.maxLength = distance_;
  // No spring: a rod between the limits (a rope when only the longest distance holds).
  def.stiffness = 0;
  def.damping = 0;
  def.collideConnected = enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = world_->b2().CreateJoint(&def);
  builtBodyA_ = def.bodyA;
  builtBodyB_ = def.bodyB;
  dirty_ = false;
  def.bodyA->SetAwake(true);
  def.bodyB->SetAwake(true);
}

}  // namespace engine
