/*
 * Sweeps a circle through a small scene of boxes and checks which colliders it meets, in what
 * order and where. The boxes are one unit wide, so a face lies 0.5 from its centre, and the circle
 * touches it when its own centre is still a radius short.
 */
#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

class CircleCastTest : public ::testing::Test {
 protected:
  TestHost host;
  Scene& scene = host.scene;
  PhysicsWorld& world = scene.Service<PhysicsWorld>();

  Collider* Box(const char* name, Vector2 at, int layer, bool trigger = false) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    o->layer = layer;
    ColliderSettings s;
    s.isTrigger = trigger;
    return o->AddComponent<BoxCollider>(Vector2{1, 1}, s);
  }
};

TEST_F(CircleCastTest, HitsComeInOrderAlongThePathWithTheirContactPoints) {
  // Made out of order, so the hits must be sorted by distance and not by creation.
  Collider* far = Box("far", {6, 0}, 1);
  Collider* near = Box("near", {2, 0.2f}, 1);
  Collider* middle = Box("middle", {4, 0}, 1);
  auto hits = Physics::CircleCastAll({0, 0}, 0.3f, {1, 0}, 10, 1u << 1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, middle);
  EXPECT_EQ(hits[2].collider, far);
  // The touch point is on the box's face, not its centre.
  EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
  EXPECT_NEAR(hits[0].point.y, 0, 0.02f);
  // The near face is at 2 - 0.5 = 1.5, and the circle's centre stops 0.3 before it, at 1.2; over a
  // reach of 10 that is a fraction of 0.12.
  EXPECT_NEAR(hits[0].distance, 1.2f, 0.02f);
  EXPECT_NEAR(hits[0].fraction, 0.12f, 0.005f);
  EXPECT_NEAR(hits[0].normal.x, -1, 0.01f);
}

TEST_F(CircleCastTest, TheMaskTriggersAndReachLimitWhatIsHit) {
  Box("other layer", {2, 0}, 2);
  Box("trigger", {3, 0}, 1, true);
  Collider* wanted = Box("wanted", {4, 0}, 1);
  Box("beyond reach", {9, 0}, 1);
  // With a reach of 5 the last box is missed, as it would be touched at 8.5 - 0.3 = 8.2.
  auto hits = world.CircleCastAll({0, 0}, 0.3f, {1, 0}, 5, 1u << 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, wanted);
}

TEST_F(CircleCastTest, AColliderOverlappingAtTheStartIsHitAtDistanceZero) {
  // Spans -0.3 to 0.7 in x, so the cast starts inside it.
  Collider* around = Box("around", {0.2f, 0}, 1);
  Collider* ahead = Box("ahead", {3, 0}, 1);
  auto hits = world.CircleCastAll({0, 0}, 0.3f, {1, 0}, 5);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, around);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider, ahead);
}

TEST_F(CircleCastTest, EqualDistancesKeepAStableOrderAndDiagonalCastsWork) {
  // The two boxes mirror each other across the diagonal, so both are touched after the same travel
  // and only the tie decides their order.
  Box("upper", {3, 3.6f}, 1);
  Box("lower", {3.6f, 3}, 1);
  auto first = world.CircleCastAll({0, 0}, 0.3f, {1, 1}, 8);
  auto again = world.CircleCastAll({0, 0}, 0.3f, {1, 1}, 8);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[0].distance, first[1].distance, 1e-3f);
  EXPECT_EQ(first[0].collider, again[0].collider);
}

}  // namespace
}  // namespace engine
