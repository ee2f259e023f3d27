#include "game/level/level_objects_spawner.h"

#include <algorithm>
#include <limits>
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
  if (!_chosen.empty() && _chosen.front()) return *_chosen.front();
  if (objectTemplates.empty() || !objectTemplates.front())
    throw std::out_of_range("Spawner '" + gameObject().name + "' has no segment templates");
  return *objectTemplates.front();
}

LevelObject& LevelObjectsSpawner::RandomTemplate() const {
  FirstTemplate();
  LevelObject* chosen = Randomizer::GetRandomElement(_chosen.empty() ? objectTemplates : _chosen).Get();
  return chosen ? *chosen : FirstTemplate();
}

void LevelObjectsSpawner::ChooseTemplates(const std::vector<std::string>& names) {
  _chosen.clear();
  if (names.empty()) {
    for (auto& t : objectTemplates)
      if (t && !t->_onlyWhenListed) _chosen.push_back(t);
    // All kept back: the chain still needs something to lay.
    if (_chosen.size() == objectTemplates.size()) _chosen.clear();
    return;
  }
  for (const std::string& name : names)
    for (auto& t : objectTemplates)
      if (t && t->gameObject().name == name) {
        _chosen.push_back(t);
        break;
      }
}

void LevelObjectsSpawner::SetSeed(std::optional<std::uint64_t> seed) {
  _seed = seed;
  if (seed) _draws.seed(*seed);
}

int LevelObjectsSpawner::GetSegmentWidth() const { return static_cast<int>(FirstTemplate().SegmentWidth()); }

void LevelObjectsSpawner::Awake() {
  // A reset hands every segment back itself: forget them, so none is returned a second time later.
  _levelReset = LevelManager::OnLevelReseted().Subscribe([this] {
    _laid.clear();
    _history.clear();
    _nextFromHistory = 0;
  });
}

void LevelObjectsSpawner::OnDestroy() { _levelReset.Reset(); }

void LevelObjectsSpawner::LayNextEndless(bool isFirst) {
  // Tried again, the run is laid again as it was, so the coin spots remembered for it still fit.
  while (_nextFromHistory < _history.size()) {
    const LaidSegment& laid = _history[_nextFromHistory++];
    if (auto* templ = dynamic_cast<LevelObject*>(laid.templ.Get())) {
      LevelObject* segment = LayAgain(*templ, laid.start, laid.isFirst, laid.flipY);
      _nextSegmentPosition = segment->EndPosition();
      _laid.push_back(segment);
      return;
    }
    _history.resize(--_nextFromHistory);  // a template gone: lay new ones from here
  }
  LevelObject* segment = isFirst ? SpawnFirstSegment() : SpawnNextSegment();
  ObjectPool* pool = segment->Pool.Get();
  _history.push_back({pool ? pool->templateObject : engine::Ref<PooledObject>{}, segment->transform().position(),
                      isFirst, segment->transform().localScale().y < 0});
  _nextFromHistory = _history.size();
  _laid.push_back(segment);
  OnNewSegmentSpawned(*segment);
}

void LevelObjectsSpawner::ReturnLaidSegment(LevelObject* segment) {
  if (!segment || segment->inPool()) return;
  OnPassedSegmentReturning(*segment);
  segment->ReturnToPool();
}

void LevelObjectsSpawner::ReturnPassedSegments(float avatarX) {
  // Trying the run again puts the avatar back at the start, behind what is still laid: lay it again.
  if (_returnedAny && !_laid.empty()) {
    LevelObject* oldest = _laid.front().Get();
    if (oldest && avatarX < oldest->transform().position().x) {
      for (auto& segment : _laid) ReturnLaidSegment(segment.Get());
      _laid.clear();
      _returnedAny = false;
      _furthestAvatarX = avatarX;
      _nextFromHistory = 0;
      LayNextEndless(true);
      return;
    }
  }
  // Keyed on the furthest point reached, so a swing back never brings a returned segment into view,
  // and on a segment's far end: a long segment whose start has passed can still be in view.
  _furthestAvatarX = std::max(_furthestAvatarX, avatarX);
  while (!_laid.empty()) {
    LevelObject* segment = _laid.front().Get();
    if (segment && segment->EndPosition().x >= _furthestAvatarX - _distanceBehindToReturn) break;
    _laid.pop_front();
    ReturnLaidSegment(segment);
    _returnedAny = true;
  }
}

void LevelObjectsSpawner::SpawnSegments(int segmentsCount, int pointsCountPerSegment) {
  _isInfiniteLevel = false;
  _laid.clear();
  engine::Random::StreamScope own(_seed ? &_draws : nullptr);
  SpawnAllSegments(segmentsCount, pointsCountPerSegment);
}

void LevelObjectsSpawner::SpawnInfiniteSegments(NewSegmentCallback onNewSegmentsSpawned) {
  _onNewSegmentSpawned = std::move(onNewSegmentsSpawned);
  _isInfiniteLevel = true;
  _laid.clear();
  _returnedAny = false;
  // Not the avatar's x now: a campaign level is laid before the avatar is put back at the start.
  _furthestAvatarX = std::numeric_limits<float>::lowest();
  _history.clear();
  _nextFromHistory = 0;
  engine::Random::StreamScope own(_seed ? &_draws : nullptr);
  LayNextEndless(true);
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
  engine::Random::StreamScope own(_seed ? &_draws : nullptr);
  if (_distanceToPlayerToSpawnNextSegment >= _nextSegmentPosition.x - x) {
    LayNextEndless(false);
  }
  ReturnPassedSegments(x);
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
  for (auto& t : _chosen) map.Remap(t);
}

}  // namespace game
