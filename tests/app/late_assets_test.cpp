// The real scene started, as in the browser, from the assets cmake/web_first_files.txt names alone,
// the rest coming after the first frame: the start screen waits for none of the rest, a screen that
// needs a picture still to come draws without it and without a word in the log, and once the rest is
// in its pictures are drawn and the sounds open.
#include <gtest/gtest.h>
#include <fnmatch.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/render/picture_decoder.h"
#include "engine/time/wall_clock.h"
#include "support/drawn_game.h"
#include "support/real_scene_test.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FirstFilePatterns() {
  std::ifstream in(fs::path(__FILE__).parent_path().parent_path().parent_path() / "cmake" / "web_first_files.txt");
  std::vector<std::string> patterns;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') patterns.push_back(line);
  return patterns;
}

/// The assets of `from` that the patterns name (or, with `first` false, those they do not), copied into `to`.
void CopyAssets(const fs::path& from, const fs::path& to, bool first) {
  static const std::vector<std::string> patterns = FirstFilePatterns();
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), from).generic_string();
    bool named = false;
    for (const auto& pattern : patterns) named |= ::fnmatch(pattern.c_str(), relative.c_str(), 0) == 0;
    if (named != first) continue;
    fs::create_directories((to / relative).parent_path());
    fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
  }
}

/// A returning player's game drawn every frame, with the start the game's main gives it: the pictures
/// checked, and the sound opened (silent) after the first frame.
struct LateGame : testing_support::DrawnGame {
  LateGame() {
    EXPECT_EQ(app::FirstUndecodablePicture(), "");
    app::CheckContentOnArrival();
    app::Options options;
    options.headless = true;
    app::GameSetup::OpenSoundAfterFirstFrame(host.scene, options);
  }
  /// From the start screen to the shop.
  void ToTheShop() {
    Click("StartButton");
    Click("ShopButton");
  }
};

/// The share of bytes that differ between two drawn frames.
double Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t off = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) off += a[i] != b[i];
  return double(off) / double(std::max<std::size_t>(a.size(), 1));
}

class LateAssets : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // The main menu's daily countdown, under the shop's dim, reads the same in both games.
    engine::DateTime noon;
    engine::DateTime::FromParts(2027, 1, 1, 12, 0, 0, 0, noon);
    engine::WallClock::Set(noon, 0);
    shipped = engine::AssetsRoot();
    assets = folder.string() + "-assets";  // beside the data folder, which Fresh empties
    fs::remove_all(assets);
    CopyAssets(shipped, assets, true);
    engine::PictureDecoder::Shared().Clear();
    engine::SetAssetsRoot(assets.string());
    engine::SetAssetsComplete(false);
  }
  void TearDown() override {
    // What waited for the rest is checked as the rest comes.
    if (!engine::AssetsComplete()) TheRestArrives();
    engine::SetAssetsRoot(shipped);
    engine::PictureDecoder::Shared().Clear();
    fs::remove_all(assets);
    engine::WallClock::UseSystem();
    RealSceneTest::TearDown();
  }
  void TheRestArrives() {
    CopyAssets(shipped, assets, false);
    engine::SetAssetsComplete(true);
  }
  std::string shipped;
  fs::path assets;
};

TEST_F(LateAssets, TheStartScreenWaitsForNoneOfWhatComesLater) {
  LateGame game;
  EXPECT_TRUE(engine::AssetsWaitedFor().empty())
      << "the start screen asked for " << *engine::AssetsWaitedFor().begin()
      << ", which the browser fetches after it: name it in cmake/web_first_files.txt";
  EXPECT_NE(game.Ui().FindShown("StartButton"), nullptr);
}

TEST_F(LateAssets, WhatComesLaterIsDrawnAndHeardOnceItIsIn) {
  constexpr int AFTER = 5;
  std::vector<std::uint8_t> whole;
  {
    // The same screen, as many frames in, of a game that had every asset from the start.
    engine::SetAssetsComplete(true);
    CopyAssets(shipped, assets, false);
    LateGame complete;
    complete.ToTheShop();
    complete.Steps(AFTER);
    whole = complete.Pixels();
  }
  fs::remove_all(assets);
  CopyAssets(shipped, assets, true);
  engine::PictureDecoder::Shared().Clear();
  Fresh();
  engine::SetAssetsComplete(false);

  // The clicks on the way ask for their sound before it is there: skipped without a word.
  LateGame game;
  game.ToTheShop();
  EXPECT_TRUE(engine::AssetsWaitedFor().count("Icons/Shop.png")) << "the shop did not ask for its icons";
  EXPECT_GT(Differing(game.Pixels(), whole), 0.001) << "the shop was drawn whole before its icons were in";
  auto& audio = game.host.scene.Service<engine::Audio>();
  EXPECT_FALSE(audio.isOpen()) << "the sound opened before its files were in";

  TheRestArrives();
  game.Steps(AFTER);
  EXPECT_LT(Differing(game.Pixels(), whole), 0.0001) << "the shop's pictures that came later are not drawn";
  // The sound opens on a thread of its own; 20 s only tells "never" from "eventually".
  for (int i = 0; i < 2000 && !audio.isOpen(); ++i) {
    game.Steps(1);
    SDL_Delay(10);
  }
  EXPECT_TRUE(audio.isOpen());
  EXPECT_FALSE(audio.Loaded().empty());
}

}  // namespace
