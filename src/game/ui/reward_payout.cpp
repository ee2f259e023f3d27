/*
 * Splits a reward into icon amounts that add up to it, using a step count that grows slowly as the
 * reward doubles.
 */
#include "game/ui/reward_payout.h"

#include <algorithm>

#include "game/core/constants.h"

namespace game {

int RewardPayout::StepCount(int reward) {
  if (reward <= 0) return 0;
  // 64-bit: the subtracted amounts double past the int range for the largest rewards.
  long long remaining = std::min(reward, Constants::MAX_CURRENCY_ANIMATION_AMOUNT);
  long long perImage = Constants::CURRENCY_AMOUNT_PER_IMAGE;
  int steps = 0;
  while (remaining > 0) {
    remaining -= perImage;
    perImage *= 2;
    ++steps;
  }
  return steps;
}

std::vector<int> RewardPayout::Shares(int reward) {
  std::vector<int> shares;
  int steps = StepCount(reward);
  if (steps == 0) return shares;
  // With 10 per image and a cap above 75, a reward of 75 takes 4 steps: four shares of 18, then 3
  // left over.
  int share = reward / steps;
  int remaining = reward;
  for (int i = 0; i < steps; ++i) {
    shares.push_back(share);
    remaining -= share;
  }
  if (remaining > 0) shares.push_back(remaining);
  return shares;
}

}  // namespace game
