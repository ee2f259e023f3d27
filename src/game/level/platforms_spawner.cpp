/*
 * Lays a chain of pooled platform segments, varying each by height or mirroring, and collects coin
 * spots along the way. A fresh segment takes its variation from random draws, while LayAgain uses
 * the start and flip it is given. Both set the crack limit before InitSegment, which reads it
 * while preparing the platforms.
 */
#include "game/level/platforms_spawner.h"

#include <typeinfo>

#include "game/level/platforms_segment.h"
#include "game/level/randomizer.h"

namespace game {

engine::Event<float>& PlatformsSpawner::OnPassedSegmentReturned() {
  // One event is shared by all spawners and created on the first call.
  static engine::Event<float> event;
  return event;
}

void PlatformsSpawner::OnPassedSegmentReturning(LevelObject& segment) {
  OnPassedSegmentReturned().Invoke(segment.EndPosition().x);
}

void PlatformsSpawner::Awake() {
  LevelObjectsSpawner::Awake();
  if (!objectTemplates.empty() && objectTemplates.front())
    _firstSegmentPosition = objectTemplates.front()->transform().position();
}

void PlatformsSpawner::SpawnAllSegments(int segmentsCount, int pointsCountPerSegment) {
  CoinsPositions.clear();
  for (int i = 0; i < segmentsCount; ++i) {
    LevelObject* segment = i == 0 ? SpawnFirstSegment() : SpawnNextSegment();
    if (pointsCountPerSegment > 0) {
      auto* platforms = dynamic_cast<PlatformsSegment*>(segment);
      if (!platforms) throw std::bad_cast();
      auto spots = platforms->GetNRandomCoinsPositions(pointsCountPerSegment);
      CoinsPositions.insert(CoinsPositions.end(), spots.begin(), spots.end());
    }
  }
}

LevelObject* PlatformsSpawner::CreateNewSegment(engine::Vector3 position, bool isFirst) {
  LevelObject& templ = isFirst ? FirstTemplate() : RandomTemplate();
  auto* segment = templ.GetPooledInstance<PlatformsSegment>();
  segment->mostCracked = _mostCrackedPlatforms;
  // A later segment gets one variation: 0 mirrors it at the incoming height, 1 leaves it upright
  // at a height drawn from the band. The first segment gets neither.
  int a = Randomizer::GetRandomNumber(0, 2);
  float y = position.y;
  if (a == 1 && !isFirst) y = Randomizer::GetRandomNumber(_minYPosition, _maxYPosition);
  bool flipY = a == 0 && !isFirst;
  segment->InitSegment({position.x, y, 0}, isFirst, flipY);
  return segment;
}

LevelObject* PlatformsSpawner::LayAgain(LevelObject& templ, engine::Vector3 start, bool isFirst, bool flipY) {
  auto* segment = templ.GetPooledInstance<PlatformsSegment>();
  segment->mostCracked = _mostCrackedPlatforms;
  segment->InitSegment(start, isFirst, flipY);
  return segment;
}

}  // namespace game
