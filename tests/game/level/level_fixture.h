/*
 * Gives level tests a scene built in code, small enough that positions can be worked out by hand.
 * SetUp points saved data at a folder of the test's own and clears the singletons; the test then
 * adjusts the sizes, calls Build and drives the spawners or the level manager. Build makes
 * inactive templates, hands them to the spawners and wires the spawners into the level manager.
 * Tests then read the result through Active, which finds the copies that a template's pool has in
 * use.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/host/test_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/data_folder.h"
#include "game/gameplay/bouncy_platform.h"
#include "game/gameplay/bounds_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/coin.h"
#include "game/level/coins_spawner.h"
#include "game/level/game_resources_database.h"
#include "game/level/platform.h"
#include "game/level/platforms_segment.h"
#include "game/level/platforms_spawner.h"
#include "game/level/water.h"
#include "game/level/water_spawner.h"
#include "game/profile/player_manager.h"
#include "game/profile/time_watcher.h"
#include "support/singletons.h"

namespace level_test {

/// A small level scene: one platform template `platformWidth` wide with `platformsPerSegment`
/// platforms and `coinSpots` coin spots, one water template `waterWidth` wide, the coin spawner and
/// the level manager with its bounds, bouncy and end platform. Each test gets a fresh data folder.
struct LevelTest : ::testing::Test {
  // Build reads these sizes once, so a change made after it has no effect on the scene.
  float platformWidth = 20;
  float waterWidth = 30;
  int platformsPerSegment = 10;
  int coinSpots = 15;
  // Height of a segment's end above its start. A copy mirrored in y ends this far below its start
  // instead.
  float endY = 1.5f;

  // The process id and test name keep runs side by side out of each other's folder, and leftovers
  // of an earlier run are removed first. A derived fixture that overrides this must call it before
  // Build.
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("skyhook-level-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    ResetSingletons();
  }
  // The singletons are reset while the host still exists, since members are destroyed only after
  // TearDown. The folder goes last, once the data folder no longer points to it.
  void TearDown() override {
    ResetSingletons();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }
  static void ResetSingletons() { testing_support::ResetSingletons(); }

  /// Builds the scene; call after changing the widths.
  void Build() {
    engine::Scene& scene = host.scene;
    // Lives until Build returns, so the whole scene, references included, is put together inside
    // one batch.
    engine::Scene::Batch batch(scene);
    scene.CreateObject("PlayerManager")->AddComponent<game::PlayerManager>();
    auto* db = scene.CreateObject("GameResourcesDatabase")->AddComponent<game::GameResourcesDatabase>();
    // Keeps shipped content out, so a test's levels are the ones it adds with AddLevel.
    db->loadAuthoredContent = false;
    engine::GameObject* templates = scene.CreateObject("Templates");
    // Everything under this parent is inactive in the hierarchy, which keeps the templates
    // themselves out of what Active returns.
    templates->SetActive(false);

    engine::GameObject* segmentObject = scene.CreateObject("Segment", templates);
    // The first laid segment keeps this position, so the chain starts at x 1.5.
    segmentObject->transform().SetLocalPosition({1.5f, 2});
    segment = segmentObject->AddComponent<game::PlatformsSegment>();
    for (int i = 0; i < platformsPerSegment; ++i) {
      engine::GameObject* p = scene.CreateObject("Platform" + std::to_string(i), segmentObject);
      // With the default ten platforms the last stands at 1 + 1.8 * 9 = 17.2, inside the width of
      // 20. A larger count needs a wider segment to stay inside.
      p->transform().SetLocalPosition({1.0f + 1.8f * float(i), 0.5f});
      segment->_platforms.push_back(p->AddComponent<game::Platform>());
    }
    for (int i = 0; i < coinSpots; ++i) {
      engine::GameObject* spot = scene.CreateObject("CoinSpot" + std::to_string(i), segmentObject);
      // Each spot differs in both x and y, so a coin's position tells which spot it came from:
      // spot 14 is at x 14, y 2.4 within the segment.
      spot->transform().SetLocalPosition({float(i), 1.0f + 0.1f * float(i)});
      segment->_coinsSpawnPoints.push_back(spot);
    }
    engine::GameObject* end = scene.CreateObject("EndPoint", segmentObject);
    // Local to the segment: with the defaults the first one ends at 1.5 + 20 = 21.5, where the
    // next begins.
    end->transform().SetLocalPosition({platformWidth, endY});
    segment->_endPoint = end;

    engine::GameObject* waterObject = scene.CreateObject("Water", templates);
    waterObject->transform().SetLocalPosition({0, -3});
    waterObject->AddComponent<engine::SpriteRenderer>()->size = {waterWidth, 1};
    water = waterObject->AddComponent<game::Water>();
    engine::GameObject* waterEnd = scene.CreateObject("EndPoint", waterObject);
    // Must equal the sprite's width, or water pieces joined end to start would overlap or leave
    // gaps.
    waterEnd->transform().SetLocalPosition({waterWidth, 0});
    water->_endPoint = waterEnd;

    coin = scene.CreateObject("Coin", templates)->AddComponent<game::Coin>();

    platforms = scene.CreateObject("PlatformsSpawner")->AddComponent<game::PlatformsSpawner>();
    platforms->objectTemplates = {segment};
    // Bounds for the start height of segments that are laid unmirrored; mirrored ones keep the
    // height where the previous one ended and may lie outside.
    platforms->_minYPosition = -1;
    platforms->_maxYPosition = 3;
    waterSpawner = scene.CreateObject("WaterSpawner")->AddComponent<game::WaterSpawner>();
    waterSpawner->objectTemplates = {water};
    waterStart = scene.CreateObject("WaterStart");
    waterStart->transform().SetLocalPosition({-16, 0});
    waterSpawner->_startPoint = waterStart;
    coins = scene.CreateObject("CoinsSpawner")->AddComponent<game::CoinsSpawner>();
    coins->_coinTemplate = coin;

    bounds = scene.CreateObject("Bounds")->AddComponent<game::BoundsController>();
    engine::GameObject* bouncyObject = scene.CreateObject("Bouncy");
    bouncy = bouncyObject->AddComponent<game::BouncyPlatform>();
    endPlatform = scene.CreateObject("EndPlatform");
    endPlatform->transform().SetLocalPosition({60, -0.5f});
    levelManager = scene.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    levelManager->_waterSpawner = waterSpawner;
    levelManager->_platformsSpawner = platforms;
    levelManager->_coinsSpawner = coins;
    levelManager->_boundsController = bounds;
    levelManager->_bouncyPlatform = bouncy;
    levelManager->_endPlatform = endPlatform;
  }

  /// Adds a campaign level to the database.
  void AddLevel(int id, int length, game::ConditionsDictionary conditions, bool infinite = false) {
    game::LevelData level;
    level.levelID = id;
    level.levelLength = length;
    level.levelConditionsDict = std::move(conditions);
    level.isInfiniteLevel = infinite;
    // Call after Build, which creates the database that the level goes into.
    game::GameResourcesDatabase::Instance()->_levelsData.push_back(level);
  }

  /// Active copies of a template made by its pool.
  template <class T>
  std::vector<T*> Active(game::PooledObject* templ) {
    // The search covers inactive objects too, so the filter drops those without a pool, those of
    // another template's pool and those not active in the hierarchy. The result has no promised
    // order; sort by x where left to right matters.
    std::vector<T*> out;
    for (T* t : host.scene.FindObjectsOfType<T>(true))
      if (t->Pool && t->Pool.Get() == templ->poolInstanceForTemplate.Get() && t->gameObject().activeInHierarchy())
        out.push_back(t);
    return out;
  }

  std::filesystem::path folder;
  engine::TestHost host;
  // Null until Build fills them. They point to objects in the host's scene and must not be used
  // after the host is gone.
  game::PlatformsSegment* segment = nullptr;
  game::Water* water = nullptr;
  game::Coin* coin = nullptr;
  game::PlatformsSpawner* platforms = nullptr;
  game::WaterSpawner* waterSpawner = nullptr;
  game::CoinsSpawner* coins = nullptr;
  game::BoundsController* bounds = nullptr;
  game::BouncyPlatform* bouncy = nullptr;
  engine::GameObject* endPlatform = nullptr;
  engine::GameObject* waterStart = nullptr;
  game::LevelManager* levelManager = nullptr;
};

}  // namespace level_test
