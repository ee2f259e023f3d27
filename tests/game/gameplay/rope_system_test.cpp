#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/distance_joint.h"
#include "engine/render/line_renderer.h"
#include "game/gameplay/world_fixture.h"

namespace gameplay_test {
namespace {

/// The avatar floating in flight with no gravity, away from the level, so only our boxes are in reach.
struct RopeTest : WorldTest {
  // The flight is set by flag instead of by a jump, which leaves the avatar at rest at the origin.
  void SetUp() override {
    WorldTest::SetUp();
    FinishTutorial();
    NoGravity();
    origin = {200, 20};
    Place(origin);
    avatar->IsSwinging = true;
    engine::Vector3 d = rope->AimDirection();
    aim = {d.x, d.y};
    // The aim turned a quarter to the left: (1, 0) gives (0, 1).
    side = {-aim.y, aim.x};
  }
  /// A point `along` metres down the throw and `across` metres to its left.
  engine::Vector2 Ahead(float along, float across = 0) { return origin + aim * along + side * across; }
  engine::LineRenderer* Line() { return host.scene.FindObjectsOfType<engine::LineRenderer>(true).front(); }
  void Throw() {
    host.Press();
    host.Step();
  }
  void LetGo() {
    host.Release();
    host.Step();
  }
  engine::Vector2 origin, aim, side;
};

TEST_F(RopeTest, HooksTheNearestHitBeyondTheMinimumLength) {
  // A box standing right on the avatar (within 0.35), a near one and a far one.
  HookBox(origin + engine::Vector2{0, 0.1f}, {0.2f, 0.2f});
  // The far box is made before the near one, so picking by order of creation would fail the test.
  HookBox(Ahead(3.2f), {0.6f, 0.6f});
  HookBox(Ahead(2.0f), {0.6f, 0.6f});
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  ASSERT_GE(rope->Hits().size(), 2u);
  ASSERT_EQ(rope->RopePositions().size(), 1u);
  engine::Vector2 hooked = rope->RopePositions().front();
  float distance = engine::Vector2::Distance(origin, hooked);
  // A box of 0.6 reaches at most about 0.42 from its centre. The far one therefore cannot be hit
  // nearer than about 2.78, well outside the upper bound of 2.1.
  EXPECT_GT(distance, 1.2f);
  EXPECT_LT(distance, 2.1f);
  for (const auto& hit : rope->Hits()) {
    float d = engine::Vector2::Distance(origin, hit.point);
    if (d > 0.35f) {
      EXPECT_GE(d, distance - 1e-4f);
    }
  }
  // No level has been started, so the throw was allowed with no line limit in force.
  EXPECT_EQ(manager->LevelConditions().size(), 0u);
  LetGo();
  EXPECT_FALSE(rope->IsRopeAttached);
  EXPECT_TRUE(rope->RopePositions().empty());
}

// The line is as long as the hook is far: the avatar swings round the hook at that distance, and the
// hook gives it its small push forward, the part across the line kept by the joint.
TEST_F(RopeTest, TheLineIsAsLongAsTheHookIsFarAndTheHookPushesTheAvatarOn) {
  HookBox(Ahead(2.6f, 0.4f), {0.6f, 0.6f});
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  ASSERT_EQ(rope->RopePositions().size(), 1u);
  engine::Vector2 hook = rope->RopePositions().front();
  float length = engine::Vector2::Distance(origin, hook);
  auto* joint = avatar->gameObject().GetComponent<engine::DistanceJoint>();
  ASSERT_TRUE(joint->enabled());
  EXPECT_NEAR(joint->distance(), length, 1e-4f);
  // Across the line, the push is all there (no gravity, no damping here).
  engine::Vector2 along = (hook - origin) / length;
  engine::Vector2 across{-along.y, along.x};
  engine::Vector2 pushed = game::RopeSystem::SWING_FORCE / body->mass();
  using V = engine::Vector2;
  EXPECT_NEAR(V::Dot(body->velocity(), across), V::Dot(pushed, across), 0.02f * pushed.Length());
  host.Steps(40);
  EXPECT_NEAR(engine::Vector2::Distance(body->position(), hook), length, 0.05f);
  EXPECT_GT(engine::Vector2::Distance(body->position(), origin), 0.2f) << "the push moved nothing";
}

// The built-in player asks where a line would hook before it presses: the answer is where the throw
// then hooks, and none where the throw would miss.
TEST_F(RopeTest, TheHookPointAheadIsWhereTheThrowHooks) {
  EXPECT_FALSE(rope->HookPointAhead().has_value()) << "nothing in reach";
  engine::GameObject* tooClose = HookBox(origin + engine::Vector2{0, 0.1f}, {0.2f, 0.2f});
  host.Step();
  EXPECT_FALSE(rope->HookPointAhead().has_value()) << "only a hit within the minimum length";
  HookBox(Ahead(3.2f), {0.6f, 0.6f});
  HookBox(Ahead(2.0f, 0.3f), {0.6f, 0.6f});
  host.Step();
  std::optional<engine::Vector2> ahead = rope->HookPointAhead();
  ASSERT_TRUE(ahead.has_value());
  EXPECT_FALSE(rope->IsRopeAttached) << "asking throws nothing";
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  EXPECT_EQ(rope->RopePositions().front(), *ahead);
  host.scene.DestroyImmediate(tooClose);
}

TEST_F(RopeTest, EqualDistancesKeepTheCastsOrder) {
  // Two boxes in one place, one of them cracked: the same contact point, so only the cast's
  // order can pick, and whether the cracked one breaks tells which was hooked.
  engine::GameObject* cracked = HookBox(Ahead(2.5f), {0.6f, 0.6f}, true);
  HookBox(Ahead(2.5f), {0.6f, 0.6f});
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  ASSERT_EQ(rope->Hits().size(), 2u);
  ASSERT_EQ(rope->Hits()[0].point, rope->Hits()[1].point);
  // Noted at the moment of the throw. After 2.1 seconds, just past the two a cracked platform
  // holds, it must be gone if it was first and still stand if it was not.
  bool crackedFirst = &rope->Hits()[0].collider->gameObject() == cracked;
  host.RunFor(2.1f);
  EXPECT_EQ(!cracked->activeSelf(), crackedFirst);
}

TEST_F(RopeTest, MissesAndTooCloseHitsSwitchTheLineOffAndEndSlowMotion) {
  // With the boost on, a time scale of 1 after the throw shows that slow motion was ended and not
  // merely missing.
  Player().ActivateBoost(game::BoostType::SlowMotion);
  struct Case {
    const char* name;
    bool tooClose;
  } cases[] = {{"nothing in reach", false}, {"only a hit within 0.35", true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = c.tooClose ? HookBox(origin + engine::Vector2{0, 0.1f}, {0.2f, 0.2f}) : nullptr;
    host.Step();
    Throw();
    EXPECT_FALSE(rope->IsRopeAttached);
    EXPECT_FALSE(Line()->enabled());
    EXPECT_EQ(host.scene.time.timeScale, 1);
    LetGo();
    if (box) host.scene.DestroyImmediate(box);
  }
}

TEST_F(RopeTest, NoLinesLeftRefusesTheHookAndSlowMotionLastsUntilTheRelease) {
  game::ConditionsDictionary conditions;
  conditions.Set(game::LevelCompletionCondition::RopeUseLimit, 1);
  conditions.Set(game::LevelCompletionCondition::Distance, 60);
  AddLevel(40, conditions);
  StartLevel(40);
  Player().ActivateBoost(game::BoostType::SlowMotion);
  // Starting the level put the avatar back at its start, so the flight is set up anew.
  NoGravity();
  Place(origin);
  avatar->IsSwinging = true;
  HookBox(Ahead(2.0f), {0.6f, 0.6f});
  host.Step();
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  EXPECT_EQ(Value(game::LevelCompletionCondition::RopeUseLimit), 0);
  LetGo();
  EXPECT_FALSE(manager->HasRopes());
  Throw();
  EXPECT_FALSE(rope->IsRopeAttached);
  // Unlike a miss, a refused throw leaves the line switched on and time slowed until the release,
  // and the count stays at 0 instead of going below it.
  EXPECT_TRUE(Line()->enabled());
  EXPECT_EQ(host.scene.time.timeScale, 0.5f);
  EXPECT_EQ(Value(game::LevelCompletionCondition::RopeUseLimit), 0);
  LetGo();
  EXPECT_EQ(host.scene.time.timeScale, 1);
}

TEST_F(RopeTest, NothingBeforeTheFirstJump) {
  HookBox(Ahead(2.0f), {0.6f, 0.6f});
  avatar->IsSwinging = false;
  Throw();
  EXPECT_FALSE(rope->IsRopeAttached);
}

TEST_F(RopeTest, CrackedPlatformBreaksAfterTwoRealSecondsUnderSlowMotionAndLetsGoOfTheNewerLine) {
  Player().ActivateBoost(game::BoostType::SlowMotion);
  engine::GameObject* cracked = HookBox(Ahead(2.0f), {0.6f, 0.6f}, true);
  engine::Vector2 elsewhere{300, 20};
  engine::GameObject* sound = HookBox(elsewhere + aim * 2.0f, {0.6f, 0.6f});
  host.Step();
  Throw();
  ASSERT_TRUE(rope->IsRopeAttached);
  EXPECT_EQ(host.scene.time.timeScale, 0.5f);
  // Real time since the hook, one frame for each step taken. Were the platform's two seconds
  // counted in slowed time, it would still stand at the end.
  float since = 1.0f / 60;
  LetGo();
  since += 1.0f / 60;
  // A second line, on a sound platform, inside the two seconds.
  Place(elsewhere);
  Throw();
  since += 1.0f / 60;
  ASSERT_TRUE(rope->IsRopeAttached);
  EXPECT_EQ(host.scene.time.timeScale, 0.5f);
  // Up to 1.9 seconds after the hook, with three frames already spent; the next 0.2 crosses the
  // two seconds.
  host.RunFor(1.9f - since);
  EXPECT_TRUE(cracked->activeSelf());
  EXPECT_TRUE(rope->IsRopeAttached);
  host.RunFor(0.2f);
  EXPECT_FALSE(cracked->activeSelf());
  EXPECT_TRUE(sound->activeSelf());
  // The line goes although the platform it hangs on still stands: the break lets go of whatever
  // line is held.
  EXPECT_FALSE(rope->IsRopeAttached);
}

TEST_F(RopeTest, ReinforcedPlatformsHoldTheLine) {
  auto& player = Player();
  player.GetSkill(game::SkillType::ReinforcedCrackedPlatforms)->UpgradeSkill();
  player.ActivateSkill(game::SkillType::ReinforcedCrackedPlatforms);
  engine::GameObject* cracked = HookBox(Ahead(2.0f), {0.6f, 0.6f}, true);
  host.Step();
  Throw();
  // A second longer than an ordinary cracked platform would last.
  host.RunFor(3);
  EXPECT_TRUE(cracked->activeSelf());
  EXPECT_TRUE(rope->IsRopeAttached);
}

}  // namespace
}  // namespace gameplay_test
