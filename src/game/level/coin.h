#pragma once
#include "engine/core/math.h"
#include "game/level/object_pool.h"

namespace game {

/// A pooled coin; returns to its pool when the level or the coins are reset.
class Coin : public engine::ComponentOf<Coin, PooledObject> {
 public:
  void InitCoin(engine::Vector3 position) { transform().SetPosition(position); }
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _levelReset, _coinsReset;
};

}  // namespace game
