/*
 * Ties a component to a Box2D body that exists only while the component is enabled. Settings live
 * in _settings and are pushed to the body when there is one, so they can be changed at any time
 * and are used when the body is next created. BeforeStep carries hand-made transform changes into
 * Box2D, and AfterStep writes the simulated pose back; _writtenPosition and _writtenRotation tell
 * the two apart. _previous and _current hold the last two poses for interpolation.
 */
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
  _world = &scene().Service<PhysicsWorld>();
  // The body must exist before the shapes are attached, since they become part of it.
  CreateBody();
  _world->Register(this);
  for (auto* c : ShapesOf(*this)) c->Attach();
}

void RigidBody::OnDisable() {
  // Read before the body goes, so that CreateBody can restore it when the component is enabled
  // again. Angular velocity is not kept.
  if (_body) _velocity = velocity();
  DestroyBody();
}

void RigidBody::OnDestroy() { DestroyBody(); }

void RigidBody::CreateBody() {
  if (_body) return;
  b2BodyDef def;
  def.type = BodyTypeToB2(_settings.type);
  Vector3 p = transform().position();
  def.position = {p.x, p.y};
  def.angle = transform().rotation() * DEG_TO_RAD;
  def.gravityScale = _settings.gravityScale;
  def.linearDamping = _settings.linearDamping;
  def.angularDamping = _settings.angularDamping;
  def.fixedRotation = _settings.fixedRotation;
  def.allowSleep = !_settings.neverSleep;
  def.bullet = _settings.bullet;
  // Restores the velocity saved by OnDisable or set while there was no body.
  if (_settings.type != BodyType::Static) def.linearVelocity = engine::ToB2(_velocity);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = _world->b2().CreateBody(&def);
  // Equal poses make interpolation start at rest here instead of sliding in from an old place.
  _previous = _current = {p.x, p.y};
  _writtenPosition = p;
  _writtenRotation = transform().rotation();
}

void RigidBody::DestroyBody() {
  // Makes repeated calls harmless: OnDisable, OnDestroy and the destructor may all come here.
  if (!_body) return;
  // The shapes are listed first, because Detach may change what the search would find. They must
  // be detached before DestroyBody, which frees every fixture still on the body.
  std::vector<Collider*> shapes;
  for (auto* c : gameObject().GetComponentsInChildren<Collider>(true))
    if (c->attachedRigidBody() == this) shapes.push_back(c);
  for (auto* c : shapes) c->Detach();
  _world->Unregister(this);
  _world->b2().DestroyBody(_body);
  // Cleared before the shapes attach again, so nothing they call can reach the freed body through
  // this component.
  _body = nullptr;
  // Shapes still switched on become fixed colliders (or join a body above).
  for (auto* c : shapes) c->Attach();
}

void RigidBody::ApplyMass() {
  if (!_body || _settings.type != BodyType::Dynamic) return;
  // Starts from the mass Box2D works out from the shapes' densities, so repeated calls do not
  // scale an already scaled value. A set mass of zero or less keeps that result.
  _body->ResetMassData();
  if (_settings.mass <= 0) return;
  b2MassData md;
  _body->GetMassData(&md);
  // Box2D gives the inertia about the body's origin, so the part due to the centre's offset is
  // taken off before scaling and added back with the new mass. With mass 2, inertia 5 and a centre
  // 1 away, a set mass of 6 gives scale 3 and inertia (5 - 2) * 3 + 6 = 15.
  float scale = md.mass > 0 ? _settings.mass / md.mass : 1;
  // The rotational inertia scales with the mass; the centre stays.
  md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * scale + _settings.mass * b2Dot(md.center, md.center);
  md.mass = _settings.mass;
  _body->SetMassData(&md);
}

void RigidBody::SetType(BodyType type) {
  _settings.type = type;
  if (_body) {
    _body->SetType(BodyTypeToB2(type));
    // Box2D recomputes the mass from the shapes when the type changes, so the set mass must be
    // applied again.
    ApplyMass();
  }
}
void RigidBody::SetGravityScale(float scale) {
  _settings.gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}
void RigidBody::SetNeverSleep(bool neverSleep) {
  _settings.neverSleep = neverSleep;
  if (_body) _body->SetSleepingAllowed(!neverSleep);
}
void RigidBody::SetFixedRotation(bool fixed) {
  _settings.fixedRotation = fixed;
  if (_body) _body->SetFixedRotation(fixed);
}
void RigidBody::SetLinearDamping(float damping) {
  _settings.linearDamping = damping;
  if (_body) _body->SetLinearDamping(damping);
}
void RigidBody::SetMass(float mass) {
  _settings.mass = mass;
  ApplyMass();
}
float RigidBody::mass() const { return _body ? _body->GetMass() : _settings.mass; }

Vector2 RigidBody::velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }
void RigidBody::SetVelocity(Vector2 v) {
  // Stored even without a body, so a velocity set while disabled takes effect on enabling.
  _velocity = v;
  if (_body) _body->SetLinearVelocity(engine::ToB2(v));
}
float RigidBody::angularVelocity() const { return _body ? _body->GetAngularVelocity() * RAD_TO_DEG : 0; }
void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  // Box2D works in radians, this class in degrees. Without a body the value is dropped, as are
  // impulses and forces.
  if (_body) _body->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
}
void RigidBody::AddImpulse(Vector2 impulse) {
  // The last argument wakes a sleeping body, which would otherwise ignore the impulse.
  if (_body) _body->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
}
void RigidBody::AddForce(Vector2 force) {
  if (_body) _body->ApplyForceToCenter(engine::ToB2(force), true);
}

Vector2 RigidBody::position() const {
  if (!_body) return transform().position();
  return FromB2(_body->GetPosition());
}
float RigidBody::rotation() const { return _body ? _body->GetAngle() * RAD_TO_DEG : transform().rotation(); }

void RigidBody::Teleport(Vector2 p) { Teleport(p, rotation()); }

void RigidBody::Teleport(Vector2 p, float degrees) {
  Vector3 world = transform().position();
  // The transform is written first because SyncFromTransform reads the new pose from it; z is
  // kept, as physics only knows x and y.
  transform().SetPosition({p.x, p.y, world.z});
  transform().SetRotation(degrees);
  SyncFromTransform();
}

void RigidBody::SyncFromTransform() {
  Vector3 p = transform().position();
  _writtenPosition = p;
  _writtenRotation = transform().rotation();
  // Setting both poses stops interpolation from sweeping the object across the jump.
  _previous = _current = {p.x, p.y};
  if (!_body) return;
  b2Vec2 target{p.x, p.y};
  float angle = _writtenRotation * DEG_TO_RAD;
  // Placing a body where it already is still moves its broad-phase proxy, which the next step pays for.
  if (!(_body->GetPosition() == target) || _body->GetAngle() != angle) _body->SetTransform(target, angle);
  _body->SetAwake(true);
}

Vector2 RigidBody::InterpolatedPosition() const {
  if (!_body || !_settings.interpolate) return transform().position();
  // With x going from 2 to 3 and a step fraction of 0.25, the result is 2.25, so the drawn
  // position trails the simulated one by up to a step.
  return _previous + (_current - _previous) * scene().time.fixedStepFraction;
}

// Walks the contacts Box2D already holds for this body, so it finds only pairs whose bounds met
// when contacts were last updated. With triggers true it looks only at contacts involving a
// sensor, otherwise only at solid ones.
bool RigidBody::IsTouchingLayers(unsigned layerMask, bool triggers) const {
  if (!_body) return false;
  for (b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (!contact->IsEnabled()) continue;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if ((a->IsSensor() || b->IsSensor()) != triggers) continue;
    // This body may be on either side of the contact, so the far fixture is picked by comparing
    // bodies.
    b2Fixture* other = a->GetBody() == _body ? b : a;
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

bool RigidBody::isAwake() const { return _body && _body->IsAwake(); }
void RigidBody::WakeUp() {
  if (_body) _body->SetAwake(true);
}
void RigidBody::Sleep() {
  if (_body) _body->SetAwake(false);
}

void RigidBody::BeforeStep() {
  if (!_body) return;
  // A transform moved by hand since the last step teleports the body.
  if (transform().position() != _writtenPosition || transform().rotation() != _writtenRotation) SyncFromTransform();
}

void RigidBody::AfterStep() {
  if (!_body || _settings.type == BodyType::Static) return;
  // Done before the early return below, so that a body that has stopped also stops being
  // interpolated.
  _previous = _current;
  _current = FromB2(_body->GetPosition());
  float degrees = _body->GetAngle() * RAD_TO_DEG;
  // A body at rest where it was written last (a hook between throws) leaves its transform alone.
  if (_current == Vector2{_writtenPosition.x, _writtenPosition.y} && degrees == _writtenRotation) return;
  Vector3 world = transform().position();
  transform().SetPosition({_current.x, _current.y, world.z});
  transform().SetRotation(degrees);
  // Read back instead of reusing the values just set, because the transform may return slightly
  // different numbers. BeforeStep compares exactly and would take such a difference for a move by
  // hand.
  _writtenPosition = transform().position();
  _writtenRotation = transform().rotation();
}

}  // namespace engine
