#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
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
  /// Segments of an endless level whose far end is this far behind the furthest point the avatar has
  /// reached go back to their pools, so the scene, the frame loop and the physics world stay the same
  /// size however long the run.
  float _distanceBehindToReturn = 40;

  /// The first template's width, truncated toward zero.
  int GetSegmentWidth() const;
  /// Campaign: lays `segmentsCount` segments now; nothing is added during play.
  void SpawnSegments(int segmentsCount, int pointsCountPerSegment);
  /// Endless: lays and reports the first segment, then one more whenever the avatar nears the end.
  void SpawnInfiniteSegments(NewSegmentCallback onNewSegmentsSpawned);
  bool IsInfiniteLevel() const { return _isInfiniteLevel; }
  /// The templates the next chains draw from, by object name, the first laying the first segment;
  /// none named: every template not kept for the levels that name it.
  void ChooseTemplates(const std::vector<std::string>& names);
  /// Lays the next chains from draws of their own, the same each time for one seed; none: from
  /// the run's draws.
  void SetSeed(std::optional<std::uint64_t> seed);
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
  /// Takes a segment of `templ` from its pool and lays it as it was laid before.
  virtual LevelObject* LayAgain(LevelObject& templ, engine::Vector3 start, bool isFirst, bool flipY) = 0;
  /// Told of each passed segment of an endless level just before it goes back to its pool.
  virtual void OnPassedSegmentReturning(LevelObject&) {}

 private:
  void OnNewSegmentSpawned(LevelObject& segment);
  void LayNextEndless(bool isFirst);
  void ReturnPassedSegments(float avatarX);
  void ReturnLaidSegment(LevelObject* segment);

  /// The templates chosen for the level; empty until chosen: all of them.
  std::vector<engine::Ref<LevelObject>> _chosen;
  std::optional<std::uint64_t> _seed;
  std::mt19937_64 _draws;
  engine::Vector3 _nextSegmentPosition{};
  bool _isInfiniteLevel = false;
  NewSegmentCallback _onNewSegmentSpawned;
  /// The endless level's segments still out, in the order laid.
  std::deque<engine::Ref<LevelObject>> _laid;
  /// How each segment of the endless run was laid, so that trying the run again lays the same chain.
  struct LaidSegment {
    engine::Ref<PooledObject> templ;
    engine::Vector3 start;
    bool isFirst, flipY;
  };
  std::vector<LaidSegment> _history;
  std::size_t _nextFromHistory = 0;
  float _furthestAvatarX = 0;
  bool _returnedAny = false;
  engine::Subscription _levelReset;
};

}  // namespace game
