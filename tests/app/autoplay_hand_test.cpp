// The built-in player's hand below expert skill: how late, how unevenly and how reproducibly it acts,
// frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/session.h"

namespace {

/// Frames from the frame a change is wanted to the frame the hand makes it (0: on that frame).
int FramesToChange(app::Hand& hand, bool want, bool surprised) {
  for (int frame = 0; frame < 200; ++frame)
    if (hand.Frame(want, surprised) == want) return frame;
  return -1;
}

struct Delays {
  std::vector<int> press, surprisePress, release;
};

Delays Measure(app::AutoplaySkill skill, std::uint64_t seed, int trials) {
  app::Hand hand(app::HandLimits::For(skill), seed);
  Delays d;
  for (int i = 0; i < trials; ++i) {
    d.press.push_back(FramesToChange(hand, true, false));
    d.release.push_back(FramesToChange(hand, false, false));
    d.surprisePress.push_back(FramesToChange(hand, true, true));
    hand.Reset(false);
  }
  return d;
}

double Mean(const std::vector<int>& v) {
  double sum = 0;
  for (int x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

}  // namespace

TEST(AutoplayHand, TheExpertActsOnTheFrameItDecides) {
  app::Hand hand(app::HandLimits::For(app::AutoplaySkill::Expert), 7);
  EXPECT_TRUE(hand.Frame(true));
  EXPECT_TRUE(hand.Frame(true));
  EXPECT_FALSE(hand.Frame(false, true));
  EXPECT_TRUE(hand.Frame(true, true));
}

TEST(AutoplayHand, NoviceAndCasualAnswerASurpriseAfterTheirReactionTimeAndWhatTheySeeComingWithinAFewFrames) {
  struct Case {
    app::AutoplaySkill skill;
    double reactionFrames;  // 350 ms and 220 ms at 60 frames a second
  };
  for (const Case& c : {Case{app::AutoplaySkill::Novice, 21}, Case{app::AutoplaySkill::Casual, 13}}) {
    Delays d = Measure(c.skill, 42, 400);
    EXPECT_NEAR(Mean(d.surprisePress), c.reactionFrames, 0.5);
    EXPECT_GE(*std::min_element(d.surprisePress.begin(), d.surprisePress.end()), c.reactionFrames - 8);
    EXPECT_LE(*std::max_element(d.surprisePress.begin(), d.surprisePress.end()), c.reactionFrames + 8);
    // Uneven: not every answer on the same frame.
    EXPECT_NE(*std::min_element(d.surprisePress.begin(), d.surprisePress.end()),
              *std::max_element(d.surprisePress.begin(), d.surprisePress.end()));
    // Foreseen presses come within a few frames, never before they are wanted.
    EXPECT_GE(*std::min_element(d.press.begin(), d.press.end()), 0);
    EXPECT_LE(*std::max_element(d.press.begin(), d.press.end()), 5);
    EXPECT_GT(std::count_if(d.press.begin(), d.press.end(), [](int f) { return f > 0; }), 0);
  }
}

TEST(AutoplayHand, NowAndThenAReleaseSlipsWellLateAndTheNoviceSlipsMoreOftenThanTheCasual) {
  auto slips = [](app::AutoplaySkill skill) {
    Delays d = Measure(skill, 9, 1000);
    return std::count_if(d.release.begin(), d.release.end(), [](int f) { return f >= 3; });
  };
  long novice = slips(app::AutoplaySkill::Novice), casual = slips(app::AutoplaySkill::Casual);
  EXPECT_GT(casual, 10);
  EXPECT_GT(novice, casual);
  EXPECT_EQ(slips(app::AutoplaySkill::Expert), 0);
}

TEST(AutoplayHand, TheSameSeedPlaysTheSameHandFrameByFrameAndAnotherSeedDoesNot) {
  Delays a = Measure(app::AutoplaySkill::Casual, 5, 60), b = Measure(app::AutoplaySkill::Casual, 5, 60),
         c = Measure(app::AutoplaySkill::Casual, 6, 60);
  EXPECT_EQ(a.surprisePress, b.surprisePress);
  EXPECT_EQ(a.release, b.release);
  EXPECT_NE(a.surprisePress, c.surprisePress);
}

TEST(AutoplayHand, ADecidedChangeHappensEvenIfTheWishPassesAndIsForgottenOnlyWhenCancelled) {
  app::Hand hand(app::HandLimits::For(app::AutoplaySkill::Novice), 3);
  ASSERT_FALSE(hand.Frame(true, true));  // decided now, made some frames later
  int frames = 1;
  while (!hand.Frame(false) && frames < 100) ++frames;  // the wish has passed: it is pressed anyway
  EXPECT_GT(frames, 5);
  EXPECT_LT(frames, 100);

  app::Hand cancelled(app::HandLimits::For(app::AutoplaySkill::Novice), 3);
  ASSERT_FALSE(cancelled.Frame(true, true));
  cancelled.Cancel();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(cancelled.Frame(false));
}

TEST(AutoplayHand, ATapLetsGoOnItsOwnAfterTheTapLength) {
  app::Hand hand(app::HandLimits::For(app::AutoplaySkill::Casual), 1);
  hand.Reset(true);
  hand.LetGoAfter(6);
  int frames = 0;
  while (hand.Frame(true)) ++frames;
  EXPECT_EQ(frames, 6);
}
