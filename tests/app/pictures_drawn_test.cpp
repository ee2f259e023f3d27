// The real game's screens drawn headless at 1080p with the software renderer, compared with kept
// references: how pictures are decoded, kept and copied must not change what the player sees.
// The references are 16x16-pixel block means of each screen; SKYHOOK_RECORD_PICTURES=1 writes them
// anew (only after a change meant to alter the pictures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 1920, HEIGHT = 1080, BLOCK = 16;

fs::path ReferenceFolder() { return fs::path(__FILE__).parent_path() / "data" / "pictures_drawn"; }

/// Mean colour of each block of a drawn screen, row by row, three bytes a block.
std::vector<int> BlockMeans(const SDL_Surface* shot) {
  std::vector<int> means;
  for (int by = 0; by < HEIGHT / BLOCK * BLOCK; by += BLOCK)
    for (int bx = 0; bx < WIDTH; bx += BLOCK) {
      long sum[3] = {0, 0, 0};
      for (int y = by; y < by + BLOCK; ++y) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + std::size_t(y) * std::size_t(shot->pitch);
        for (int x = bx; x < bx + BLOCK; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += row[x * 4 + c];
      }
      for (long s : sum) means.push_back(int((s + BLOCK * BLOCK / 2) / (BLOCK * BLOCK)));
    }
  return means;
}

class PicturesDrawn : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("skyhook-pictures-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::DataFolder::Set(folder.string());
    ::setenv("SKYHOOK_ADS_DELAY", "0", 1);
    // The main menu's advert button shows whether its advert loaded: one that always fills looks the same every run.
    ::setenv("SKYHOOK_ADS_FILL", "1", 1);
    // The daily run's countdown on the main menu reads the same every run.
    engine::DateTime noon;
    engine::DateTime::FromParts(2027, 1, 1, 12, 0, 0, 0, noon);
    engine::WallClock::Set(noon, 0);
    gameplay_test::ResetSingletons();
    surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    graphics = std::make_unique<engine::Graphics>(renderer);
    host.scene.screen = {WIDTH, HEIGHT};
    app::Options options;
    options.seed = 5;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    ASSERT_TRUE(setup) << error;
  }
  void TearDown() override {
    engine::WallClock::UseSystem();
    setup.reset();
    gameplay_test::ResetSingletons();
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::DataFolder::Set("");
    fs::remove_all(folder);
  }

  /// Runs and draws `frames` frames, as the headless host does.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      host.Step();
      graphics->Clear({0, 0, 0, 1});
      host.scene.Service<engine::DrawList>().DrawAll(*graphics);
      host.scene.Service<engine::UiSystem>().Draw(*graphics);
    }
  }
  void Click(const std::string& name) {
    auto& ui = host.scene.Service<engine::UiSystem>();
    for (int frame = 0; frame < 180 && !ui.FindShown(name); ++frame) Frames(1);
    ASSERT_TRUE(ui.Click(name)) << name;
  }

  /// Compares the last drawn frame with the reference of that name (or records it).
  void ExpectLooksAsBefore(const std::string& screen) {
    std::vector<int> drawn = BlockMeans(surface);
    fs::path file = ReferenceFolder() / (screen + ".txt");
    if (const char* record = std::getenv("SKYHOOK_RECORD_PICTURES"); record && std::string(record) == "1") {
      fs::create_directories(ReferenceFolder());
      // The screen itself, for a person to look at what was recorded.
      IMG_SavePNG(surface, (fs::temp_directory_path() / ("pictures_drawn_" + screen + ".png")).c_str());
      std::ofstream out(file);
      for (std::size_t i = 0; i < drawn.size(); ++i) out << drawn[i] << ((i + 1) % (WIDTH / BLOCK * 3) ? ' ' : '\n');
      return;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no reference " << file;
    std::vector<int> kept;
    for (int v; in >> v;) kept.push_back(v);
    ASSERT_EQ(kept.size(), drawn.size()) << screen;
    int worst = 0, off = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      int d = std::abs(kept[i] - drawn[i]);
      worst = std::max(worst, d);
      if (d > 2) ++off;
    }
    // A block's mean may move by a level or two where an edge lands a pixel over; no more.
    EXPECT_LE(worst, 6) << screen;
    EXPECT_LE(off, int(kept.size()) / 200) << screen << ": " << off << " block colours moved by more than 2";
  }

  fs::path folder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::Graphics> graphics;
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  testing_support::LogGuard logs;
};

TEST_F(PicturesDrawn, TheStartScreenMainMenuAndAFirstGameLookAsBefore) {
  Frames(60);
  ExpectLooksAsBefore("start_screen");
  Click("StartButton");
  Frames(60);
  ExpectLooksAsBefore("main_menu");
  Click("FreeRunButton");
  Frames(60);
  ExpectLooksAsBefore("boosts_window");
  Click("ContinueButton");
  Frames(90);
  ExpectLooksAsBefore("play");
}

}  // namespace
