#pragma once
#include "game/level/level_objects_spawner.h"

namespace game {

/// Lays platform segments at random heights or mirrored, cracks a few platforms in each,
/// and gathers the coin spots of a campaign level.
class PlatformsSpawner : public engine::ComponentOf<PlatformsSpawner, LevelObjectsSpawner> {
 public:
  float _minYPosition = -1;
  float _maxYPosition = 1;
  /// Most cracked platforms per segment on the level being laid; 0: the usual number.
  int _mostCrackedPlatforms = 0;
  /// The coin spots gathered by the last campaign lay-out.
  CoinPositions CoinsPositions;

  /// Raised with the far end x of each passed segment of an endless level as it goes back to its
  /// pool, so what lies on it can go too.
  static engine::Event<float>& OnPassedSegmentReturned();

  void Awake() override;

 protected:
  void SpawnAllSegments(int segmentsCount, int pointsCountPerSegment) override;
  engine::Vector3 GetFirstSegmentPosition() const override { return _firstSegmentPosition; }
  LevelObject* CreateNewSegment(engine::Vector3 position, bool isFirst) override;
  LevelObject* LayAgain(LevelObject& templ, engine::Vector3 start, bool isFirst, bool flipY) override;
  void OnPassedSegmentReturning(LevelObject& segment) override;

 private:
  engine::Vector3 _firstSegmentPosition{};
};

}  // namespace game
