#pragma once
#include <cstdint>

namespace engine {

/// Paces frames to a target rate against absolute deadlines, one period apart. A sleep comes in
/// whole milliseconds; what it leaves of the period is carried into the next frame's deadline, so
/// the frames average the target rate exactly (sleeps cut to whole milliseconds alone ran them fast
/// and uneven, 61 to 62 a second for a target of 60).
class FramePacer {
 public:
  /// `ticksPerSecond`: the rate of the clock the times are read from.
  explicit FramePacer(std::uint64_t ticksPerSecond) : ticksPerSecond_(double(ticksPerSecond)) {}

  /// Counts deadlines from `now`, the start of a frame (the first one, or the first after a pause).
  void Restart(std::uint64_t now);
  /// At the end of a frame at `now`: whole milliseconds to sleep before the next frame at `rate`
  /// frames per second (0 for no limit). A frame that ran later than a whole period past its deadline
  /// (a hitch) counts the deadlines afresh from `now` rather than hurrying the frames after it.
  std::uint32_t MillisecondsToWait(std::uint64_t now, int rate);

 private:
  double ticksPerSecond_;
  double deadline_ = 0;  // in ticks; fractional, so no part of a period is lost
  bool started_ = false;
};

}  // namespace engine
