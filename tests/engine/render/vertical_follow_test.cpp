/*
 * Checks a component that lifts a camera with its target once the target passes a line above the
 * camera's parent, then lowers it by exponential easing. Each test moves the target, steps the
 * host and compares the lift with one worked out from the line, the trail limit and the return
 * rate.
 */
#include "engine/render/vertical_follow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/host/test_host.h"

namespace engine {
namespace {

struct VerticalFollowTest : ::testing::Test {
  TestHost host;
  GameObject* frame = host.scene.CreateObject("Frame");
  GameObject* camera = host.scene.CreateObject("Camera", frame);
  GameObject* target = host.scene.CreateObject("Target");
  VerticalFollow* follow = nullptr;

  void SetUp() override {
    frame->transform().SetPosition({5, 0.6f, 0});
    frame->transform().SetLocalScale({18, 1, 1});
    follow = camera->AddComponent<VerticalFollow>();
    follow->target = target;
    follow->topLine = 3;
    follow->maxTrail = 1;
    follow->returnRate = 3;
  }
  void TargetAt(float y) { target->transform().SetPosition({5, y, 0}); }
  float CameraY() { return camera->transform().position().y; }
};

// The line is the frame's height plus topLine, 0.6 + 3 = 3.6, so a target at 5.6 asks for a lift
// of 2. The order of the cases matters: each starts from the lift the one before left.
TEST_F(VerticalFollowTest, RisesAtOnceAboveTheLineAndEasesBackDownNeverTrailingFar) {
  const float ease = 1 - std::exp(-3.0f / 60);
  struct Case {
    float targetY, lift;
  } cases[] = {
      {2.0f, 0},                                        // below the line (3.6): at rest
      {5.6f, 2.0f},                                     // above it: up with the target
      {7.6f, 4.0f},        {7.0f, 4.0f - 0.6f * ease},  // coming down: eases after it
      {1.0f, 1.0f},                                     // fallen far at once: trails by at most 1
      {1.0f, 1.0f - ease},                              // and eases back to rest
  };
  for (const Case& c : cases) {
    TargetAt(c.targetY);
    host.Step();
    EXPECT_NEAR(follow->lift(), c.lift, 1e-4f) << "target at " << c.targetY;
    EXPECT_NEAR(CameraY(), 0.6f + c.lift, 1e-4f) << "target at " << c.targetY;
  }
  host.RunFor(2);
  EXPECT_LT(follow->lift(), 0.01f);
  // Sideways it stays with its parent.
  frame->transform().SetPosition({40, 0.6f, 0});
  host.Step();
  EXPECT_NEAR(camera->transform().position().x, 40, 1e-4f);
}

TEST_F(VerticalFollowTest, EasesBackAtTheSamePaceWhateverTheFrameRate) {
  float after[2];
  int i = 0;
  // Falling from 4.6 to 3.0 takes the wanted lift from 1 to 0, just within maxTrail, so easing
  // alone acts.
  for (float dt : {1 / 30.0f, 1 / 120.0f}) {
    TargetAt(4.6f);
    host.Step(dt);
    ASSERT_NEAR(follow->lift(), 1, 1e-4f);
    TargetAt(3.0f);
    host.RunFor(0.5f, dt);
    after[i++] = follow->lift();
  }
  EXPECT_NEAR(after[0], after[1], 1e-3f);
  EXPECT_NEAR(after[0], std::exp(-1.5f), 1e-3f);
}

}  // namespace
}  // namespace engine
