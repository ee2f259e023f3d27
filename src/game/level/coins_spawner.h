#pragma once
#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"

namespace game {

class Coin;

/// Puts a pooled coin on each spot, and sends every coin back to its pool.
class CoinsSpawner : public engine::ComponentOf<CoinsSpawner> {
 public:
  engine::Ref<Coin> _coinTemplate;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_coinTemplate", _coinTemplate);
  }

  /// Raised to send every coin back to its pool.
  static engine::Event<>& OnCoinsReseted();

  void SpawnCoins(const std::vector<engine::Vector3>& coinsPosition);
  void ResetCoins() { OnCoinsReseted().Invoke(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Placed {
    engine::Ref<Coin> coin;
    engine::Vector3 at;
  };
  void ReturnCoinsUpTo(float x);
  /// Coins placed since the last reset, in order of x, so those on a passed segment can be found.
  std::deque<Placed> _placed;
  engine::Subscription _levelReset, _coinsReset, _segmentReturned;
};

}  // namespace game
