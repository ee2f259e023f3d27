#pragma once
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/required_references.h"
#include "game/level/level_object.h"

namespace game {

class Platform;

/// A segment of hook platforms with its possible coin spots.
class PlatformsSegment : public engine::ComponentOf<PlatformsSegment, LevelObject> {
 public:
  std::vector<engine::Ref<engine::GameObject>> _coinsSpawnPoints;
  std::vector<engine::Ref<Platform>> _platforms;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    LevelObject::DeclareRequiredReferences(required);
    required.AddEach("_coinsSpawnPoints", _coinsSpawnPoints);
    required.Add("_platforms", _platforms);
  }

  engine::SpritePtr _normalPlatformSprite;
  engine::SpritePtr _crackedPlatformSprite;

  float SegmentWidth() const override { return EndPosition().x - transform().position().x; }
  /// Prepares the platforms, then places and orients the segment.
  void InitSegment(engine::Vector3 position, bool isFirst, bool flipY);
  /// Most platforms cracked on this segment when it is next laid; 0: the usual number.
  int mostCracked = 0;
  /// World positions of min(count, spots) distinct coin spots drawn at random.
  std::vector<engine::Vector3> GetNRandomCoinsPositions(int count) const;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void InitPlatforms(bool isFirst);
  engine::Subscription _resetSubscription;
};

}  // namespace game
