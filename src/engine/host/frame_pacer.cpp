#include "engine/host/frame_pacer.h"

namespace engine {

void FramePacer::Restart(std::uint64_t now) {
  deadline_ = double(now);
  started_ = true;
}

std::uint32_t FramePacer::MillisecondsToWait(std::uint64_t now, int rate) {
  if (rate <= 0) {
    started_ = false;
    return 0;
  }
  if (!started_) Restart(now);
  double period = ticksPerSecond_ / rate;
  deadline_ += period;
  double ahead = deadline_ - double(now);
  if (ahead < -period) {
    deadline_ = double(now);
    return 0;
  }
  if (ahead <= 0) return 0;
  // Rounded down: waking a little early is made up at the next deadline, waking late is not.
  return static_cast<std::uint32_t>(ahead * 1000.0 / ticksPerSecond_);
}

}  // namespace engine
