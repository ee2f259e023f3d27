/*
 * Checks how the sprite loader serves currency icons by name: from a sheet it reads once, and with
 * an exception when there is no such picture. The first test uses the shipped sheet; the second
 * points the assets root at a temporary folder with a broken one and also captures the log.
 */
#include "game/level/sprites_loader_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/host/test_host.h"
#include "support/log_capture.h"

using namespace game;

TEST(SpritesLoaderManager, ReadsASheetOnceAndNamesMissingPictures) {
  engine::TestHost host;
  SpritesLoaderManager* loader = SpritesLoaderManager::Instance();
  auto artifacts = loader->LoadIcon("Artifacts");
  ASSERT_TRUE(artifacts);
  EXPECT_EQ(artifacts->name, "Artifacts");
  EXPECT_TRUE(loader->LoadIcon("Gems"));
  // Two different pictures, one read: the second came from the sheet already held.
  EXPECT_EQ(loader->sheetReads(), 1);
  try {
    loader->LoadIcon("Nope");
    FAIL();
  } catch (const std::runtime_error& e) {
    // The ID is the sheet's path and the requested name joined with no separator.
    EXPECT_STREQ(e.what(), "There is no sprite with ID Icons/CurrencyAtlasNope");
  }
  // A failed request leaves the loader usable.
  EXPECT_TRUE(loader->LoadIcon("Distance"));
}

// A sheet that is there but wrong loads no picture: the warning says where it is wrong, and the
// request fails as for any missing picture.
TEST(SpritesLoaderManager, AMalformedSheetIsNamedWithItsFieldAndItsPicturesAreMissing) {
  namespace fs = std::filesystem;
  fs::path assets = fs::temp_directory_path() / ("skyhook-sheets-" + std::to_string(::getpid()));
  fs::create_directories(assets / "Icons");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // loader reads it.
  std::ofstream(assets / "Icons" / "CurrencyAtlas.json")
      << R"({"sprites":[{"name":"Gems","x":"left","y":0,"w":1,"h":1}]})";
  // The assets root outlives the test, so it is kept here and put back at the end for the tests
  // that follow.
  const std::string shipped = engine::AssetsRoot();
  engine::SetAssetsRoot(assets.string());
  engine::TestHost host;
  testing_support::LogCapture log;
  try {
    SpritesLoaderManager::Instance()->LoadIcon("Gems");
    // Does not return, unlike FAIL, so the restoring lines at the end are still reached.
    ADD_FAILURE() << "a picture from a malformed sheet";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "There is no sprite with ID Icons/CurrencyAtlasGems");
  }
  std::vector<std::string> warnings;
  for (const auto& line : log.lines)
    if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
  // Compares the whole list, so a second warning would fail the test too.
  EXPECT_EQ(warnings, std::vector<std::string>{"Malformed sprite sheet Icons/CurrencyAtlas.json: sprites[0].x: must "
                                               "be a whole number from 0 to 1000000"});
  engine::SetAssetsRoot(shipped);
  fs::remove_all(assets);
}
