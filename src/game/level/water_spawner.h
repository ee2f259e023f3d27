/*
 * Declares a spawner that lays Water segments from a start point, which it adds to the references
 * its base requires and remaps.
 */
#pragma once
#include "engine/scene/required_references.h"
#include "game/level/level_objects_spawner.h"

namespace game {

/// Lays the water band from a start point, always at one height.
class WaterSpawner : public engine::ComponentOf<WaterSpawner, LevelObjectsSpawner> {
 public:
  engine::Ref<engine::GameObject> _startPoint;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    LevelObjectsSpawner::DeclareRequiredReferences(required);
    required.Add("_startPoint", _startPoint);
  }

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void SpawnAllSegments(int segmentsCount, int pointsCountPerSegment) override;
  engine::Vector3 GetFirstSegmentPosition() const override;
  LevelObject* CreateNewSegment(engine::Vector3 position, bool isFirst) override;
  LevelObject* LayAgain(LevelObject& templ, engine::Vector3 start, bool isFirst, bool flipY) override;

 private:
  // World y of the first template, read once in Awake; moving the template afterwards does not
  // move the band's first segment.
  float _waterYPosition = 0;
};

}  // namespace game
