/*
 * Sets up the platform spawner, has it lay the course and passes the coin positions it yields to
 * the coin spawner. A level of fixed length is laid at once and closed by the end platform; an
 * infinite one gets its coins segment by segment through a callback and has no end platform. The
 * positions are also gathered in _coinsPositions, so that coins can be put back during a game.
 * Clearing is only an event here, and its subscribers do the work.
 */
#include "game/gameplay/level_manager.h"

#include <stdexcept>

#include "engine/scene/clone_map.h"
#include "game/core/constants.h"
#include "game/gameplay/bounds_controller.h"
#include "game/gameplay/bouncy_platform.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/scenery.h"
#include "game/level/coins_spawner.h"
#include "game/level/game_resources_database.h"
#include "game/level/platforms_spawner.h"
#include "game/level/water_spawner.h"
#include "game/profile/player_manager.h"

namespace game {

// Made at the first call and shared by every instance, so others can subscribe before a
// LevelManager exists.
engine::Event<>& LevelManager::OnLevelReseted() {
  static engine::Event<> event;
  return event;
}

void LevelManager::Start() {
  if (Player* player = &PlayerManager::Instance()->Player())
    _boostSubscription = player->OnBoostActivated.Subscribe([this](BoostType b) { OnBoostActivated(b); });
}

// The handler captures `this`, so it must not outlive the component.
void LevelManager::OnDestroy() { _boostSubscription.Reset(); }

void LevelManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_waterSpawner);
  map.Remap(_platformsSpawner);
  map.Remap(_coinsSpawner);
  map.Remap(_boundsController);
  map.Remap(_bouncyPlatform);
  map.Remap(_endPlatform);
}

void LevelManager::OnBoostActivated(BoostType boostType) {
  if (BouncyPlatform* bouncy = _bouncyPlatform.Get()) bouncy->InitPlatform(boostType == BoostType::BouncyPlatform);
}

void LevelManager::SetupLevel(int levelID) {
  if (BouncyPlatform* bouncy = _bouncyPlatform.Get()) bouncy->DeactivatePlatform();
  _currentLevelData = GameResourcesDatabase::GetLevelData(levelID);
  // An unknown ID stops here, before the old coins are cleared or anything is spawned.
  if (!_currentLevelData) throw std::invalid_argument("There is no level with ID " + std::to_string(levelID));
  // Must come before any spawning, since the infinite path only appends to this list.
  _coinsPositions.clear();
  _coinsSpawner->ResetCoins();
  _boundsController->IsInfinteLevel = _currentLevelData->IsInfiniteLevel();
  // The level's own character: its layouts, its cracked platforms and, with a seed, its own chain.
  _platformsSpawner->ChooseTemplates(_currentLevelData->segments);
  _platformsSpawner->SetSeed(_currentLevelData->seed);
  _platformsSpawner->_mostCrackedPlatforms = _currentLevelData->crackedPlatforms;
  if (Scenery::Exists()) Scenery::Instance()->ShowLook(_currentLevelData->look);
  if (_currentLevelData->IsInfiniteLevel()) {
    // In a campaign game this call leaves the templates, seed and cracked platforms set above as
    // they are; it replaces them only in a free run.
    SetupInfiniteLevel([this](const CoinPositions& positions) { OnNewPlatformSegment(positions); });
    return;
  }
  int length = _currentLevelData->GetLevelLength();
  // Only whole segments count: a length of 100 with segments 30 wide gives 3. The check below also
  // keeps the coin division from dividing by zero.
  int platformsSegmentCount = length / _platformsSpawner->GetSegmentWidth();
  if (platformsSegmentCount < 1)
    throw std::invalid_argument("Parameter cannot be less than 1 (Parameter 'platformsSegmentCount')");
  // The share is rounded down, so 50 points over 4 segments make 12 each, 48 in all.
  int pointsCountPerSegment =
      _currentLevelData->DoesLevelHasCoins()
          ? (_currentLevelData->GetCoinsCount() + Constants::ADDITIONAL_COINS_COUNT) / platformsSegmentCount
          : 0;
  _platformsSpawner->SpawnSegments(platformsSegmentCount, pointsCountPerSegment);
  // Kept as a copy, for RespawnCoins to spawn from later.
  _coinsPositions = _platformsSpawner->CoinsPositions;
  _coinsSpawner->SpawnCoins(_coinsPositions);
  int waterSegmentsCount = length / _waterSpawner->GetSegmentWidth();
  _waterSpawner->SpawnSegments(waterSegmentsCount + Constants::SPARE_WATER_SEGMENTS_COUNT, 0);
  if (waterSegmentsCount < 1)
    throw std::invalid_argument("Parameter cannot be less than 1 (Parameter 'waterSegmentsCount')");
  if (engine::GameObject* end = _endPlatform.Get()) {
    end->SetActive(true);
    engine::Vector3 p = end->transform().position();
    // Only x follows the level's length; the height stays as the scene has it.
    end->transform().SetPosition({static_cast<float>(length + Constants::END_PLATFORM_OFFSET), p.y, 0});
  }
}

void LevelManager::SetupInfiniteLevel(NewSegmentCallback onNewSegmentSpawned,
                                      std::optional<std::uint64_t> freeRunSeed) {
  GameManager* manager = GameManager::Instance();
  // A free run doesn't pass through SetupLevel, so whatever a campaign level may have left in the
  // spawners is overwritten here. In other modes `freeRunSeed` has no effect.
  if (manager && manager->CurrentGameMode == GameMode::FreeRun) {
    _boundsController->IsInfinteLevel = true;
    _currentLevelData = nullptr;
    if (BouncyPlatform* bouncy = _bouncyPlatform.Get()) bouncy->DeactivatePlatform();
    _platformsSpawner->ChooseTemplates({});
    // An empty seed matters as well: it replaces the one a seeded level set.
    _platformsSpawner->SetSeed(freeRunSeed);
    _platformsSpawner->_mostCrackedPlatforms = 0;
    if (Scenery::Exists()) Scenery::Instance()->StartFreeRun();
  }
  _waterSpawner->SpawnInfiniteSegments(nullptr);
  _platformsSpawner->SpawnInfiniteSegments(std::move(onNewSegmentSpawned));
  if (engine::GameObject* end = _endPlatform.Get()) end->SetActive(false);
}

void LevelManager::OnNewPlatformSegment(const CoinPositions& positions) {
  _coinsSpawner->SpawnCoins(positions);
  // Appending lets RespawnCoins bring back the coins of every segment laid so far, not just the
  // newest.
  _coinsPositions.insert(_coinsPositions.end(), positions.begin(), positions.end());
}

void LevelManager::SpawnNewCoins() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->IsCampaignMode() || !_currentLevelData || !_currentLevelData->DoesLevelHasCoins()) return;
  StartRoutine(RespawnCoins());
}

engine::Routine LevelManager::RespawnCoins() {
  _coinsSpawner->ResetCoins();
  co_await engine::WaitForNextFrame{};
  // Spawns from the whole list, so coins already collected come back along with the rest.
  _coinsSpawner->SpawnCoins(_coinsPositions);
}

// The level data and coin positions held here stay until the next setup replaces them.
void LevelManager::ResetLevel() { OnLevelReseted().Invoke(); }

}  // namespace game
