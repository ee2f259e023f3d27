#pragma once
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"
#include "engine/time/routine.h"
#include "game/core/enums.h"
#include "game/level/level_data.h"
#include "game/level/level_objects_spawner.h"

namespace game {

class BouncyPlatform;
class BoundsController;
class CoinsSpawner;
class PlatformsSpawner;
class WaterSpawner;

/// Lays out the level of a game with the spawners and clears it again.
class LevelManager : public engine::ComponentOf<LevelManager> {
 public:
  /// Raised when the level is cleared: every segment, water and coin returns to its pool.
  static engine::Event<>& OnLevelReseted();

  engine::Ref<WaterSpawner> _waterSpawner;
  engine::Ref<PlatformsSpawner> _platformsSpawner;
  engine::Ref<CoinsSpawner> _coinsSpawner;
  engine::Ref<BoundsController> _boundsController;
  engine::Ref<BouncyPlatform> _bouncyPlatform;
  engine::Ref<engine::GameObject> _endPlatform;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_waterSpawner", _waterSpawner);
    required.Add("_platformsSpawner", _platformsSpawner);
    required.Add("_coinsSpawner", _coinsSpawner);
    required.Add("_boundsController", _boundsController);
    required.Add("_bouncyPlatform", _bouncyPlatform);
    required.Add("_endPlatform", _endPlatform);
  }

  void SetupLevel(int levelID);
  /// The free run lays its chain from `freeRunSeed` when given, else from the run's own draws.
  void SetupInfiniteLevel(NewSegmentCallback onNewSegmentSpawned, std::optional<std::uint64_t> freeRunSeed = {});
  /// Gives the coins back: all go, and one frame later every coin of the level is back.
  void SpawnNewCoins();
  void ResetLevel();
  const CoinPositions& CoinsPositions() const { return _coinsPositions; }

  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnBoostActivated(BoostType boostType);
  void OnNewPlatformSegment(const CoinPositions& positions);
  engine::Routine RespawnCoins();

  const LevelData* _currentLevelData = nullptr;
  CoinPositions _coinsPositions;
  engine::Subscription _boostSubscription;
};

}  // namespace game
