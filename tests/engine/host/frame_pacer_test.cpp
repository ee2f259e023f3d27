#include "engine/host/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A simulated clock in microseconds: frames that do some work, then sleep what the pacer says,
// in whole milliseconds with a little oversleep, as SDL_Delay does.
struct SimulatedLoop {
  static constexpr std::uint64_t kTicksPerSecond = 1'000'000;
  FramePacer pacer{kTicksPerSecond};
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
    return double(frameStarts[last] - frameStarts[first]) / kTicksPerSecond;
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
