/*
 * Plays tweens on a test scene, moves time on by hand-fed frames, then compares the animated value
 * with one worked out from the elapsed time. ValueTo gives most tests a linear float tween on a
 * Holder, already playing in the scene's Tweens service. Sequence tests pass such tweens on to a
 * sequence, which then decides when they run. Because frames are stepped explicitly, a count of
 * steps stands for an exact moment in a tween's life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/test_host.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// Fifteen steps make 0.25 s and sixty make one second. The fraction is not exact in binary, so
// values read midway are compared with a tolerance.
constexpr float FRAME = 1.0f / 60.0f;

// Derives from Object so that it can be a tween's target and be passed to KillTweens.
struct Holder : Object {
  float value = 0;
};

// Both lambdas hold the holder by reference, so it must outlive the last step in which the tween
// runs.
std::shared_ptr<ValueTween<float>> ValueTo(Scene& scene, Holder& holder, float to, float duration) {
  auto tween = std::make_shared<ValueTween<float>>(
      [&holder] { return holder.value; }, [&holder](const float& v) { holder.value = v; }, to, duration,
      [](const float& a, const float& b, float t) { return a + (b - a) * t; });
  // The target is what KillTweens matches. Linear easing lets a test expect half the change at
  // half the duration.
  tween->SetTarget(&holder).SetEase(Ease::Linear);
  return scene.Service<Tweens>().Play(tween);
}

TEST(EaseTest, CurvesMatchTheirTableOfValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutBack, 1.0f, 1.0f},        {Ease::OutQuad, -1.0f, 0.0f},   {Ease::InOutCubic, 2.0f, 1.0f},
  };
  // The table also covers input outside 0 to 1: -1 gives the start value and 2 gives the end
  // value. InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
}

class TweenTest : public ::testing::Test {
 protected:
  TestHost host;
  // Bound to a member of host, so host has to be declared first.
  Scene& scene = host.scene;
  Holder holder;
};

TEST_F(TweenTest, UnscaledTweenKeepsItsSpeedWhenTheGameIsPausedOrSlowed) {
  for (float scale : {0.0f, 0.5f, 1.0f}) {
    scene.time.timeScale = scale;
    // The previous round left 1 here, and a tween from 1 to 1 would show no movement.
    holder.value = 0;
    auto unscaled = ValueTo(scene, holder, 1, 0.5f);
    unscaled->SetUnscaledTime();
    Holder scaledHolder;
    auto scaled = ValueTo(scene, scaledHolder, 1, 0.5f);
    host.Steps(15, FRAME);
    EXPECT_NEAR(holder.value, 0.5f, 1e-4f) << "time scale " << scale;
    // At scale 0.5, fifteen frames count as 0.125 s of the 0.5 s, a quarter of the way.
    EXPECT_NEAR(scaledHolder.value, 0.5f * scale, 1e-4f) << "time scale " << scale;
    host.Steps(15, FRAME);
    EXPECT_FLOAT_EQ(holder.value, 1.0f);
    EXPECT_TRUE(unscaled->isComplete());
    // At scales 0 and 0.5 this tween is still unfinished, and its setter writes to scaledHolder,
    // which ends with this round.
    scaled->Kill();
  }
}

TEST_F(TweenTest, KillingATargetWithoutCompletionStopsWhereItIsAndDropsCallbacks) {
  int completed = 0;
  ValueTo(scene, holder, 1, 1)->OnComplete([&] { ++completed; });
  host.Steps(30, FRAME);
  EXPECT_EQ(KillTweens(scene, &holder, false), 1);
  EXPECT_NEAR(holder.value, 0.5f, 1e-4f);
  // Runs past the tween's full second: a tween still alive would reach 1 and count a completion.
  host.Steps(60, FRAME);
  EXPECT_NEAR(holder.value, 0.5f, 1e-4f);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillingATargetWithCompletionJumpsToTheEndAndRunsCallbacksOnce) {
  int completed = 0;
  ValueTo(scene, holder, 1, 1)->SetDelay(5).OnComplete([&] { ++completed; });
  Holder other;
  ValueTo(scene, other, 1, 1);
  // No frame has been stepped and the delay is still pending, so the jump to 1 and the callback
  // both happen inside this call.
  EXPECT_EQ(KillTweens(scene, &holder, true), 1);
  EXPECT_FLOAT_EQ(holder.value, 1.0f);
  EXPECT_EQ(completed, 1);
  host.Steps(120, FRAME);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(other.value, 1.0f) << "other targets' tweens run on";
}

TEST_F(TweenTest, TweenStopsQuietlyOnceItsTargetIsFreed) {
  auto* object = scene.CreateObject("Icon");
  auto tween = ScaleTo(*object, 2.0f, 1);
  host.Steps(10, FRAME);
  // Frees the target after 10 of the tween's 60 frames. The following steps must end the tween
  // without touching the object.
  scene.DestroyImmediate(object);
  host.Steps(10, FRAME);
  EXPECT_FALSE(tween->isActive());
  EXPECT_EQ(scene.Service<Tweens>().RunningCount(), 0);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheWaitEnds) {
  ValueTo(scene, holder, 1, 0.5f)->SetDelay(0.5f);
  host.Steps(15, FRAME);
  holder.value = 0.5f;  // changed during the wait
  host.Steps(15, FRAME);
  EXPECT_NEAR(holder.value, 0.5f, 1e-4f);
  host.Steps(15, FRAME);
  // Halfway from 0.5 to 1. A start value read at creation would give 0.5 here instead.
  EXPECT_NEAR(holder.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithIntervalJoinAndCallback) {
  Holder joined;
  std::vector<std::string> log;
  auto sequence = MakeSequence(scene);
  // Timeline: holder rises from 0 to 0.5 s, joined runs beside it until 0.25 s, the interval lasts
  // until 1.0 s, the callback fires, and holder falls until 1.5 s.
  sequence->Append(ValueTo(scene, holder, 1, 0.5f))
      .Join(ValueTo(scene, joined, 2, 0.25f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("callback at " + std::to_string(holder.value)); })
      .Append(ValueTo(scene, holder, 0, 0.5f));
  sequence->OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);

  host.Steps(15, FRAME);  // 0.25 s: both running side by side
  EXPECT_NEAR(holder.value, 0.5f, 1e-4f);
  EXPECT_NEAR(joined.value, 2.0f, 1e-4f);
  host.Steps(30, FRAME);  // 0.75 s: inside the interval
  EXPECT_FLOAT_EQ(holder.value, 1.0f);
  EXPECT_TRUE(log.empty());
  host.Steps(30, FRAME);  // 1.25 s: the callback ran at 1.0 s, the last step reads its start then
  ASSERT_EQ(log.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // ignores the remaining decimals.
  EXPECT_EQ(log[0].rfind("callback at 1.0", 0), 0u) << log[0];
  EXPECT_NEAR(holder.value, 0.5f, 1e-3f);
  host.Steps(15, FRAME);
  EXPECT_FLOAT_EQ(holder.value, 0.0f);
  EXPECT_EQ(log.back(), "done");
  EXPECT_EQ(scene.Service<Tweens>().RunningCount(), 0);
}

TEST_F(TweenTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  auto sequence = MakeSequence(scene);
  sequence->Append(ValueTo(scene, holder, 1, 0.2f)).Append(ValueTo(scene, holder, 3, 0.4f));
  host.Step(0.3f);  // one long frame: 0.1 s into the second step
  // A quarter of the way from 1 to 3, so the second step also took its start from where the first
  // ended.
  EXPECT_NEAR(holder.value, 1.5f, 1e-4f);
}

TEST_F(TweenTest, SequenceInsertsPiecesAndCallbacksAtTimes) {
  std::vector<float> calls;
  auto sequence = MakeSequence(scene);
  sequence->Insert(0.5f, ValueTo(scene, holder, 1, 0.5f)).InsertCallback(0.25f, [&] { calls.push_back(holder.value); });
  host.Steps(30, FRAME);
  // The callback was added last but runs at 0.25 s, before the inserted tween begins at 0.5 s.
  EXPECT_EQ(calls, std::vector<float>{0.0f});
  EXPECT_NEAR(holder.value, 0.0f, 1e-4f);
  host.Steps(30, FRAME);
  EXPECT_FLOAT_EQ(holder.value, 1.0f);
}

TEST_F(TweenTest, RotationTurnsTheShortWayRound) {
  struct Case {
    float from, to, midway;
  } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 22.5f, 11.25f}, {22.5f, -22.5f, 0}, {-170, 170, -180}, {90, 450, 90}};
  for (const auto& c : cases) {
    auto* object = scene.CreateObject("Turning");
    object->transform().SetLocalRotation(c.from);
    RotateTo(*object, c.to, 1)->SetEase(Ease::Linear);
    host.Steps(30, FRAME);
    EXPECT_NEAR(object->transform().localRotation(), c.midway, 1e-3f) << c.from << " -> " << c.to;
  }
}

TEST(CatmullRomPathTest, PassesThroughEveryPointAndEndsExactly) {
  std::vector<Vector3> points{{0, 0}, {2, 3}, {5, -1}, {6, 4}};
  CatmullRomPath path(points, 10);
  for (const auto& p : points) {
    float best = 1e9f;
    // The position along the path at which an inner point is reached is not known beforehand, so a
    // dense scan looks for the closest approach.
    for (int i = 0; i <= 4000; ++i) {
      Vector3 q = path.At(float(i) / 4000.0f);
      best = std::min(best, Vector2::Distance(q, p));
    }
    EXPECT_LT(best, 0.02f) << p.x << "," << p.y;
  }
  EXPECT_EQ(path.At(0), points.front());
  EXPECT_EQ(path.At(1), points.back());
  for (std::size_t s = 0; s + 1 < points.size(); ++s) {
    EXPECT_NEAR(Vector2::Distance(path.OnSegment(s, 0), points[s]), 0, 1e-5f);
    EXPECT_NEAR(Vector2::Distance(path.OnSegment(s, 1), points[s + 1]), 0, 1e-5f);
  }
}

TEST_F(TweenTest, PathTweenStartsFromTheObjectAndMovesAtEvenSpeed) {
  auto* object = scene.CreateObject("Flyer");
  object->transform().SetPosition({0, 0});
  // The object's own position is the path's start, giving a length of 10 and x = 5 at half time.
  // Starting at the first listed point would give 7.5.
  PathTo(*object, {{5, 0}, {10, 0}}, 1)->SetEase(Ease::Linear);
  host.Steps(30, FRAME);
  EXPECT_NEAR(object->transform().position().x, 5, 0.05f);
  host.Steps(30, FRAME);
  EXPECT_EQ(object->transform().position(), (Vector3{10, 0}));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  DelayedCall(scene, 0.5f, [&] { ++calls; });
  // 29 frames are about 0.483 s, just short of the call; five more pass it with room for rounding.
  host.Steps(29, FRAME);
  EXPECT_EQ(calls, 0);
  host.Steps(5, FRAME);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
