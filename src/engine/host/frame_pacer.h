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
  explicit FramePacer(std::uint64_t ticksPerSecond) : _ticksPerSecond(double(ticksPerSecond)) {}

  /// Counts deadlines from `now`, the start of a frame (the first one, or the first after a pause).
  void Restart(std::uint64_t now);
  /// At the end of a frame at `now`: whole milliseconds to sleep before the next frame at `rate`
  /// frames per second (0 for no limit). A frame that ran later than a whole period past its deadline
  /// (a hitch) counts the deadlines afresh from `now` rather than hurrying the frames after it.
  std::uint32_t MillisecondsToWait(std::uint64_t now, int rate);
  /// The same wait in clock ticks, whole: for a sleep finer than a millisecond.
  std::uint64_t TicksToWait(std::uint64_t now, int rate);

 private:
  double _ticksPerSecond;
  double _deadline = 0;  // in ticks; fractional, so no part of a period is lost
  bool _started = false;
};

/// How fast a window's frames may go when the display is faster than the scene's target rate.
enum class FrameRateLimit {
  Target,   ///< the scene's target rate (60), in step with the display: every other blank at 120 Hz
  Display,  ///< one frame per refresh of the display
};

/// How one frame is paced: the vertical blanks its present waits for, and the rate slept to after it.
struct Pacing {
  int swapInterval = 0;  ///< blanks per present; 0: the present does not wait for the display
  int sleepRate = 0;     ///< frames a second the host sleeps to after presenting; 0: no sleep
  bool operator==(const Pacing&) const = default;
};

/// Chooses each frame's pacing from the scene's wish and what the display and renderer offer, and
/// checks that presents said to wait for the display really do.
class FramePacing {
 public:
  explicit FramePacing(std::uint64_t ticksPerSecond)
      : _ticksPerSecond(double(ticksPerSecond)), _pacer(ticksPerSecond) {}

  /// The most blanks the renderer can wait for per present: 0 when it cannot wait for them at all (the
  /// software renderer, no display; SDL would only imitate it with whole-millisecond sleeps).
  void SetSwapIntervalsOffered(int most) { _offered = most < 0 ? 0 : most; }
  int swapIntervalsOffered() const { return _offered; }

  /// The pacing for a scene asking `targetRate` frames a second (-1: as fast as the display allows)
  /// and `vSyncCount` blanks a frame (0: paced by the target rate), on a display refreshing
  /// `displayHz` times a second (0: not known). Frames are presented in step with the display
  /// wherever it can be waited for, whatever `vSyncCount` says: presenting out of step tears.
  Pacing Plan(int targetRate, int vSyncCount, int displayHz, FrameRateLimit limit) const;

  /// Counts deadlines afresh from `now` (the first frame, or the first after a pause).
  void Restart(std::uint64_t now);
  /// After presenting a frame paced by `pacing` at `now`: clock ticks to sleep. Presents that
  /// came back faster than the display could have shown them, over a second of frames, mean the
  /// driver took the swap interval and ignored it: from then on only one blank is offered (after
  /// more than one was ignored) or none, and the frames are paced by sleeping.
  std::uint64_t AfterPresent(std::uint64_t now, const Pacing& pacing, int displayHz);

 private:
  double _ticksPerSecond;
  FramePacer _pacer;
  int _offered = 0;
  // The check of the presents in step with the display.
  Pacing _checked;
  std::uint64_t _checkStart = 0;
  int _checkedFrames = -1;  // -1: the next present starts a check
};

}  // namespace engine
