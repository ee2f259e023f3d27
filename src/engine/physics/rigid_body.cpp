#include "engine/physics/rigid_body.h"

#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
b2BodyType BodyTypeToB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The colliders that are this body's shapes (live, and with no nearer body above them).
std::vector<Collider*> ShapesOf(RigidBody& body) {
  std::vector<Collider*> out;
  for (auto* c : body.gameObject().GetComponentsInChildren<Collider>())
    if (c->ownerBody() == &body) out.push_back(c);
  return out;
}
}  // namespace

RigidBody::~RigidBody() { DestroyBody(); }

void RigidBody::OnEnable() {
  world_ = &scene().Service<PhysicsWorld>();
  CreateBody();
  world_->Register(this);
  for (auto* c : ShapesOf(*this)) c->Attach();
}

void RigidBody::OnDisable() {
  if (body_) velocity_ = velocity();
  DestroyBody();
}

void RigidBody::OnDestroy() { DestroyBody(); }

void RigidBody::CreateBody() {
  if (body_) return;
  b2BodyDef def;
  def.type = BodyTypeToB2(settings_.type);
  Vector3 p = transform().position();
  def.position = {p.x, p.y};
  def.angle = transform().rotation() * kDegToRad;
  def.gravityScale = settings_.gravityScale;
  def.linearDamping = settings_.linearDamping;
  def.angularDamping = settings_.angularDamping;
  def.fixedRotation = settings_.fixedRotation;
  def.allowSleep = !settings_.neverSleep;
  def.bullet = settings_.bullet;
  if (settings_.type != BodyType::Static) def.linearVelocity = engine::ToB2(velocity_);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->b2().CreateBody(&def);
  previous_ = current_ = {p.x, p.y};
  writtenPosition_ = p;
  writtenRotation_ = transform().rotation();
}

void RigidBody::DestroyBody() {
  if (!body_) return;
  std::vector<Collider*> shapes;
  for (auto* c : gameObject().GetComponentsInChildren<Collider>(true))
    if (c->attachedRigidBody() == this) shapes.push_back(c);
  for (auto* c : shapes) c->Detach();
  world_->Unregister(this);
  world_->b2().DestroyBody(body_);
  body_ = nullptr;
  // Shapes still switched on become fixed colliders (or join a body above).
  for (auto* c : shapes) c->Attach();
}

void RigidBody::ApplyMass() {
  if (!body_ || settings_.type != BodyType::Dynamic) return;
  body_->ResetMassData();
  if (settings_.mass <= 0) return;
  b2MassData md;
  body_->GetMassData(&md);
  float scale = md.mass > 0 ? settings_.mass / md.mass : 1;
  // The rotational inertia scales with the mass; the centre stays.
  md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * scale + settings_.mass * b2Dot(md.center, md.center);
  md.mass = settings_.mass;
  body_->SetMassData(&md);
}

void RigidBody::SetType(BodyType type) {
  settings_.type = type;
  if (body_) {
    body_->SetType(BodyTypeToB2(type));
    ApplyMass();
  }
}
void RigidBody::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}
void RigidBody::SetNeverSleep(bool neverSleep) {
  settings_.neverSleep = neverSleep;
  if (body_) body_->SetSleepingAllowed(!neverSleep);
}
void RigidBody::SetFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (body_) body_->SetFixedRotation(fixed);
}
void RigidBody::SetLinearDamping(float damping) {
  settings_.linearDamping = damping;
  if (body_) body_->SetLinearDamping(damping);
}
void RigidBody::SetMass(float mass) {
  settings_.mass = mass;
  ApplyMass();
}
float RigidBody::mass() const { return body_ ? body_->GetMass() : settings_.mass; }

Vector2 RigidBody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }
void RigidBody::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(engine::ToB2(v));
}
float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }
void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}
void RigidBody::AddImpulse(Vector2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
}
void RigidBody::AddForce(Vector2 force) {
  if (body_) body_->ApplyForceToCenter(engine::ToB2(force), true);
}

Vector2 RigidBody::position() const {
  if (!body_) return transform().position();
  return FromB2(body_->GetPosition());
}
float RigidBody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void RigidBody::Teleport(Vector2 p) { Teleport(p, rotation()); }

void RigidBody::Teleport(Vector2 p, float degrees) {
  Vector3 world = transform().position();
  transform().SetPosition({p.x, p.y, world.z});
  transform().SetRotation(degrees);
  SyncFromTransform();
}

void RigidBody::SyncFromTransform() {
  Vector3 p = transform().position();
  writtenPosition_ = p;
  writtenRotation_ = transform().rotation();
  previous_ = current_ = {p.x, p.y};
  if (!body_) return;
  b2Vec2 target{p.x, p.y};
  float angle = writtenRotation_ * kDegToRad;
  // Placing a body where it already is still moves its broad-phase proxy, which the next step pays for.
  if (!(body_->GetPosition() == target) || body_->GetAngle() != angle) body_->SetTransform(target, angle);
  body_->SetAwake(true);
}

Vector2 RigidBody::InterpolatedPosition() const {
  if (!body_ || !settings_.interpolate) return transform().position();
  return previous_ + (current_ - previous_) * scene().time.fixedStepFraction;
}

bool RigidBody::IsTouchingLayers(unsigned layerMask, bool triggers) const {
  if (!body_) return false;
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (!contact->IsEnabled()) continue;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if ((a->IsSensor() || b->IsSensor()) != triggers) continue;
    b2Fixture* other = a->GetBody() == body_ ? b : a;
    const auto* collider = reinterpret_cast<const Collider*>(other->GetUserData().pointer);
    if (!collider) continue;
    int layer = collider->gameObject().layer;
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
    // The step's own touching flag was worked out before it moved the bodies, and a teleport since
    // is not in it: test the shapes where they stand now.
    if (b2TestOverlap(a->GetShape(), contact->GetChildIndexA(), b->GetShape(), contact->GetChildIndexB(),
                      a->GetBody()->GetTransform(), b->GetBody()->GetTransform()))
      return true;
  }
  return false;
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }
void RigidBody::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void RigidBody::Sleep() {
  if (body_) body_->SetAwake(false);
}

void RigidBody::BeforeStep() {
  if (!body_) return;
  // A transform moved by hand since the last step teleports the body.
  if (transform().position() != writtenPosition_ || transform().rotation() != writtenRotation_) SyncFromTransform();
}

void RigidBody::AfterStep() {
  if (!body_ || settings_.type == BodyType::Static) return;
  previous_ = current_;
  current_ = FromB2(body_->GetPosition());
  float degrees = body_->GetAngle() * kRadToDeg;
  // A body at rest where it was written last (a hook between throws) leaves its transform alone.
  if (current_ == Vector2{writtenPosition_.x, writtenPosition_.y} && degrees == writtenRotation_) return;
  Vector3 world = transform().position();
  transform().SetPosition({current_.x, current_.y, world.z});
  transform().SetRotation(degrees);
  writtenPosition_ = transform().position();
  writtenRotation_ = transform().rotation();
}

}  // namespace engine
