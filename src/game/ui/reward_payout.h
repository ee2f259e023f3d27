#pragma once
#include <vector>

namespace game {

/// How a reward is split into flying icons: a handful of icons for small rewards, a few more for
/// each doubling, and the truncation remainder in one last icon.
struct RewardPayout {
  /// The number of full shares: the reward (capped) minus 10, 20, 40, ... until nothing is left.
  static int StepCount(int reward);
  /// What each icon carries, in flight order; empty for a reward of 0 or less. Sums to `reward`.
  static std::vector<int> Shares(int reward);
};

}  // namespace game
