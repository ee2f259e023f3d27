/*
 * Draws the physics world as outlines through a PhysicsDrawer. DrawPhysicsWorld walks the enabled
 * bodies, sets a tint for each fixture and passes its shape, moved to world space, to the
 * Forwarder, which turns Box2D's drawing calls into the drawer's. Joints follow through Box2D's
 * own Draw, and the last circle cast comes at the end if one was made.
 */
#include "engine/physics/physics_view.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Box2D's drawing calls, handed on in our own types: shapes and joints draw themselves through it.
class Forwarder : public b2Draw {
 public:
  explicit Forwarder(PhysicsDrawer& drawer) : _drawer(drawer) {}
  Color tint;  // overrides Box2D's own colours when set
  bool tinted = false;

  // _points is reused, so the array given to the drawer holds good only until the next polygon.
  void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
    _points.clear();
    for (int32 i = 0; i < count; ++i) _points.push_back(FromB2(vertices[i]));
    _drawer.Polygon(_points.data(), count, Pick(color));
  }
  // Filled shapes come out as outlines, since PhysicsDrawer has no call for a fill.
  void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
    DrawPolygon(vertices, count, color);
  }
  void DrawCircle(const b2Vec2& centre, float radius, const b2Color& color) override {
    _drawer.Circle(FromB2(centre), radius, Pick(color));
  }
  void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& color) override {
    DrawCircle(centre, radius, color);
    // The spoke shows the turn of a round body.
    _drawer.Segment(FromB2(centre), FromB2(centre + radius * axis), Pick(color));
  }
  void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) override {
    _drawer.Segment(FromB2(from), FromB2(to), Pick(color));
  }
  void DrawTransform(const b2Transform&) override {}
  void DrawPoint(const b2Vec2& at, float, const b2Color& color) override { _drawer.Point(FromB2(at), Pick(color)); }

 private:
  Color Pick(const b2Color& c) const { return tinted ? tint : Color{c.r, c.g, c.b, 1}; }
  PhysicsDrawer& _drawer;
  std::vector<Vector2> _points;
};

void DrawFixture(Forwarder& out, const b2Fixture& fixture, const b2Transform& xf) {
  const b2Shape* shape = fixture.GetShape();
  // Only fills the colour parameter: DrawPhysicsWorld sets tinted before it calls here, so Pick
  // returns the tint instead.
  const b2Color none;
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      out.DrawSolidCircle(b2Mul(xf, circle->m_p), circle->m_radius, xf.q.GetXAxis(), none);
      break;
    }
    case b2Shape::e_polygon: {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      b2Vec2 points[b2_maxPolygonVertices];
      // Vertices are stored in body space; b2Mul applies the body's rotation, then its position.
      for (int32 i = 0; i < polygon->m_count; ++i) points[i] = b2Mul(xf, polygon->m_vertices[i]);
      out.DrawSolidPolygon(points, polygon->m_count, none);
      break;
    }
    case b2Shape::e_edge: {
      auto* edge = static_cast<const b2EdgeShape*>(shape);
      out.DrawSegment(b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2), none);
      break;
    }
    case b2Shape::e_chain: {
      auto* chain = static_cast<const b2ChainShape*>(shape);
      // Each segment joins vertex i to i + 1, so 4 vertices give 3 segments and the last vertex
      // starts none.
      for (int32 i = 0; i + 1 < chain->m_count; ++i)
        out.DrawSegment(b2Mul(xf, chain->m_vertices[i]), b2Mul(xf, chain->m_vertices[i + 1]), none);
      break;
    }
    default: break;
  }
}

Color ColourOf(const b2Fixture& fixture) {
  // The order of the tests matters: a trigger keeps its colour whatever its body does, and a
  // static body is settled before sleep is looked at. Kinematic bodies take the moving or sleeping
  // colour like dynamic ones.
  if (fixture.IsSensor()) return PhysicsViewColors::TRIGGER;
  const b2Body* body = fixture.GetBody();
  if (body->GetType() == b2_staticBody) return PhysicsViewColors::FIXED;
  return body->IsAwake() ? PhysicsViewColors::MOVING : PhysicsViewColors::SLEEPING;
}

}  // namespace

void DrawPhysicsWorld(PhysicsWorld& world, PhysicsDrawer& drawer) {
  Forwarder out(drawer);
  out.tinted = true;
  for (const b2Body* body = world.b2().GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      out.tint = ColourOf(*f);
      DrawFixture(out, *f, body->GetTransform());
    }
  }
  // tinted is still set, so all the lines and points of a joint share this colour.
  out.tint = PhysicsViewColors::JOINT;
  for (const b2Joint* joint = world.b2().GetJointList(); joint; joint = joint->GetNext()) {
    // A distance joint draws the line between its anchors and marks its limits.
    joint->Draw(&out);
  }

  const PhysicsWorld::CastRecord& cast = world.lastCast();
  if (!cast.made) return;
  Color c = PhysicsViewColors::CAST;
  Vector2 end = cast.origin + cast.direction * cast.distance;
  drawer.Circle(cast.origin, cast.radius, c);
  drawer.Circle(end, cast.radius, c);
  // The sides of the swept circle.
  Vector2 side{-cast.direction.y * cast.radius, cast.direction.x * cast.radius};
  // side is the direction turned a quarter left and scaled to the radius: direction (1, 0) with
  // radius 0.5 gives (0, 0.5), so the two lines run 0.5 above and below the path.
  drawer.Segment(cast.origin + side, end + side, c);
  drawer.Segment(cast.origin - side, end - side, c);
  for (Vector2 hit : cast.hits) drawer.Point(hit, c);
}

}  // namespace engine
