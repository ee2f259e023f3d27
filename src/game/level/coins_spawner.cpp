#include "game/level/coins_spawner.h"

#include <algorithm>

#include "game/gameplay/level_manager.h"
#include "game/level/coin.h"
#include "game/level/platforms_spawner.h"

namespace game {

engine::Event<>& CoinsSpawner::OnCoinsReseted() {
  static engine::Event<> event;
  return event;
}

void CoinsSpawner::Awake() {
  // Every coin goes back on either reset, so the list of those placed starts again.
  _levelReset = LevelManager::OnLevelReseted().Subscribe([this] { _placed.clear(); });
  _coinsReset = OnCoinsReseted().Subscribe([this] { _placed.clear(); });
  _segmentReturned = PlatformsSpawner::OnPassedSegmentReturned().Subscribe([this](float x) { ReturnCoinsUpTo(x); });
}

void CoinsSpawner::OnDestroy() {
  _levelReset.Reset();
  _coinsReset.Reset();
  _segmentReturned.Reset();
}

void CoinsSpawner::SpawnCoins(const std::vector<engine::Vector3>& coinsPosition) {
  Coin* templ = _coinTemplate.Get();
  if (!templ) return;
  for (const auto& position : coinsPosition) {
    Coin* coin = templ->GetPooledInstance<Coin>();
    coin->InitCoin(position);
    auto at = std::upper_bound(_placed.begin(), _placed.end(), position.x,
                               [](float x, const Placed& p) { return x < p.at.x; });
    _placed.insert(at, {coin, position});
  }
}

void CoinsSpawner::ReturnCoinsUpTo(float x) {
  while (!_placed.empty() && _placed.front().at.x <= x) {
    Placed front = _placed.front();
    _placed.pop_front();
    // A coin collected since is in its pool or already placed elsewhere: it is not this one's to return.
    Coin* coin = front.coin.Get();
    if (coin && !coin->inPool() && coin->transform().position() == front.at) coin->ReturnToPool();
  }
}

}  // namespace game
