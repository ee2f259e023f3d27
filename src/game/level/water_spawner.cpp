/*
 * Places pooled Water segments, the first at the start point's x and at the height Awake took from
 * the first template. New segments and relaid ones both come from the template's pool and differ
 * only in who picks the template.
 */
#include "game/level/water_spawner.h"

#include "engine/scene/clone_map.h"
#include "game/level/water.h"

namespace game {

void WaterSpawner::Awake() {
  LevelObjectsSpawner::Awake();
  // Has to run before the first segment is laid; with no template the height stays 0.
  if (!objectTemplates.empty() && objectTemplates.front())
    _waterYPosition = objectTemplates.front()->transform().position().y;
}

void WaterSpawner::RemapReferences(const engine::CloneMap& map) {
  LevelObjectsSpawner::RemapReferences(map);
  map.Remap(_startPoint);
}

engine::Vector3 WaterSpawner::GetFirstSegmentPosition() const {
  float x = _startPoint ? _startPoint->transform().position().x : 0.0f;
  return {x, _waterYPosition, 0};
}

void WaterSpawner::SpawnAllSegments(int segmentsCount, int) {
  // A count of 0 or less lays nothing.
  for (int i = 0; i < segmentsCount; ++i) i == 0 ? SpawnFirstSegment() : SpawnNextSegment();
}

LevelObject* WaterSpawner::CreateNewSegment(engine::Vector3 position, bool isFirst) {
  LevelObject& templ = isFirst ? FirstTemplate() : RandomTemplate();
  auto* segment = templ.GetPooledInstance<Water>();
  segment->SetPosition(position);
  return segment;
}

LevelObject* WaterSpawner::LayAgain(LevelObject& templ, engine::Vector3 start, bool, bool) {
  auto* segment = templ.GetPooledInstance<Water>();
  segment->SetPosition(start);
  return segment;
}

}  // namespace game
