#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/active_window.h"
#include "engine/scene/component.h"
#include "engine/scene/required_references.h"
#include "game/level/level_object.h"

namespace game {

using CoinPositions = std::vector<engine::Vector3>;
using NewSegmentCallback = std::function<void(const CoinPositions&)>;

/// Lays a chain of segments left to right: a fixed number at once, or ahead of the avatar without end.
class LevelObjectsSpawner : public engine::Component {
 public:
  /// Segment templates; the first lays the first segment and fixes the segment width.
  std::vector<engine::Ref<LevelObject>> objectTemplates;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("objectTemplates", objectTemplates);
  }

  float _distanceToPlayerToSpawnNextSegment = 9;
  /// Segments of an endless level whose far end is this far behind the avatar are switched off (not
  /// returned), so neither the frame loop nor the physics world grows with the length of the run.
  float _distanceBehindToSwitchOff = 40;

  /// The first template's width, truncated toward zero.
  int GetSegmentWidth() const;
  /// Campaign: lays `segmentsCount` segments now; nothing is added during play.
  void SpawnSegments(int segmentsCount, int pointsCountPerSegment);
  /// Endless: lays and reports the first segment, then one more whenever the avatar nears the end.
  void SpawnInfiniteSegments(NewSegmentCallback onNewSegmentsSpawned);
  bool IsInfiniteLevel() const { return _isInfiniteLevel; }
  engine::Vector3 NextSegmentPosition() const { return _nextSegmentPosition; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  virtual void SpawnAllSegments(int segmentsCount, int pointsCountPerSegment) = 0;
  virtual engine::Vector3 GetFirstSegmentPosition() const = 0;
  virtual LevelObject* CreateNewSegment(engine::Vector3 position, bool isFirst) = 0;

  LevelObject* SpawnFirstSegment();
  LevelObject* SpawnNextSegment();
  /// A template for a later segment, drawn uniformly from all of them.
  LevelObject& RandomTemplate() const;
  LevelObject& FirstTemplate() const;

 private:
  void OnNewSegmentSpawned(LevelObject& segment);
  void Track(LevelObject& segment);

  engine::Vector3 _nextSegmentPosition{};
  bool _isInfiniteLevel = false;
  NewSegmentCallback _onNewSegmentSpawned;
  std::unique_ptr<engine::ActiveWindow> _window;
  engine::Subscription _levelReset;
};

}  // namespace game
