#pragma once
#include "game/level/one_shot_effect.h"

namespace game {

/// Where the avatar falls in: a flash on the surface and a spray of drops. Plays once, then goes
/// back to its pool (the flash below the drops plays with them, so the pool gets it back once both
/// are done).
class WaterSplash : public engine::ComponentOf<WaterSplash, OneShotEffect> {
 public:
  void ShowSplash(engine::Vector3 position) { PlayAt(position); }
};

}  // namespace game
