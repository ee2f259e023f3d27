/*
 * Starts coroutines on a component in a test scene, steps the host's frames by hand and reads the
 * counters that the coroutines change. Each counter is a local of the test body, held by
 * reference, so a routine may be resumed only while that body is running. Frame counts are exact,
 * which is why the tests can tell a routine that stopped from one that merely ran late.
 */
#include "engine/time/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/host/test_host.h"
#include "engine/scene/game_object.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

class Owner : public ComponentOf<Owner> {};

Routine WaitScaled(int& done, float seconds) {
  co_await WaitForSeconds{seconds};
  ++done;
}
Routine WaitReal(int& done, float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  ++done;
}
// Has no end of its own, so the count is the number of frames on which it was resumed before
// something stopped it.
Routine CountFrames(int& frames) {
  for (;;) {
    co_await WaitForNextFrame{};
    ++frames;
  }
}
Routine Child(int& step) {
  step = 1;
  co_await WaitForNextFrame{};
  step = 2;
}
Routine Parent(int& step, bool& after) {
  co_await Child(step);
  after = true;
}
Routine Fails() {
  co_await WaitForNextFrame{};
  throw std::runtime_error("routine failed");
}

struct RoutineTest : ::testing::Test {
  TestHost host;
  // Must stay below host: members are initialised in declaration order, and this initialiser
  // creates an object in the host's scene.
  Owner* owner = host.scene.CreateObject("Owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
  int scaled = 0, real = 0;
  host.scene.time.timeScale = 0;
  owner->StartRoutine(WaitScaled(scaled, 0.5f));
  owner->StartRoutine(WaitReal(real, 0.5f));
  host.RunFor(1.0f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  host.scene.time.timeScale = 1;
  // No scaled time passed during the first second, so the full 0.5 s wait is still ahead; the
  // extra 0.05 s leaves room for frame rounding.
  host.RunFor(0.55f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, HalfTimeScaleDoublesAScaledWait) {
  int scaled = 0, real = 0;
  host.scene.time.timeScale = 0.5f;
  owner->StartRoutine(WaitScaled(scaled, 1.0f));
  owner->StartRoutine(WaitReal(real, 1.0f));
  // 1.05 real seconds are 0.525 scaled ones, short of the wait of 1; one more second brings them
  // to 1.025.
  host.RunFor(1.05f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  host.RunFor(1.0f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int frames = 0;
  owner->StartRoutine(CountFrames(frames));
  host.Steps(5);
  EXPECT_EQ(frames, 5);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  int step = 0;
  bool after = false;
  owner->StartRoutine(Parent(step, after));
  // Both routines run inside StartRoutine as far as the child's first wait, so the step is 1
  // before any frame.
  EXPECT_EQ(step, 1);
  EXPECT_FALSE(after);
  host.Step();
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  int frames = 0;
  owner->StartRoutine(CountFrames(frames));
  host.Step();
  owner->gameObject().SetActive(false);
  host.Steps(3);
  EXPECT_EQ(frames, 1);

  int more = 0;
  owner->gameObject().SetActive(true);
  owner->StartRoutine(CountFrames(more));
  host.scene.Destroy(&owner->gameObject());
  // Destroying takes effect late: the first of these steps still resumes the routine once, then it
  // ends with its object.
  host.Steps(3);
  EXPECT_EQ(more, 1);
  EXPECT_EQ(host.scene.runningRoutines(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  int frames = 0;
  RoutineHandle handle = owner->StartRoutine(CountFrames(frames));
  host.Step();
  owner->StopRoutine(handle);
  host.Steps(3);
  EXPECT_EQ(frames, 1);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  testing_support::LogCapture log;
  int frames = 0;
  owner->StartRoutine(Fails());
  // Started after the failing routine, this one shows that the exception neither reaches the
  // host's step nor holds up other routines.
  owner->StartRoutine(CountFrames(frames));
  host.Steps(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(frames, 3);
}

}  // namespace
