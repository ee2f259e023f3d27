/*
 * Runs the Box2D world of one scene and stands between it and the components. A step copies moved
 * transforms in, lets Box2D simulate, writes the results back and only then raises contact events.
 * Box2D calls the listener while its world is locked, so touches are queued as PendingContact and
 * delivered once handlers may change the world again. Circle casts query the same world directly,
 * and the last one is recorded for the physics view.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
}  // namespace

// Box2D calls these inside Step with the world locked: only record, never change the world.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld& world) : _world(world) {}

  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

  // Takes the place of Box2D's own category and mask filter. Box2D asks when the boxes of two
  // fixtures first meet, so a later SetLayerCollision does not by itself end a contact that
  // already exists.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return _world.LayersCollide(ca->gameObject().layer, cb->gameObject().layer);
  }

  // Called for joints that go because one of their bodies is destroyed, not for DestroyJoint. The
  // user data is read as a DistanceJoint, so a joint made in this world must store one there, or
  // nothing.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* owner = reinterpret_cast<DistanceJoint*>(joint->GetUserData().pointer)) owner->Forget();
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  void Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    PendingContact p;
    p.a = a;
    p.b = b;
    // The layers are noted now because handlers run after the step, when the object may have
    // changed layer.
    p.layerA = a->gameObject().layer;
    p.layerB = b->gameObject().layer;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    p.begin = begin;
    // Shapes that have moved apart have no manifold points left, so such an end carries a zero
    // normal, like a trigger.
    if (!p.trigger && contact->GetManifold()->pointCount > 0) {
      b2WorldManifold m;
      contact->GetWorldManifold(&m);
      p.point = FromB2(m.points[0]);
      p.normal = FromB2(m.normal);
    } else {
      p.point = FromB2(fb->GetAABB(0).GetCenter());
      p.normal = {};
    }
    _world.Queue(p);
  }
  PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      _listener(std::make_unique<Listener>(*this)) {
  _layerMasks.fill(~0u);
  _world->SetContactListener(_listener.get());
  _world->SetContactFilter(_listener.get());
  _world->SetDestructionListener(_listener.get());
  scene.physicsStep = [this](float dt) { Step(dt); };
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not reach into it.
  for (auto* b : std::vector(_bodies.items())) b->OnDestroy();
  // OnDestroy unregisters from the very list being walked, so each loop runs over a copy.
  for (auto* c : std::vector(_looseColliders.items())) c->OnDestroy();
  for (auto* j : std::vector(_joints.items())) j->OnDestroy();
  // The step function holds a pointer to this world and must not be called once it is gone.
  _scene.physicsStep = nullptr;
}

Vector2 PhysicsWorld::gravity() const { return FromB2(_world->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 g) { _world->SetGravity(ToB2(g)); }

// Both masks change together, so LayersCollide gives the same answer in either order: parting 2
// and 5 clears bit 5 of mask 2 and bit 2 of mask 5. Layers outside 0 to 31 are ignored here, and
// LayersCollide lets them meet everything.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (collide) {
    _layerMasks[a] |= 1u << b;
    _layerMasks[b] |= 1u << a;
  } else {
    _layerMasks[a] &= ~(1u << b);
    _layerMasks[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (_layerMasks[a] >> b) & 1u;
}

// A static body at the origin without rotation, made on first use. An anchor local to it is
// therefore also a world point, which DistanceJoint relies on when it has no connected body.
b2Body* PhysicsWorld::groundBody() {
  if (!_ground) {
    b2BodyDef def;
    _ground = _world->CreateBody(&def);
  }
  return _ground;
}

int PhysicsWorld::bodyCount() const { return _world->GetBodyCount(); }
bool PhysicsWorld::locked() const { return _world->IsLocked(); }
int PhysicsWorld::contactCount() const { return _world->GetContactCount(); }

void PhysicsWorld::Register(RigidBody* b) { _bodies.Add(b, b->_worldSlot); }
void PhysicsWorld::Unregister(RigidBody* b) { _bodies.Remove(b->_worldSlot); }
void PhysicsWorld::Register(Collider* c) { _looseColliders.Add(c, c->_looseSlot); }
void PhysicsWorld::Unregister(Collider* c) { _looseColliders.Remove(c->_looseSlot); }
void PhysicsWorld::Queue(Collider* c) { _moved.Add(c, c->_movedSlot); }
void PhysicsWorld::Unqueue(Collider* c) { _moved.Remove(c->_movedSlot); }
void PhysicsWorld::Register(DistanceJoint* j) { _joints.Add(j, j->_worldSlot); }
void PhysicsWorld::Unregister(DistanceJoint* j) { _joints.Remove(j->_worldSlot); }

void PhysicsWorld::SyncFromTransforms() {
  for (auto* b : _bodies) b->BeforeStep();
  // Following may rebuild a collider, which queues and unqueues: work from a list of our own.
  _following = _moved.TakeAll();
  for (auto* c : _following) c->FollowTransform();
  _following.clear();
  // Joints come last because they compare and connect b2Body pointers, so the bodies must be ready
  // first.
  for (auto* j : _joints) j->BeforeStep();
}

void PhysicsWorld::WriteTransforms() {
  for (auto* b : _bodies) b->AfterStep();
}

void PhysicsWorld::Step(float dt) {
  SyncFromTransforms();
  _world->Step(dt, 8, 3);
  WriteTransforms();
  DeliverContacts();
}

void PhysicsWorld::DeliverContacts() {
  // Handlers may switch objects off, which ends contacts and queues more: those go out next step.
  std::vector<PendingContact> batch;
  batch.swap(_pending);
  auto raise = [](Collider* self, Collider* other, int otherLayer, const PendingContact& p, Vector2 normal) {
    Contact c{other, otherLayer, p.point, normal};
    auto pick = [&](auto& owner) -> auto& {
      if (p.trigger) return p.begin ? owner.OnTriggerEnter : owner.OnTriggerExit;
      return p.begin ? owner.OnCollisionEnter : owner.OnCollisionExit;
    };
    // Taken before the collider's handlers run, as they may detach the collider or destroy the
    // body; Get() then tells whether the body can still be notified.
    Ref<RigidBody> body = self->attachedRigidBody();
    pick(*self).Invoke(c);
    if (auto* rb = body.Get()) pick(*rb).Invoke(c);
  };
  for (const auto& p : batch) {
    if (!p.a || !p.b) continue;
    raise(p.a.Get(), p.b.Get(), p.layerB, p, p.normal);
    if (!p.a || !p.b) continue;
    // Box2D's normal runs from A to B and each receiver wants it towards the other: with A lying
    // under B, A gets (0, 1) and B gets (0, -1).
    raise(p.b.Get(), p.a.Get(), p.layerA, p, -p.normal);
  }
}

std::vector<CastHit> PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                 unsigned layerMask) {
  std::vector<CastHit> hits;
  Vector2 dir = direction.Normalized();
  distance = std::max(distance, 0.0f);
  radius = std::max(radius, 0.0f);
  Vector2 end = origin + dir * distance;

  struct Query : b2QueryCallback {
    unsigned mask;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = ColliderOf(f);
      // The & 31 keeps the shift within the mask's 32 bits, so layer 33 is tested as layer 1.
      if (!f->IsSensor() && c && ((mask >> (c->gameObject().layer & 31)) & 1u)) found.push_back(f);
      return true;
    }
  } query;
  query.mask = layerMask;
  b2AABB box;
  // A box around the whole sweep: origin (0, 0), direction (1, 0), radius 0.5 and distance 4 give
  // (-0.5, -0.5) to (4.5, 0.5). It only narrows the search; the exact tests follow for each
  // fixture.
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  _world->QueryAABB(&query, box);

  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform start;
  start.Set(ToB2(origin), 0);

  for (b2Fixture* f : query.found) {
    Collider* collider = ColliderOf(f);
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    bool found = false;
    CastHit best;
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      CastHit hit;
      hit.collider = collider;
      b2DistanceInput din;
      din.proxyA.Set(shape, child);
      din.proxyB.Set(&circle, 0);
      din.transformA = xf;
      din.useRadii = false;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput dout;
      // b2ShapeCast answers false for shapes already touching, so look at the start first.
      if (b2TestOverlap(shape, child, &circle, 0, xf, start)) {
        din.transformB = start;
        b2Distance(&dout, &cache, &din);
        hit.point = dout.distance > 0 ? FromB2(dout.pointA) : origin;
        // With no gap between the circle's centre and the shape there is no direction to take a
        // normal from, so it points straight back along the cast.
        hit.normal = dout.distance > 0 ? FromB2(dout.pointB - dout.pointA).Normalized() : -dir;
        hit.distance = hit.fraction = 0;
      } else {
        b2ShapeCastInput in;
        in.proxyA.Set(shape, child);
        in.proxyB.Set(&circle, 0);
        in.transformA = xf;
        in.transformB = start;
        in.translationB = ToB2(dir * distance);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
        hit.fraction = out.lambda;
        // lambda is the share of the path covered before the touch: 0.25 of a distance of 10 gives
        // 2.5.
        hit.distance = out.lambda * distance;
        // The touch point is the point of the shape nearest to the circle's centre at impact.
        din.transformB.Set(ToB2(origin + dir * hit.distance), 0);
        b2Distance(&dout, &cache, &din);
        hit.point = FromB2(dout.pointA);
        hit.normal = FromB2(out.normal);
        if (Vector2::Dot(hit.normal, dir) > 0) hit.normal = -hit.normal;
      }
      if (!found || hit.distance < best.distance) best = hit;
      found = true;
    }
    if (!found) continue;
    // One hit per collider: an edge collider is several fixtures.
    auto same = std::find_if(hits.begin(), hits.end(), [&](const CastHit& h) { return h.collider == collider; });
    // A line hit at 5 on one segment and at 3 on another is reported once, at 3.
    if (same == hits.end())
      hits.push_back(best);
    else if (best.distance < same->distance)
      *same = best;
  }
  // Nearest first; hits at equal distances keep the order in which they were found.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
  _lastCast.made = true;
  _lastCast.origin = origin;
  _lastCast.direction = dir;
  _lastCast.radius = radius;
  _lastCast.distance = distance;
  _lastCast.hits.clear();
  // Keeps points only, not collider pointers, so the record may outlive the objects that were hit.
  for (const auto& hit : hits) _lastCast.hits.push_back(hit.point);
  return hits;
}

PhysicsWorld& Physics::World() { return Scene::Current()->Service<PhysicsWorld>(); }

}  // namespace engine
