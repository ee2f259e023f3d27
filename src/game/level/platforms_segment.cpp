/*
 * Prepares a pooled platform segment for each laying: it cracks a random few platforms, then sets
 * position and mirroring, and it offers random coin spots. Spots are read as world positions, so
 * they are right only after InitSegment has placed the segment. A level reset sends the segment
 * back to its pool.
 */
#include "game/level/platforms_segment.h"

#include "engine/scene/clone_map.h"
#include "game/core/constants.h"
#include "game/gameplay/level_manager.h"
#include "game/level/collections_extensions.h"
#include "game/level/platform.h"
#include "game/level/randomizer.h"
#include "game/profile/player_manager.h"

namespace game {

void PlatformsSegment::Awake() {
  LevelObject::Awake();
  _resetSubscription = LevelManager::OnLevelReseted().Subscribe([this] { ReturnToPool(); });
}

void PlatformsSegment::OnDestroy() { _resetSubscription.Reset(); }

void PlatformsSegment::RemapReferences(const engine::CloneMap& map) {
  LevelObject::RemapReferences(map);
  for (auto& p : _coinsSpawnPoints) map.Remap(p);
  for (auto& p : _platforms) map.Remap(p);
}

void PlatformsSegment::InitSegment(engine::Vector3 position, bool isFirst, bool flipY) {
  InitPlatforms(isFirst);
  transform().SetPosition(position);
  transform().SetLocalScale(flipY ? Constants::FLIP_Y_VECTOR : engine::Vector3{1, 1, 1});
}

void PlatformsSegment::InitPlatforms(bool isFirst) {
  bool reinforced = PlayerManager::Instance()->CanAttachRopeToCrackedPlatform();
  int most = reinforced ? Constants::REDUCED_CRACKED_PLATFORMS_COUNT : Constants::NORMAL_CRACKED_PLATFORMS_COUNT;
  // The segment's own limit can only lower the usual one: with a usual 3, a limit of 2 gives 2 and
  // a limit of 5 leaves 3.
  if (mostCracked > 0) most = std::min(most, mostCracked);
  // The upper bound is excluded, hence the plus one: a most of 2 draws 1 or 2.
  int k = Randomizer::GetRandomNumber(1, most + 1);
  std::vector<Platform*> platforms;
  for (auto& p : _platforms)
    if (p) platforms.push_back(p.Get());
  auto chosen = CollectionsExtensions::GetNRandomItems(platforms, k);
  for (Platform* platform : platforms) {
    bool cracked = !isFirst && std::find(chosen.begin(), chosen.end(), platform) != chosen.end();
    platform->InitPlatform(cracked, cracked ? _crackedPlatformSprite : _normalPlatformSprite);
  }
}

std::vector<engine::Vector3> PlatformsSegment::GetNRandomCoinsPositions(int count) const {
  std::vector<engine::Vector3> out;
  for (auto& spot : CollectionsExtensions::GetNRandomItems(_coinsSpawnPoints, count))
    if (spot) out.push_back(spot->transform().position());
  return out;
}

}  // namespace game
