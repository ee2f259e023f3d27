/*
 * Runs small scenes through the physics world on a TestHost and checks what game code sees of it:
 * positions, contact events, touch queries and the number of bodies. Objects are built first, then
 * the host is stepped, and results are read between steps. Tests that go through several settings
 * build a local host for each pass, so that neither bodies nor time carry over. Expected numbers
 * follow from the shapes' sizes, which are full widths and heights, and from a gravity of 9.81.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/distance_joint.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// The members are initialised in the order they are declared: scene refers into host, and world is
// fetched from scene, so host must stay first.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  TestHost host;
  Scene& scene = host.scene;
  PhysicsWorld& world = scene.Service<PhysicsWorld>();

  // The position is set before a caller adds any component, so a body or collider starts at its
  // place instead of at the origin.
  GameObject* Object(const std::string& name, Vector2 at, int layer = 0, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetPosition(at);
    o->layer = layer;
    return o;
  }
  // With a radius of 0.25, a ball at rest has its centre that far above the surface.
  RigidBody* Ball(Vector2 at, int layer = 0, BodySettings settings = {}) {
    GameObject* o = Object("ball", at, layer);
    auto* body = o->AddComponent<RigidBody>(settings);
    o->AddComponent<CircleCollider>(0.25f);
    return body;
  }
  // Has a collider but no RigidBody, so it stays where it is put. At the default size its top is
  // 0.5 above the given point.
  GameObject* Ground(Vector2 at, int layer = 0, bool trigger = false, Vector2 size = {20, 1}) {
    GameObject* o = Object("ground", at, layer);
    ColliderSettings s;
    s.isTrigger = trigger;
    o->AddComponent<BoxCollider>(size, s);
    return o;
  }
};

TEST_F(PhysicsWorldTest, ABodyFallsUnderGravityAndItsObjectFollows) {
  RigidBody* ball = Ball({0, 10});
  host.RunFor(1.0f);
  EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f);
  // Box2D integrates velocity first, so a second of fall is a little over g/2.
  EXPECT_NEAR(ball->transform().position().y, 10 - 4.9f, 0.2f);
  // Compared exactly, not nearly: after a step the transform holds the body's own position.
  EXPECT_EQ(ball->position().y, ball->transform().position().y);
}

// The host runs for one second of real time in each case. At a scale of 0.5 only half a second is
// simulated, so the speed reached is 9.81 * 0.5 = 4.905; at 0 the ball does not move.
TEST_F(PhysicsWorldTest, TimeScaleScalesTheSimulation) {
  struct Case {
    float scale, expectedSpeed;
  };
  for (Case c : {Case{1, 9.81f}, Case{0.5f, 4.905f}, Case{0, 0}}) {
    TestHost local;
    local.scene.Service<PhysicsWorld>();
    local.scene.time.timeScale = c.scale;
    GameObject* o = local.scene.CreateObject("ball");
    auto* body = o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>(0.25f);
    local.RunFor(1.0f);
    EXPECT_NEAR(-body->velocity().y, c.expectedSpeed, 0.1f) << "time scale " << c.scale;
  }
}

// The ball on layer 3 falls through the zone on layer 7, and each side is told the other's layer.
// The ball's exit is not subscribed to, so three entries are expected, the zone's enter coming
// before the ball's.
TEST_F(PhysicsWorldTest, ATriggerReportsEnterAndExitWithTheOtherLayerAfterTheStep) {
  GameObject* zone = Ground({0, 0}, 7, true, {2, 1});
  RigidBody* ball = Ball({0, 2}, 3);
  std::vector<std::string> seen;
  auto* zoneCollider = zone->GetComponent<Collider>();
  auto a = zoneCollider->OnTriggerEnter.Subscribe([&](const Contact& c) {
    // Delivered outside Box2D's step: the world can be changed here.
    EXPECT_FALSE(world.locked());
    seen.push_back("zone enter " + std::to_string(c.otherLayer));
  });
  auto b = zoneCollider->OnTriggerExit.Subscribe(
      [&](const Contact& c) { seen.push_back("zone exit " + std::to_string(c.otherLayer)); });
  auto d = ball->OnTriggerEnter.Subscribe(
      [&](const Contact& c) { seen.push_back("ball enter " + std::to_string(c.otherLayer)); });
  host.RunFor(2.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"zone enter 3", "ball enter 7", "zone exit 3"}));
}

// The zones lie one under the other, the first from 0.5 down to -0.5 and the second from there to
// -0.7. Removing the first from inside its own event must not keep the ball from meeting the
// second.
TEST_F(PhysicsWorldTest, AHandlerMaySwitchOffOrDestroyWhatItTouches) {
  Ground({0, 0}, 1, true, {2, 1});
  Ground({0, -0.6f}, 2, true, {2, 0.2f});
  RigidBody* ball = Ball({0, 2});
  int enters = 0;
  auto s = ball->OnTriggerEnter.Subscribe([&](const Contact& c) {
    ++enters;
    c.other->gameObject().SetActive(false);
    scene.Destroy(&c.other->gameObject());
  });
  host.RunFor(2.0f);
  EXPECT_EQ(enters, 2);
  // Both zones have gone from the world, and the ball is the one body left.
  EXPECT_EQ(world.bodyCount(), 1);
}

// The ground's top is at 0.5, which is where the contact point must be, and the ball comes to rest
// with its centre at 0.5 + 0.25 = 0.75.
TEST_F(PhysicsWorldTest, ABallLandsOnGroundAndBothHearTheCollision) {
  GameObject* ground = Ground({0, 0}, 4);
  RigidBody* ball = Ball({0, 3}, 6);
  int groundHeard = 0, ballHeard = 0;
  auto a = ground->GetComponent<Collider>()->OnCollisionEnter.Subscribe([&](const Contact& c) {
    EXPECT_EQ(c.otherLayer, 6);
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    ++groundHeard;
  });
  auto b = ball->OnCollisionEnter.Subscribe([&](const Contact& c) {
    EXPECT_EQ(c.otherLayer, 4);
    EXPECT_LT(c.normal.y, -0.9f);  // from the ball towards the ground
    ++ballHeard;
  });
  host.RunFor(2.0f);
  EXPECT_EQ(groundHeard, 1);
  EXPECT_EQ(ballHeard, 1);
  EXPECT_NEAR(ball->position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsWorldTest, ABodyAnswersWhatItTouchesForAsLongAsTheTouchGoesOn) {
  // Solid ground on layer 4 with a trigger on layer 7 over its top, as a start zone; the ball rests
  // in both long after their enter events.
  Ground({0, 0}, 4);
  // This trigger spans 0.5 to 1.0 in height, just the space the resting ball fills.
  Ground({0, 0.75f}, 7, true, {20, 0.5f});
  BodySettings awake;
  awake.neverSleep = true;
  RigidBody* ball = Ball({0, 3}, 6, awake);
  EXPECT_FALSE(ball->IsTouchingLayers(~0u, false));
  EXPECT_FALSE(ball->IsTouchingLayers(~0u, true));
  // The fall takes about 0.7 s, so by the end the ball has been lying still for some two seconds
  // and the enter events are long past.
  host.RunFor(3.0f);
  struct Case {
    unsigned mask;
    bool triggers, touching;
  };
  // The flag chooses between triggers and solid shapes and does not add one to the other: layer 4
  // is solid, so asking for triggers on it finds nothing, and layer 7 is the reverse.
  const Case cases[] = {{1u << 4, false, true},  {1u << 7, true, true},   {1u << 4, true, false},
                        {1u << 7, false, false}, {1u << 5, false, false}, {~0u, false, true}};
  for (const Case& c : cases)
    EXPECT_EQ(ball->IsTouchingLayers(c.mask, c.triggers), c.touching)
        << "mask " << c.mask << " triggers " << c.triggers;
  // Lifted clear of both, it touches nothing at once, before any step has looked again.
  ball->Teleport({0, 6});
  EXPECT_FALSE(ball->IsTouchingLayers(~0u, false));
  EXPECT_FALSE(ball->IsTouchingLayers(~0u, true));
}

// The pair is switched off as 2, 5 and asked for as 5, 2, since the order of the layers must not
// matter. Were they still colliding, the ball would stop at 0.75 and not pass -1.
TEST_F(PhysicsWorldTest, TheLayerMatrixLetsLayersPassThroughEachOther) {
  world.SetLayerCollision(2, 5, false);
  EXPECT_FALSE(world.LayersCollide(5, 2));
  Ground({0, 0}, 2);
  RigidBody* ball = Ball({0, 2}, 5);
  host.RunFor(1.0f);
  EXPECT_LT(ball->position().y, -1);
}

// Box2D puts a body to sleep after it has lain still a while, and does not update contacts between
// a sleeping body and a fixed one. A trigger placed there later is therefore missed unless the
// body stays awake.
TEST_F(PhysicsWorldTest, OnlyABodyThatNeverSleepsMeetsATriggerPlacedOnItWhileAtRest) {
  for (bool neverSleep : {false, true}) {
    TestHost local;
    Scene& s = local.scene;
    s.Service<PhysicsWorld>();
    s.CreateObject("ground")->AddComponent<BoxCollider>(Vector2{20, 1});
    GameObject* ballObject = s.CreateObject("ball");
    ballObject->transform().SetPosition({0, 1});
    BodySettings settings;
    settings.neverSleep = neverSleep;
    auto* ball = ballObject->AddComponent<RigidBody>(settings);
    ballObject->AddComponent<CircleCollider>(0.25f);
    // Long enough for the ball to drop the 0.25 to the ground and, where it is allowed to, fall
    // asleep.
    local.RunFor(3.0f);
    EXPECT_EQ(ball->isAwake(), neverSleep);
    GameObject* zone = s.CreateObject("zone");
    zone->transform().SetPosition({0, 0.75f});
    ColliderSettings trigger;
    trigger.isTrigger = true;
    // Covers 0.25 to 1.25 in height, with the resting ball's centre at 0.75 well inside.
    zone->AddComponent<BoxCollider>(Vector2{1, 1}, trigger);
    int enters = 0;
    auto sub = ball->OnTriggerEnter.Subscribe([&](const Contact&) { ++enters; });
    local.Steps(5);
    EXPECT_EQ(enters, neverSleep ? 1 : 0) << "never sleep " << neverSleep;
  }
}

TEST_F(PhysicsWorldTest, ADistanceJointHoldsItsDistanceUntilDisabled) {
  GameObject* hook = Object("hook", {0, 0});
  BodySettings kinematic;
  // Gravity does not move a kinematic body, so the hook stays put and only the ball swings.
  kinematic.type = BodyType::Kinematic;
  auto* hookBody = hook->AddComponent<RigidBody>(kinematic);
  RigidBody* ball = Ball({3, 0});
  auto* joint = ball->gameObject().AddComponent<DistanceJoint>();
  joint->SetConnectedBody(hookBody);
  joint->SetDistance(3);
  // The starting values lie outside what is expected, so the first step replaces both farthest and
  // nearest.
  float farthest = 0, nearest = 10, lowest = 0;
  for (int i = 0; i < 120; ++i) {
    host.Step();
    float d = Vector2::Distance(ball->position(), hookBody->position());
    // Both extremes are kept over every step, since a joint that stretched in mid-swing could be
    // back at 3 by the end.
    farthest = std::max(farthest, d);
    nearest = std::min(nearest, d);
    lowest = std::min(lowest, ball->position().y);
  }
  EXPECT_NEAR(farthest, 3, 0.03f);
  EXPECT_NEAR(nearest, 3, 0.03f);
  EXPECT_LT(lowest, -2.9f);  // it swung through the bottom
  joint->SetEnabled(false);
  host.RunFor(1.0f);
  // With the joint off, nothing holds the ball within 3 of the hook and it falls away.
  EXPECT_GT(Vector2::Distance(ball->position(), hookBody->position()), 4);
}

// A collider without a RigidBody counts as a body in the world too, which is why the platform and
// the ball make two.
TEST_F(PhysicsWorldTest, SwitchingAnObjectOffTakesItsBodyOutAndBackAtItsNewPlace) {
  GameObject* platform = Ground({0, 0}, 0, false, {1, 1});
  RigidBody* ball = Ball({5, 5});
  EXPECT_EQ(world.bodyCount(), 2);
  platform->SetActive(false);
  ball->gameObject().SetActive(false);
  EXPECT_EQ(world.bodyCount(), 0);
  platform->transform().SetPosition({10, 0});
  platform->SetActive(true);
  EXPECT_EQ(world.bodyCount(), 1);
  // Read without a step in between: switching on builds the body at the new place, and 10 less
  // half the width of 1 is 9.5.
  EXPECT_NEAR(platform->GetComponent<Collider>()->bounds().min.x, 9.5f, 1e-4f);
  // Moved without switching off: it follows at the next step.
  platform->transform().SetPosition({20, 0});
  host.Step();
  EXPECT_NEAR(platform->GetComponent<Collider>()->bounds().min.x, 19.5f, 1e-4f);
}

// The collider sits two levels below the object that moves, so a change to any transform above it
// has to reach its shape at the next step.
TEST_F(PhysicsWorldTest, AFixedColliderFollowsWhicheverTransformAboveItMoves) {
  GameObject* segment = Object("segment", {0, 0});
  GameObject* row = Object("row", {0, 0}, 0, segment);
  GameObject* platform = Object("platform", {1, 0}, 0, row);
  auto* box = platform->AddComponent<BoxCollider>(Vector2{1, 1});
  // Asks for the bounds anew at each call, as they change with every move.
  auto minX = [&] { return box->bounds().min.x; };

  segment->transform().SetPosition({10, 0});
  host.Step();
  // The platform is at 1 within the segment, so at 11 in the world, and its left edge is half a
  // width less.
  EXPECT_NEAR(minX(), 10.5f, 1e-4f);

  // Moved to another parent, which then moves: the shape goes with both.
  GameObject* other = Object("other", {100, 0});
  // Passing true keeps the row where it is in the world, at 10, which is -90 from the new parent
  // at 100. When that parent goes to 200 the row is at 110, the platform at 111 and its left edge
  // at 110.5.
  row->SetParent(other, true);
  other->transform().SetPosition({200, 0});
  host.Step();
  EXPECT_NEAR(minX(), 110.5f, 1e-4f);
  // The old parent no longer carries it.
  segment->transform().SetPosition({-50, 0});
  host.Step();
  EXPECT_NEAR(minX(), 110.5f, 1e-4f);

  // Moved and then destroyed before the step: nothing is left to follow.
  other->transform().SetPosition({300, 0});
  // The parent's move has not yet been followed by a step, so the collider goes while it still has
  // a move to follow.
  scene.DestroyImmediate(row);
  host.Step();
  other->transform().SetPosition({0, 0});
  segment->transform().SetPosition({0, 0});
  host.Step();
  EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(PhysicsWorldTest, ChildCollidersFollowAMirroredParentWithOrWithoutABody) {
  for (bool withBody : {false, true}) {
    TestHost local;
    Scene& s = local.scene;
    s.Service<PhysicsWorld>();
    GameObject* segment = s.CreateObject("segment");
    segment->transform().SetPosition({10, 5});
    if (withBody) {
      BodySettings kinematic;
      kinematic.type = BodyType::Kinematic;
      segment->AddComponent<RigidBody>(kinematic);
    }
    GameObject* platform = s.CreateObject("platform", segment);
    platform->transform().SetLocalPosition({2, 1});
    ColliderSettings offset;
    offset.offset = {0, 0.25f};
    auto* box = platform->AddComponent<BoxCollider>(Vector2{1, 0.5f}, offset);
    segment->transform().SetLocalScale({1, -1, 1});
    // The scale was changed after the box was made, so the shape is refreshed before the step and
    // the reading of its bounds.
    box->Refresh();
    local.Step();
    Collider::Bounds b = box->bounds();
    EXPECT_NEAR(b.min.x, 11.5f, 1e-3f) << "with body " << withBody;
    EXPECT_NEAR(b.max.x, 12.5f, 1e-3f);
    EXPECT_NEAR(b.min.y, 3.5f, 1e-3f);
    EXPECT_NEAR(b.max.y, 4.0f, 1e-3f);
    // The box belongs to the parent's body when there is one and has none otherwise, yet its
    // bounds must be the same both ways.
    EXPECT_EQ(box->attachedRigidBody() != nullptr, withBody);
  }
}

TEST_F(PhysicsWorldTest, DrawingPositionLiesBetweenTheLastTwoSteps) {
  RigidBody* ball = Ball({0, 10});
  host.Steps(10);
  host.Step(1.5f / 60.0f);  // one step and half of the next
  EXPECT_NEAR(scene.time.fixedStepFraction, 0.5f, 1e-3f);
  float y = ball->InterpolatedPosition().y;
  // The ball is falling, so halfway between the steps is above the newest position. It is also
  // below the one before, found by taking back one step of the present velocity, which is negative
  // and so raises the limit.
  EXPECT_GT(y, ball->position().y);
  EXPECT_LT(y, ball->position().y - ball->velocity().y / 60.0f);
}

}  // namespace
}  // namespace engine
