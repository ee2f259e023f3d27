#pragma once
#include "game/level/one_shot_effect.h"

namespace game {

/// The pieces of a broken platform: plays once where it is shown, then returns to its pool.
class DebrisEffect : public engine::ComponentOf<DebrisEffect, OneShotEffect> {
 public:
  void ShowDebris(engine::Vector3 position) { PlayAt(position); }
};

}  // namespace game
