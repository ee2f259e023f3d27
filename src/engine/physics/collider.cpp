/*
 * Turns a collider's settings and its object's transform into Box2D fixtures and keeps the two in
 * line. Attach drops what was there, then puts the fixtures on the nearest RigidBody up the
 * hierarchy, or else on a static body of the collider's own. The shapes only describe themselves
 * through Pieces(), which Build converts. Setters that alter geometry go through Attach again,
 * while friction, bounciness, density and the trigger flag are written straight to the existing
 * fixtures.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Collider::~Collider() { Detach(); }

void Collider::OnEnable() {
  _live = true;
  _world = &scene().Service<PhysicsWorld>();
  Attach();
}

void Collider::OnDisable() {
  _live = false;
  Detach();
}

void Collider::OnDestroy() {
  _live = false;
  Detach();
}

// Walks from this object up through its parents and stops at the first RigidBody. If that one has
// no b2Body the answer is null, not a body further up, so Attach then makes a fixed shape.
RigidBody* Collider::ownerBody() const {
  if (!_live) return nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<RigidBody>()) return rb->body() ? rb : nullptr;
  return nullptr;
}

Collider::Pose Collider::WorldPose() const {
  return {transform().position(), transform().lossyScale(), transform().rotation()};
}

// Starts with Detach, so calling it again replaces the fixtures instead of doubling them. It
// creates and destroys bodies and fixtures, which Box2D forbids while its world is locked in a
// step.
void Collider::Attach() {
  Detach();
  if (!_live || !_world) return;
  if (RigidBody* rb = ownerBody()) {
    _rigidBody = rb;
    Build(rb->body(), false);
    rb->ApplyMass();
    return;
  }
  b2BodyDef def;
  Vector3 p = transform().position();
  // The body takes only the position and keeps angle 0. Rotation and scale go into the shape's
  // points, which is why FollowTransform can handle a plain move without a rebuild.
  def.position = {p.x, p.y};
  _ownBody = _world->b2().CreateBody(&def);
  Build(_ownBody, true);
  _world->Register(this);
  transform().Watch(this);
}

void Collider::Detach() {
  if (_ownBody) {
    transform().Unwatch(this);
    if (std::exchange(_moveQueued, false)) _world->Unqueue(this);
    _world->Unregister(this);
    _world->b2().DestroyBody(_ownBody);
    _ownBody = nullptr;
  } else if (_rigidBody && _rigidBody->body()) {
    for (b2Fixture* f : _fixtures) _rigidBody->body()->DestroyFixture(f);
    _rigidBody->ApplyMass();
  }
  // If the RigidBody's b2Body was already gone, Box2D freed the fixtures along with it, so the
  // pointers are dropped without a destroy call.
  _fixtures.clear();
  _rigidBody = nullptr;
}

void Collider::Build(b2Body* body, bool onOwnBody) {
  _builtPose = WorldPose();
  // Example for toBody: an unrotated fixed collider at (3, 2) with scale 2 sends local (1, 0) to
  // world (5, 2), then to (2, 0) on its body.
  const Transform& t = transform();
  // Shape points go through the object's whole transform (mirroring included) into the body's frame.
  auto toBody = [&](Vector2 local) { return b2MulT(body->GetTransform(), ToB2(t.TransformPoint(local))); };
  Vector3 scale = _builtPose.scale;
  // A circle cannot become an ellipse, so the larger scale counts, without its sign: scale (-3, 2)
  // turns a radius of 0.5 into 1.5.
  float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));

  b2FixtureDef def;
  def.friction = _settings.friction;
  def.restitution = _settings.bounciness;
  def.density = _settings.density;
  def.isSensor = _settings.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (const Piece& piece : Pieces()) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    if (piece.kind == Piece::Circle && !piece.points.empty()) {
      circle.m_p = toBody(piece.points[0]);
      circle.m_radius = piece.radius * radiusScale;
      if (circle.m_radius <= 0) continue;
      def.shape = &circle;
    } else if (piece.kind == Piece::Polygon) {
      if (piece.points.size() < 3 || piece.points.size() > b2_maxPolygonVertices) {
        // Only this piece is left out. If it was the only one, the collider stays attached but has
        // no fixtures, so inWorld() is false.
        Log::Error(name() + ": a polygon collider needs 3 to 8 points");
        continue;
      }
      std::vector<b2Vec2> points;
      for (Vector2 p : piece.points) points.push_back(toBody(p));
      // Twice the signed area; a flat polygon would make Box2D give up.
      float area = 0;
      // A unit square sums to 2, or to -2 when its points run clockwise, hence the fabs below.
      for (std::size_t i = 0; i < points.size(); ++i) area += b2Cross(points[i], points[(i + 1) % points.size()]);
      if (std::fabs(area) < 1e-6f) continue;
      // Set() sorts the points into a hull, so a mirrored shape keeps Box2D's winding.
      polygon.Set(points.data(), static_cast<int32>(points.size()));
      def.shape = &polygon;
    } else if (piece.kind == Piece::Edge && piece.points.size() == 2) {
      b2Vec2 a = toBody(piece.points[0]), b = toBody(piece.points[1]);
      if (b2DistanceSquared(a, b) < 1e-10f) continue;
      edge.SetTwoSided(a, b);
      def.shape = &edge;
    } else {
      continue;
    }
    _fixtures.push_back(body->CreateFixture(&def));
  }
  (void)onOwnBody;
}

// Only notes the move; the world calls FollowTransform before its next step. The pose is read at
// that point, so of several moves in between just the last one counts.
void Collider::OnTransformChanged() {
  if (_ownBody && !_moveQueued) {
    _moveQueued = true;
    _world->Queue(this);
  }
}

void Collider::FollowTransform() {
  _moveQueued = false;
  if (!_ownBody) return;
  Pose now = WorldPose();
  if (now == _builtPose) return;
  if (now.scale == _builtPose.scale && now.rotation == _builtPose.rotation) {
    // Only moved: the shape keeps its place on its body.
    _ownBody->SetTransform({now.position.x, now.position.y}, 0);
    _builtPose = now;
  } else {
    Attach();
  }
}

void Collider::Refresh() {
  if (_ownBody)
    FollowTransform();
  else
    Attach();
}

Collider::Bounds Collider::bounds() const {
  Bounds out;
  bool first = true;
  for (const b2Fixture* f : _fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      // Fixture boxes are fattened for the broad phase; compute a tight one.
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
      // Polygons carry a thin skin; the box of the drawn shape leaves it out.
      if (f->GetType() == b2Shape::e_polygon) {
        b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
        box.lowerBound += skin;
        box.upperBound -= skin;
      }
      // The default box is inverted, (1, 1) to (0, 0), and must be replaced, not merged: a shape
      // from (5, 5) to (6, 6) would otherwise start at (1, 1).
      if (first) out = {FromB2(box.lowerBound), FromB2(box.upperBound)};
      out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
      out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
      first = false;
    }
  return out;
}

void Collider::SetTrigger(bool trigger) {
  if (_settings.isTrigger == trigger) return;
  _settings.isTrigger = trigger;
  for (b2Fixture* f : _fixtures) f->SetSensor(trigger);
}
void Collider::SetFriction(float friction) {
  _settings.friction = friction;
  for (b2Fixture* f : _fixtures) f->SetFriction(friction);
}
void Collider::SetBounciness(float bounciness) {
  _settings.bounciness = bounciness;
  for (b2Fixture* f : _fixtures) f->SetRestitution(bounciness);
}
void Collider::SetDensity(float density) {
  _settings.density = density;
  for (b2Fixture* f : _fixtures) f->SetDensity(density);
  // Box2D leaves a body's mass as it was when a fixture's density changes, so ApplyMass has to
  // follow.
  if (_rigidBody) _rigidBody->ApplyMass();
}
void Collider::SetOffset(Vector2 offset) {
  _settings.offset = offset;
  Rebuild();
}

void BoxCollider::SetSize(Vector2 size) {
  _size = size;
  Rebuild();
}
std::vector<Collider::Piece> BoxCollider::Pieces() const {
  Vector2 h = _size * 0.5f, o = settings().offset;
  return {{Piece::Polygon, {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + h, o + Vector2{-h.x, h.y}}, 0}};
}

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}
std::vector<Collider::Piece> CircleCollider::Pieces() const { return {{Piece::Circle, {settings().offset}, _radius}}; }

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Rebuild();
}
std::vector<Collider::Piece> PolygonCollider::Pieces() const {
  Piece piece{Piece::Polygon, {}, 0};
  for (Vector2 p : _points) piece.points.push_back(p + settings().offset);
  return {piece};
}

void EdgeCollider::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Rebuild();
}
std::vector<Collider::Piece> EdgeCollider::Pieces() const {
  // One two-sided segment per pair: Box2D's chains collide from one side only.
  std::vector<Piece> pieces;
  // Four points give three segments. The test is i + 1 < size() because size() - 1 would wrap
  // around for an empty list.
  for (std::size_t i = 0; i + 1 < _points.size(); ++i)
    pieces.push_back({Piece::Edge, {_points[i] + settings().offset, _points[i + 1] + settings().offset}, 0});
  return pieces;
}

}  // namespace engine
