/*
 * Ties a pooled coin to the level reset and coins reset events, either of which sends it back to
 * its pool, and drops both subscriptions on destruction.
 */
#include "game/level/coin.h"

#include "game/gameplay/level_manager.h"
#include "game/level/coins_spawner.h"

namespace game {

void Coin::Awake() {
  PooledObject::Awake();
  _levelReset = LevelManager::OnLevelReseted().Subscribe([this] { ReturnToPool(); });
  _coinsReset = CoinsSpawner::OnCoinsReseted().Subscribe([this] { ReturnToPool(); });
}

void Coin::OnDestroy() {
  _levelReset.Reset();
  _coinsReset.Reset();
}

}  // namespace game
