#include "engine/host/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A simulated clock in microseconds: frames that do some work, then sleep what the pacer says,
// in whole milliseconds with a little oversleep, as SDL_Delay does.
struct SimulatedLoop {
  static constexpr std::uint64_t TICKS_PER_SECOND = 1'000'000;
  FramePacer pacer{TICKS_PER_SECOND};
  std::uint64_t now = 5'000'000;
  std::vector<std::uint64_t> frameStarts;

  SimulatedLoop() { pacer.Restart(now); }
  void Frame(std::uint64_t workMicroseconds, int rate = 60) {
    frameStarts.push_back(now);
    now += workMicroseconds;
    std::uint32_t wait = pacer.MillisecondsToWait(now, rate);
    if (wait > 0) now += wait * 1000 + 80;
  }
  double SecondsBetween(std::size_t first, std::size_t last) const {
    return double(frameStarts[last] - frameStarts[first]) / TICKS_PER_SECOND;
  }
};

TEST(FramePacerTest, FramesAverageSixtyAFrameRateWithWholeMillisecondSleeps) {
  SimulatedLoop loop;
  // Work that varies from frame to frame, well within the period.
  for (int i = 0; i < 1201; ++i) loop.Frame(2000 + (i * 3137) % 9000);
  double fps = 1200 / loop.SecondsBetween(0, 1200);
  EXPECT_NEAR(fps, 60.0, 0.01);
  // And no frame strays far from its deadline.
  for (std::size_t i = 1; i < loop.frameStarts.size(); ++i) {
    double gap = double(loop.frameStarts[i] - loop.frameStarts[i - 1]) / 1000.0;
    EXPECT_GT(gap, 15.5) << i;
    EXPECT_LT(gap, 17.9) << i;
  }
}

TEST(FramePacerTest, AHitchStartsTheDeadlinesAfreshInsteadOfRushingTheFramesAfterIt) {
  SimulatedLoop loop;
  for (int i = 0; i < 10; ++i) loop.Frame(3000);
  loop.Frame(250'000);  // a quarter of a second stuck
  for (int i = 0; i < 5; ++i) loop.Frame(3000);
  // The frame after the hitch starts at once; the ones after it a period apart again.
  for (std::size_t i = 12; i < loop.frameStarts.size(); ++i) {
    double gap = double(loop.frameStarts[i] - loop.frameStarts[i - 1]) / 1000.0;
    EXPECT_GT(gap, 15.5) << i;
  }
}

TEST(FramePacerTest, AFrameRunningLateIsMadeUpByTheNextSoTheAverageHolds) {
  SimulatedLoop loop;
  // Every third frame takes longer than a period, by less than a period.
  for (int i = 0; i < 601; ++i) loop.Frame(i % 3 == 0 ? 20'000 : 4000);
  EXPECT_NEAR(600 / loop.SecondsBetween(0, 600), 60.0, 0.05);
}

TEST(FramePacerTest, NoRateMeansNoWaitAndRestartingCountsFromTheGivenMoment) {
  FramePacer pacer(1000);
  EXPECT_EQ(pacer.MillisecondsToWait(100, 0), 0u);
  pacer.Restart(10'000);
  EXPECT_EQ(pacer.MillisecondsToWait(10'004, 50), 16u);  // 20 ms period, 4 spent
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FramePacingTest, PlansPresentsInStepWithTheDisplayAtTheTargetRateOrTheDisplays) {
  struct Case {
    const char* what;
    int offered, targetRate, vSyncCount, displayHz;
    FrameRateLimit limit;
    Pacing expected;
  };
  constexpr auto TARGET = FrameRateLimit::Target;
  constexpr auto DISPLAY = FrameRateLimit::Display;
  for (const auto& c : {
           Case{"60 Hz: every blank", 4, 60, 0, 60, TARGET, {1, 0}},
           Case{"59 Hz (59.94): every blank", 4, 60, 0, 59, TARGET, {1, 0}},
           Case{"120 Hz: every other blank", 4, 60, 0, 120, TARGET, {2, 0}},
           Case{"119 Hz (119.88): every other blank", 4, 60, 0, 119, TARGET, {2, 0}},
           Case{"144 Hz: every other blank, 72 a second, not below the target", 4, 60, 0, 144, TARGET, {2, 0}},
           Case{"90 Hz: every blank", 4, 60, 0, 90, TARGET, {1, 0}},
           Case{"240 Hz: every fourth blank", 4, 60, 0, 240, TARGET, {4, 0}},
           Case{"120 Hz at the display's rate", 4, 60, 0, 120, DISPLAY, {1, 0}},
           Case{"an unknown rate: every blank", 4, 60, 0, 0, TARGET, {1, 0}},
           Case{"no target: every blank", 4, -1, 0, 120, TARGET, {1, 0}},
           Case{"120 Hz, only every blank waitable: sleeps keep 60", 1, 60, 0, 120, TARGET, {1, 60}},
           Case{"a blank count asked for", 4, 60, 2, 60, TARGET, {2, 0}},
           Case{"more blanks asked than waitable", 1, 60, 2, 120, TARGET, {1, 60}},
           Case{"no vertical sync: sleeps to the target", 0, 60, 0, 60, TARGET, {0, 60}},
           Case{"no vertical sync on 120 Hz: sleeps to the target", 0, 60, 0, 120, TARGET, {0, 60}},
           Case{"no vertical sync on 120 Hz at the display's rate", 0, 60, 0, 120, DISPLAY, {0, 120}},
           Case{"no vertical sync, unknown rate, at the display's rate", 0, 60, 0, 0, DISPLAY, {0, 60}},
           Case{"no vertical sync and no target: no sleep", 0, -1, 0, 60, TARGET, {0, 0}},
       }) {
    FramePacing pacing(1'000'000);
    pacing.SetSwapIntervalsOffered(c.offered);
    Pacing plan = pacing.Plan(c.targetRate, c.vSyncCount, c.displayHz, c.limit);
    EXPECT_EQ(plan.swapInterval, c.expected.swapInterval) << c.what;
    EXPECT_EQ(plan.sleepRate, c.expected.sleepRate) << c.what;
  }
}

// A simulated display and clock in microseconds: a present that waits for blanks is shown at the first
// blank at least `swapInterval` blanks after the last one shown, and returns then; one that does not
// wait returns at once. A sleep oversleeps a little, as the system's do.
struct SimulatedDisplay {
  static constexpr std::uint64_t TICKS_PER_SECOND = 1'000'000;
  explicit SimulatedDisplay(int hz, int offered, FrameRateLimit limit = FrameRateLimit::Target, int honoured = 4)
      : hz(hz), limit(limit), honoured(honoured) {
    pacing.SetSwapIntervalsOffered(offered);
    pacing.Restart(now);
  }
  int hz;
  FrameRateLimit limit;
  int honoured;  // the most blanks the driver really waits for; 0: it takes the swap interval and ignores it
  FramePacing pacing{TICKS_PER_SECOND};
  std::uint64_t now = 3'000'000;
  double lastShown = -1;  // in blanks
  std::vector<std::uint64_t> frameStarts;
  std::vector<Pacing> plans;

  double Blank() const { return double(TICKS_PER_SECOND) / hz; }
  void Frame(std::uint64_t workMicroseconds) {
    frameStarts.push_back(now);
    Pacing plan = pacing.Plan(60, 0, hz, limit);
    plans.push_back(plan);
    now += workMicroseconds;
    if (int interval = std::min(plan.swapInterval, honoured); interval > 0) {
      double blank = std::ceil(double(now) / Blank());
      if (lastShown >= 0) blank = std::max(blank, lastShown + interval);
      lastShown = blank;
      now = static_cast<std::uint64_t>(std::ceil(blank * Blank()));
    }
    if (std::uint64_t wait = pacing.AfterPresent(now, plan, hz)) now += wait + 60;
  }
  double Interval(std::size_t i) const { return double(frameStarts[i] - frameStarts[i - 1]) / 1000.0; }
  double Rate(std::size_t first, std::size_t last) const {
    return double(last - first) * TICKS_PER_SECOND / double(frameStarts[last] - frameStarts[first]);
  }
};

std::uint64_t Work(int i) { return 2000 + (i * 3137) % 4000; }  // 2 to 6 ms, uneven

TEST(FramePacingTest, OnA120HzDisplayTheTargetShowsEveryFrameForTwoBlanksAndTheDisplayRateForOne) {
  struct Case {
    FrameRateLimit limit;
    double interval, rate;
  };
  for (const auto& [limit, interval, rate] :
       {Case{FrameRateLimit::Target, 1000.0 / 60, 60}, Case{FrameRateLimit::Display, 1000.0 / 120, 120}}) {
    SimulatedDisplay display(120, 4, limit);
    for (int i = 0; i < 241; ++i) display.Frame(Work(i));
    // Even: after the first, every frame is on screen for the same number of blanks, no beat.
    for (std::size_t i = 2; i < display.frameStarts.size(); ++i)
      ASSERT_NEAR(display.Interval(i), interval, 0.002) << "frame " << i;
    EXPECT_NEAR(display.Rate(1, 240), rate, 0.01);
  }
}

TEST(FramePacingTest, WhereOnlyEveryBlankCanBeWaitedForSleepsKeep60AndThePresentsStayInStep) {
  SimulatedDisplay display(120, 1);
  for (int i = 0; i < 601; ++i) display.Frame(Work(i));
  EXPECT_EQ(display.plans.back(), (Pacing{1, 60}));
  EXPECT_NEAR(display.Rate(1, 600), 60, 0.05);
  int notTwoBlanks = 0;
  for (std::size_t i = 2; i < display.frameStarts.size(); ++i) {
    double blanks = display.Interval(i) / (1000.0 / 120);
    // Each frame starts just after a blank...
    EXPECT_NEAR(blanks, std::round(blanks), 0.01) << "frame " << i;
    notTwoBlanks += std::lround(blanks) != 2;
  }
  // ...and, at the display's own rate, two blanks after the last.
  EXPECT_EQ(notTwoBlanks, 0);
}

TEST(FramePacingTest, WithoutVerticalSyncTheSleepsCarryTheLeftoverSoFramesCome60ASecondEvenly) {
  for (int hz : {60, 120}) {
    SimulatedDisplay display(hz, 0);
    for (int i = 0; i < 1201; ++i) display.Frame(Work(i));
    EXPECT_EQ(display.plans.back(), (Pacing{0, 60}));
    EXPECT_NEAR(display.Rate(0, 1200), 60, 0.01) << hz;
    // Each sleep's oversleep comes off the next one: no interval strays by more than it.
    for (std::size_t i = 2; i < display.frameStarts.size(); ++i)
      ASSERT_NEAR(display.Interval(i), 1000.0 / 60, 0.07) << hz << " Hz, frame " << i;
  }
}

TEST(FramePacingTest, WithoutVerticalSyncTheDisplayRateSettingSleepsToTheDisplaysRate) {
  SimulatedDisplay display(120, 0, FrameRateLimit::Display);
  for (int i = 0; i < 1201; ++i) display.Frame(Work(i));
  EXPECT_EQ(display.plans.back(), (Pacing{0, 120}));
  EXPECT_NEAR(display.Rate(0, 1200), 120, 0.02);
}

TEST(FramePacingTest, ADriverThatIgnoresTheSwapIntervalIsFoundOutAndTheFramesAreSleptTo60) {
  SimulatedDisplay display(60, 4, FrameRateLimit::Target, /*honoured=*/0);
  for (int i = 0; i < 300; ++i) display.Frame(Work(i));
  EXPECT_EQ(display.plans.front(), (Pacing{1, 0}));
  EXPECT_EQ(display.pacing.swapIntervalsOffered(), 0);
  EXPECT_EQ(display.plans.back(), (Pacing{0, 60}));
  EXPECT_NEAR(display.Rate(150, 299), 60, 0.05);
}

TEST(FramePacingTest, ADriverThatWaitsForOneBlankButNotTwoKeepsThePresentsInStepAndSleepsTo60) {
  SimulatedDisplay display(120, 4, FrameRateLimit::Target, /*honoured=*/1);
  for (int i = 0; i < 301; ++i) display.Frame(Work(i));
  EXPECT_EQ(display.plans.front(), (Pacing{2, 0}));
  EXPECT_EQ(display.pacing.swapIntervalsOffered(), 1);
  EXPECT_EQ(display.plans.back(), (Pacing{1, 60}));
  EXPECT_NEAR(display.Rate(150, 300), 60, 0.05);
}

TEST(FramePacingTest, PresentsThatWaitForTheDisplayAreTrusted) {
  SimulatedDisplay display(60, 4);
  for (int i = 0; i < 300; ++i) display.Frame(Work(i));
  EXPECT_EQ(display.pacing.swapIntervalsOffered(), 4);
  EXPECT_EQ(display.plans.back(), (Pacing{1, 0}));
}

}  // namespace
}  // namespace engine
