#include "engine/host/frame_pacer.h"

#include <algorithm>

namespace engine {

void FramePacer::Restart(std::uint64_t now) {
  _deadline = double(now);
  _started = true;
}

std::uint32_t FramePacer::MillisecondsToWait(std::uint64_t now, int rate) {
  // Rounded down: waking a little early is made up at the next deadline, waking late is not.
  return static_cast<std::uint32_t>(double(TicksToWait(now, rate)) * 1000.0 / _ticksPerSecond);
}

std::uint64_t FramePacer::TicksToWait(std::uint64_t now, int rate) {
  if (rate <= 0) {
    _started = false;
    return 0;
  }
  if (!_started) Restart(now);
  double period = _ticksPerSecond / rate;
  _deadline += period;
  double ahead = _deadline - double(now);
  if (ahead < -period) {
    _deadline = double(now);
    return 0;
  }
  if (ahead <= 0) return 0;
  return static_cast<std::uint64_t>(ahead);
}

namespace {
constexpr int ASSUMED_DISPLAY_HZ = 60;
constexpr int CHECK_FRAMES = 60;
}  // namespace

Pacing FramePacing::Plan(int targetRate, int vSyncCount, int displayHz, FrameRateLimit limit) const {
  if (_offered == 0) {
    // Nothing waits for the display: sleep to the rate asked for.
    if (vSyncCount > 0) return {0, std::max(displayHz, ASSUMED_DISPLAY_HZ) / vSyncCount};
    if (limit == FrameRateLimit::Display && displayHz > 0) return {0, displayHz};
    return {0, std::max(targetRate, 0)};
  }
  if (vSyncCount > 0) {
    if (vSyncCount <= _offered) return {vSyncCount, 0};
    return {1, std::max(displayHz, ASSUMED_DISPLAY_HZ) / vSyncCount};
  }
  if (limit == FrameRateLimit::Display || targetRate <= 0 || displayHz <= 0) return {1, 0};
  // The whole number of blanks that keeps the target rate or a little above: every other blank at
  // 120 or 144 Hz, every one at 60 or 90. Displays report whole hertz, 119 for 119.88: allow for it.
  int blanks = std::max(1, (displayHz + 2) / targetRate);
  if (blanks <= _offered) return {blanks, 0};
  // Only every blank can be waited for: the sleeps keep the rate, the present keeps it in step.
  return {1, (displayHz + blanks / 2) / blanks};
}

void FramePacing::Restart(std::uint64_t now) {
  _pacer.Restart(now);
  _checkedFrames = -1;
}

std::uint64_t FramePacing::AfterPresent(std::uint64_t now, const Pacing& pacing, int displayHz) {
  if (pacing.swapInterval > 0 && pacing.sleepRate == 0) {
    if (_checkedFrames < 0 || !(pacing == _checked)) {
      _checked = pacing;
      _checkStart = now;
      _checkedFrames = 0;
    } else if (++_checkedFrames == CHECK_FRAMES) {
      double hz = displayHz > 0 ? displayHz : ASSUMED_DISPLAY_HZ;
      double shortest = 0.75 * CHECK_FRAMES * pacing.swapInterval * _ticksPerSecond / hz;
      // One blank may still be honoured where more are not: try that before giving up on waiting.
      if (double(now - _checkStart) < shortest) _offered = pacing.swapInterval > 1 ? 1 : 0;
      _checkStart = now;
      _checkedFrames = 0;
    }
  } else {
    _checkedFrames = -1;
  }
  // The pacer follows along even while the display paces, so a change to sleeping starts from now.
  if (pacing.sleepRate == 0) {
    _pacer.Restart(now);
    return 0;
  }
  return _pacer.TicksToWait(now, pacing.sleepRate);
}

}  // namespace engine
