// The real scene started, as in the browser, from the assets cmake/web_first_files.txt names alone,
// the rest coming after the first frame: the start screen waits for none of the rest, a screen that
// needs a picture still to come draws without it and without a word in the log, and once the rest is
// in its pictures are drawn and the sounds open.
#include <gtest/gtest.h>
#include <fnmatch.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/render/picture_decoder.h"
#include "engine/ui/ui_system.h"
#include "support/real_scene_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int LATE_WIDTH = 1280, LATE_HEIGHT = 720;

std::vector<std::string> FirstFilePatterns() {
  std::ifstream in(fs::path(__FILE__).parent_path().parent_path().parent_path() / "cmake" / "web_first_files.txt");
  std::vector<std::string> patterns;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') patterns.push_back(line);
  return patterns;
}

/// The shipped assets that the patterns name (or, with `first` false, those they do not), copied into `to`.
void CopyAssets(const fs::path& to, bool first) {
  static const std::vector<std::string> patterns = FirstFilePatterns();
  const fs::path from = engine::AssetsRoot();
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

/// One game drawn with the software renderer, as the headless host draws it, on a new profile.
struct DrawnGame {
  engine::TestHost host;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, LATE_WIDTH, LATE_HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<engine::Graphics> graphics = std::make_unique<engine::Graphics>(renderer);
  std::unique_ptr<app::GameSetup> setup;

  DrawnGame() {
    host.scene.screen = {LATE_WIDTH, LATE_HEIGHT};
    app::Options options;
    options.seed = 5;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    EXPECT_TRUE(setup) << error;
    EXPECT_EQ(app::FirstUndecodablePicture(), "");
    app::CheckContentOnArrival();
    options.headless = true;  // the silent driver
    app::GameSetup::OpenSoundAfterFirstFrame(host.scene, options);
  }
  ~DrawnGame() {
    setup.reset();
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      host.Step();
      graphics->Clear({0, 0, 0, 1});
      host.scene.Service<engine::DrawList>().DrawAll(*graphics);
      Ui().Draw(*graphics);
    }
  }
  void Click(const std::string& name) {
    for (int frame = 0; frame < 180 && !Ui().FindShown(name); ++frame) Frames(1);
    ASSERT_TRUE(Ui().Click(name)) << name;
  }
  /// To the shop from the start screen, settled.
  void ToTheShop() {
    Click("StartButton");
    Frames(30);
    Click("ShopButton");
    Frames(60);
  }
  std::vector<Uint8> Pixels() const {
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    return {bytes, bytes + std::size_t(surface->pitch) * std::size_t(surface->h)};
  }
};

/// The share of bytes that differ between two drawn frames.
double Differing(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  std::size_t off = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) off += a[i] != b[i];
  return double(off) / double(std::max<std::size_t>(a.size(), 1));
}

class LateAssets : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    shipped = engine::AssetsRoot();
    assets = folder.string() + "-assets";  // beside the data folder, which Fresh empties
    fs::remove_all(assets);
    CopyAssets(assets, true);
    engine::PictureDecoder::Shared().Clear();
    engine::SetAssetsRoot(assets.string());
    engine::SetAssetsComplete(false);
  }
  void TearDown() override {
    engine::SetAssetsComplete(true);
    engine::SetAssetsRoot(shipped);
    engine::PictureDecoder::Shared().Clear();
    fs::remove_all(assets);
    RealSceneTest::TearDown();
  }
  void TheRestArrives() {
    CopyAssets(assets, false);
    engine::SetAssetsComplete(true);
  }
  std::string shipped;
  fs::path assets;
};

TEST_F(LateAssets, TheStartScreenWaitsForNoneOfWhatComesLater) {
  DrawnGame game;
  game.Frames(3);
  EXPECT_TRUE(engine::AssetsWaitedFor().empty())
      << "the start screen asked for " << *engine::AssetsWaitedFor().begin()
      << ", which the browser fetches after it: name it in cmake/web_first_files.txt";
  EXPECT_NE(game.Ui().FindShown("StartButton"), nullptr);
}

TEST_F(LateAssets, WhatComesLaterIsDrawnAndHeardOnceItIsIn) {
  constexpr int AFTER = 5;
  std::vector<Uint8> whole;
  {
    // The same screen, as many frames in, of a game that had every asset from the start.
    engine::SetAssetsComplete(true);
    CopyAssets(assets, false);
    DrawnGame complete;
    complete.ToTheShop();
    complete.Frames(AFTER);
    whole = complete.Pixels();
  }
  fs::remove_all(assets);
  CopyAssets(assets, true);
  engine::PictureDecoder::Shared().Clear();
  Fresh();
  engine::SetAssetsComplete(false);

  // The clicks on the way ask for their sound before it is there: skipped without a word.
  DrawnGame game;
  game.ToTheShop();
  EXPECT_TRUE(engine::AssetsWaitedFor().count("Icons/Shop.png")) << "the shop did not ask for its icons";
  EXPECT_GT(Differing(game.Pixels(), whole), 0.001) << "the shop was drawn whole before its icons were in";
  auto& audio = game.host.scene.Service<engine::Audio>();
  EXPECT_FALSE(audio.isOpen()) << "the sound opened before its files were in";

  TheRestArrives();
  game.Frames(AFTER);
  EXPECT_LT(Differing(game.Pixels(), whole), 0.0001) << "the shop's pictures that came later are not drawn";
  // The sound opens on a thread of its own; 20 s only tells "never" from "eventually".
  for (int i = 0; i < 2000 && !audio.isOpen(); ++i) {
    game.Frames(1);
    SDL_Delay(10);
  }
  EXPECT_TRUE(audio.isOpen());
  EXPECT_FALSE(audio.Loaded().empty());
}

}  // namespace
