/*
 * Checks the avatar's own movement rules: the cape's glide, the reset and the first jump. The
 * fixture holds it high in the air without gravity and already marked as swinging, so velocities
 * change only through the code under test.
 */
#include <gtest/gtest.h>

#include "game/gameplay/world_fixture.h"

namespace gameplay_test {
namespace {

struct CharacterTest : WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    FinishTutorial();
    NoGravity();
    Place({150, 20});
    avatar->IsSwinging = true;
    manager->IsGameStarted = true;
  }
  void GiveCape() {
    // The skill is upgraded first and then activated; the assertion confirms that the player
    // manager now reports the cape.
    Player().GetSkill(game::SkillType::Cape)->UpgradeSkill();
    Player().ActivateSkill(game::SkillType::Cape);
    ASSERT_TRUE(game::PlayerManager::Instance()->HasCape());
  }
};

TEST_F(CharacterTest, GlideClampsTheFallToTheGlideSpeedAndKeepsTheHorizontalSpeed) {
  struct Case {
    bool cape;
    float vy;
    float expected;
  };
  float fall = avatar->_fallSpeed;
  // Without the cape nothing is clamped; with it only a fall faster than the glide speed is.
  Case cases[] = {{false, -1.5f * fall, -1.5f * fall},
                  {true, -1.5f * fall, -fall},
                  {true, -0.5f * fall, -0.5f * fall},
                  {true, 1.5f * fall, 1.5f * fall}};
  // The case without the cape has to stay first, since nothing here takes the cape away again.
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "cape " << c.cape << ", vy " << c.vy);
    if (c.cape && !game::PlayerManager::Instance()->HasCape()) GiveCape();
    rope->DetachRope();  // a release: the cape comes out when owned
    EXPECT_EQ(avatar->IsGliding(), c.cape);
    body->SetVelocity({3, c.vy});
    host.Step();
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
    EXPECT_FLOAT_EQ(body->velocity().y, c.expected);
  }
}

TEST_F(CharacterTest, AResetLetsGoOfTheLineWithoutTheCape) {
  GiveCape();
  engine::Vector3 d = rope->AimDirection();
  // Puts a hookable box two units along the aim, where the thrown line will meet it.
  HookBox(engine::Vector2{150, 20} + engine::Vector2{d.x, d.y} * 2.0f, {0.6f, 0.6f});
  host.Press();
  host.Step();
  ASSERT_TRUE(rope->IsRopeAttached);
  avatar->InitCharacter();
  EXPECT_FALSE(rope->IsRopeAttached);
  EXPECT_FALSE(avatar->IsGliding());
  EXPECT_FALSE(avatar->IsSwinging);
}

TEST_F(CharacterTest, ATapInFlightDoesNotJumpAgain) {
  // SetUp already marked the avatar as swinging, so MakeFirstJump must leave this velocity alone.
  body->SetVelocity({1, 0});
  avatar->MakeFirstJump();
  EXPECT_EQ(body->velocity().x, 1);
  EXPECT_EQ(body->velocity().y, 0);
}

}  // namespace
}  // namespace gameplay_test
