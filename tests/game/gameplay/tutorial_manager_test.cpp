#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/gameplay/world_fixture.h"

namespace gameplay_test {
namespace {

using game::TutorialStep;

/// A new player in flight, with the tutorial's label wired and a platform ahead.
struct TutorialTest : WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    label = host.scene.CreateObject("TutorialText")->AddComponent<engine::Label>();
    tutorial = game::TutorialManager::Instance();
    tutorial->_tutorialDescText = label;
    NoGravity();
    Place({150, 20});
    manager->IsGameStarted = true;
    ASSERT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step1ShowTutorial);
    tutorial->TryToShowNextTutorialStep(TutorialStep::Step1ShowTutorial);
    host.Step();
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->text, "Tap to jump");
  }
  engine::GameObject* PlatformAhead() {
    engine::Vector3 d = rope->AimDirection();
    return HookBox(engine::Vector2{150, 20} + engine::Vector2{d.x, d.y} * 2.0f, {0.6f, 0.6f});
  }
  void Jump() {
    avatar->MakeFirstJump();
    body->SetVelocity({});
    ASSERT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step3ThrowLine);
  }
  engine::Label* label = nullptr;
  game::TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, LineStepWaitsSixtyFiveHundredthsOfRealTimeEvenInSlowMotionThenFreezes) {
  PlatformAhead();
  Jump();
  EXPECT_FALSE(label->gameObject().activeSelf());
  EXPECT_TRUE(tutorial->ShouldLockRopeThrowing());
  host.scene.time.timeScale = 0.5f;
  host.RunFor(0.6f);
  EXPECT_EQ(host.scene.time.timeScale, 0.5f);
  // A press now is refused.
  host.Press();
  host.Step();
  host.Release();
  EXPECT_FALSE(rope->IsRopeAttached);
  host.RunFor(0.1f);
  EXPECT_EQ(host.scene.time.timeScale, 0);
  EXPECT_FALSE(tutorial->ShouldLockRopeThrowing());
  host.Step();
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text, "Tap and Hold to throw line");
}

TEST_F(TutorialTest, TheFrozenPressHooksEndsTheTutorialAndRunsTimeAtOneEvenWithSlowMotion) {
  Player().ActivateBoost(game::BoostType::SlowMotion);
  PlatformAhead();
  Jump();
  host.RunFor(0.7f);
  ASSERT_EQ(host.scene.time.timeScale, 0);
  host.Press();
  host.Step();
  EXPECT_TRUE(rope->IsRopeAttached);
  EXPECT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step4TutorialFinished);
  EXPECT_EQ(Player().CurrentTutorialStep(), TutorialStep::Step4TutorialFinished);
  EXPECT_EQ(host.scene.time.timeScale, 1);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(TutorialTest, AMissInTheFrozenStepStillEndsIt) {
  Jump();
  host.RunFor(0.7f);
  host.Press();
  host.Step();
  EXPECT_FALSE(rope->IsRopeAttached);
  EXPECT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step4TutorialFinished);
  EXPECT_EQ(host.scene.time.timeScale, 1);
  // Finished for good: later calls change nothing and no press is refused.
  tutorial->TryToShowNextTutorialStep(TutorialStep::Step1ShowTutorial);
  EXPECT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step4TutorialFinished);
  EXPECT_FALSE(tutorial->ShouldLockRopeThrowing());
}

// The profile moved on before the line step's delay was over (finished at once, as a returning
// player's profile loaded over it): the delay then neither freezes the game nor shows its words.
TEST_F(TutorialTest, ATutorialMovedOnBeforeTheDelayNeverFreezesTheGame) {
  Jump();
  game::PlayerManager::Instance()->Player().NextTutorialStep();
  ASSERT_EQ(tutorial->CurrentTutorialStep, TutorialStep::Step4TutorialFinished);
  host.RunFor(1.0f);
  EXPECT_EQ(host.scene.time.timeScale, 1);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

}  // namespace
}  // namespace gameplay_test
