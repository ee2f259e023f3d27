#include "game/level/coins_spawner.h"

#include "game/level/coin.h"

namespace game {

engine::Event<>& CoinsSpawner::OnCoinsReseted() {
  static engine::Event<> event;
  return event;
}

void CoinsSpawner::SpawnCoins(const std::vector<engine::Vector3>& coinsPosition) {
  Coin* templ = _coinTemplate.Get();
  if (!templ) return;
  for (const auto& position : coinsPosition) templ->GetPooledInstance<Coin>()->InitCoin(position);
}

}  // namespace game
