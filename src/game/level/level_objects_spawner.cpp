#include "game/level/level_objects_spawner.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/scene/clone_map.h"
#include "game/core/constants.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/level/platforms_segment.h"
#include "game/level/randomizer.h"

namespace game {

LevelObject& LevelObjectsSpawner::FirstTemplate() const {
  if (objectTemplates.empty() || !objectTemplates.front())
    throw std::out_of_range("Spawner '" + gameObject().name + "' has no segment templates");
  return *objectTemplates.front();
}

LevelObject& LevelObjectsSpawner::RandomTemplate() const {
  FirstTemplate();
  LevelObject* chosen = Randomizer::GetRandomElement(objectTemplates).Get();
  return chosen ? *chosen : FirstTemplate();
}

int LevelObjectsSpawner::GetSegmentWidth() const { return static_cast<int>(FirstTemplate().SegmentWidth()); }

namespace {
float AvatarX() {
  GameManager* manager = GameManager::Instance();
  Character* avatar = manager ? manager->GetCharacter() : nullptr;
  return avatar ? avatar->transform().position().x : 0.0f;
}
}  // namespace

void LevelObjectsSpawner::Awake() {
  // A cleared level is in the pools: the switching window must let go of it.
  _levelReset = LevelManager::OnLevelReseted().Subscribe([this] { _window.reset(); });
}

void LevelObjectsSpawner::OnDestroy() { _levelReset.Reset(); }

void LevelObjectsSpawner::Track(LevelObject& segment) {
  if (!_window) return;
  // Keyed on the segment's far end: a long segment whose start has passed is still in view.
  float start = segment.transform().position().x;
  _window->Add(&segment.gameObject(), segment.EndPosition().x - start);
  _window->Update(AvatarX());
}

void LevelObjectsSpawner::SpawnSegments(int segmentsCount, int pointsCountPerSegment) {
  _isInfiniteLevel = false;
  _window.reset();
  SpawnAllSegments(segmentsCount, pointsCountPerSegment);
}

void LevelObjectsSpawner::SpawnInfiniteSegments(NewSegmentCallback onNewSegmentsSpawned) {
  _onNewSegmentSpawned = std::move(onNewSegmentsSpawned);
  _isInfiniteLevel = true;
  // Switching off only behind the avatar: a segment ahead is never switched off.
  _window = std::make_unique<engine::ActiveWindow>(_distanceBehindToSwitchOff, 1e9f);
  LevelObject* first = SpawnFirstSegment();
  Track(*first);
  OnNewSegmentSpawned(*first);
}

LevelObject* LevelObjectsSpawner::SpawnFirstSegment() {
  LevelObject* segment = CreateNewSegment(GetFirstSegmentPosition(), true);
  _nextSegmentPosition = segment->EndPosition();
  return segment;
}

LevelObject* LevelObjectsSpawner::SpawnNextSegment() {
  LevelObject* segment = CreateNewSegment(_nextSegmentPosition, false);
  _nextSegmentPosition = segment->EndPosition();
  return segment;
}

void LevelObjectsSpawner::Update() {
  if (!_isInfiniteLevel) return;
  GameManager* manager = GameManager::Instance();
  Character* avatar = manager ? manager->GetCharacter() : nullptr;
  if (!avatar) return;
  float x = avatar->transform().position().x;
  // One segment a frame at most, so a long jump spreads the work over frames.
  if (_distanceToPlayerToSpawnNextSegment >= _nextSegmentPosition.x - x) {
    LevelObject* segment = SpawnNextSegment();
    Track(*segment);
    OnNewSegmentSpawned(*segment);
  }
  if (_window) _window->Update(x);
}

void LevelObjectsSpawner::OnNewSegmentSpawned(LevelObject& segment) {
  if (!_onNewSegmentSpawned) return;
  auto [low, high] = Constants::POINTS_PER_SEGMENT_IN_INFINTE_LEVEL;
  int count = Randomizer::GetRandomNumber(low, high + 1);
  auto* platforms = dynamic_cast<PlatformsSegment*>(&segment);
  if (!platforms) throw std::bad_cast();
  _onNewSegmentSpawned(platforms->GetNRandomCoinsPositions(count));
}

void LevelObjectsSpawner::RemapReferences(const engine::CloneMap& map) {
  for (auto& t : objectTemplates) map.Remap(t);
}

}  // namespace game
