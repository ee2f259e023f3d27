#include "game/level/sprites_loader_manager.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"

using namespace game;

TEST(SpritesLoaderManager, ReadsASheetOnceAndNamesMissingPictures) {
  engine::TestHost host;
  SpritesLoaderManager::ResetInstance();
  SpritesLoaderManager* loader = SpritesLoaderManager::Instance();
  auto artifacts = loader->LoadIcon("Artifacts");
  ASSERT_TRUE(artifacts);
  EXPECT_EQ(artifacts->name, "Artifacts");
  EXPECT_TRUE(loader->LoadIcon("Gems"));
  EXPECT_EQ(loader->sheetReads(), 1);
  try {
    loader->LoadIcon("Nope");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "There is no sprite with ID Icons/CurrencyAtlasNope");
  }
  EXPECT_TRUE(loader->LoadIcon("Distance"));
  SpritesLoaderManager::ResetInstance();
}
