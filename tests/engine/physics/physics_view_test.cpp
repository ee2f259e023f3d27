/*
 * Draws a physics world through a drawer that only records, then checks the recorded shapes by
 * kind, colour and place. Each test builds its objects, steps the host, makes its casts if it has
 * them, and only then calls DrawPhysicsWorld, so the record shows the world as that step left it.
 * Colour is what tells fixed shapes, triggers, moving bodies, joints and casts apart.
 */
#include "engine/physics/physics_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// Keeps what the view asked to draw.
struct Recorder : PhysicsDrawer {
  // One form serves the four kinds: a polygon holds its corners, a segment its two ends, a circle
  // its centre and a point its place. The radius means something only for a circle.
  struct Shape {
    enum Kind { Polygon, Circle, Segment, Point } kind;
    std::vector<Vector2> points;
    float radius = 0;
    Color color;
  };
  std::vector<Shape> shapes;
  void Polygon(const Vector2* points, int count, Color color) override {
    // The corners are copied, so they can be checked after the drawing call has returned.
    shapes.push_back({Shape::Polygon, {points, points + count}, 0, color});
  }
  void Circle(Vector2 centre, float radius, Color color) override {
    shapes.push_back({Shape::Circle, {centre}, radius, color});
  }
  void Segment(Vector2 from, Vector2 to, Color color) override {
    shapes.push_back({Shape::Segment, {from, to}, 0, color});
  }
  void Point(Vector2 at, Color color) override { shapes.push_back({Shape::Point, {at}, 0, color}); }
  int Count(Shape::Kind kind, Color color) const {
    int n = 0;
    for (const auto& s : shapes) n += s.kind == kind && s.color == color;
    return n;
  }
};

class PhysicsViewTest : public ::testing::Test {
 protected:
  TestHost host;
  // Refers into host, so host must stay declared before it.
  PhysicsWorld& world = host.scene.Service<PhysicsWorld>();
  GameObject* Object(const char* name, Vector2 at) {
    GameObject* o = host.scene.CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
};

TEST_F(PhysicsViewTest, EveryColliderTriggerAndJointIsDrawnInItsOwnColourWhereItIs) {
  Object("platform", {2, 1})->AddComponent<BoxCollider>(Vector2{2, 0.5f});
  ColliderSettings trigger;
  trigger.isTrigger = true;
  Object("water", {0, -5})->AddComponent<BoxCollider>(Vector2{10, 1}, trigger);
  GameObject* avatar = Object("avatar", {0, 0});
  BodySettings awake;
  awake.neverSleep = true;
  avatar->AddComponent<RigidBody>(awake);
  avatar->AddComponent<CircleCollider>(0.25f);
  auto* rope = avatar->AddComponent<DistanceJoint>();
  // The hook is a fixed place in the world, with no second body. It is about 2.236 from the
  // avatar's start, just over the rope's 2.2.
  rope->SetConnectedAnchor({2, 1});
  rope->SetDistance(2.2f);
  rope->SetMaxDistanceOnly(true);
  GameObject* switchedOff = Object("off", {9, 9});
  switchedOff->AddComponent<BoxCollider>();
  switchedOff->SetActive(false);
  host.Step();

  Recorder drawn;
  DrawPhysicsWorld(world, drawn);
  // Exactly one, so the box that was switched off is not drawn.
  ASSERT_EQ(drawn.Count(Recorder::Shape::Polygon, PhysicsViewColors::FIXED), 1);
  for (const auto& s : drawn.shapes)
    if (s.kind == Recorder::Shape::Polygon && s.color == PhysicsViewColors::FIXED)
      for (Vector2 p : s.points) {
        // A box of 2 by 0.5 round (2, 1) has its corners 1 to either side and 0.25 above or below.
        EXPECT_NEAR(std::abs(p.x - 2), 1, 1e-4);
        EXPECT_NEAR(std::abs(p.y - 1), 0.25f, 1e-4);
      }
  EXPECT_EQ(drawn.Count(Recorder::Shape::Polygon, PhysicsViewColors::TRIGGER), 1);
  EXPECT_EQ(drawn.Count(Recorder::Shape::Circle, PhysicsViewColors::MOVING), 1);
  // The rope: a line from the avatar to the hook point.
  bool ropeDrawn = false;
  // Either end may be the hook, as the order in which a joint's ends are drawn is left open.
  for (const auto& s : drawn.shapes)
    if (s.kind == Recorder::Shape::Segment && s.color == PhysicsViewColors::JOINT)
      ropeDrawn |= Vector2::Distance(s.points[1], {2, 1}) < 1e-3f || Vector2::Distance(s.points[0], {2, 1}) < 1e-3f;
  EXPECT_TRUE(ropeDrawn);
  EXPECT_EQ(drawn.Count(Recorder::Shape::Circle, PhysicsViewColors::CAST), 0) << "no cast made yet";
}

TEST_F(PhysicsViewTest, TheLastCircleCastIsDrawnAsItsSweptCircleWithItsHits) {
  Object("platform", {5, 0})->AddComponent<BoxCollider>(Vector2{1, 1});
  host.Step();
  // This cast must leave no trace: only the later one, with its radius of 0.25 and reach of 8, is
  // drawn.
  world.CircleCastAll({0, 0}, 0.5f, {1, 0}, 3);
  world.CircleCastAll({0, 0}, 0.25f, {1, 0}, 8);
  Recorder drawn;
  DrawPhysicsWorld(world, drawn);
  std::vector<Vector2> ends;
  for (const auto& s : drawn.shapes)
    if (s.kind == Recorder::Shape::Circle && s.color == PhysicsViewColors::CAST) {
      EXPECT_FLOAT_EQ(s.radius, 0.25f);
      ends.push_back(s.points[0]);
    }
  // One circle at the start and one at the full reach, though the platform is met on the way.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(Vector2::Distance(ends[0], {0, 0}), 0, 1e-5);
  EXPECT_NEAR(Vector2::Distance(ends[1], {8, 0}), 0, 1e-5);
  EXPECT_EQ(drawn.Count(Recorder::Shape::Segment, PhysicsViewColors::CAST), 2);
  ASSERT_EQ(drawn.Count(Recorder::Shape::Point, PhysicsViewColors::CAST), 1);
  for (const auto& s : drawn.shapes) {
    if (s.kind == Recorder::Shape::Point) {
      // The platform's near face, 5 - 0.5.
      EXPECT_NEAR(s.points[0].x, 4.5f, 1e-3);
    }
  }
}

}  // namespace
}  // namespace engine
