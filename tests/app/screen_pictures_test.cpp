// The real scene's screens drawn at 1080p with the software renderer look as they did before the
// drawing was made faster: each picture, averaged over 40-pixel blocks, matches a kept reference
// within a few levels per channel (the references were drawn by the earlier code). With
// SKYHOOK_WRITE_SCREEN_REFERENCES=1 the references are written afresh instead (do that only with drawing known to be
// right).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"
#include "engine/time/wall_clock.h"
#include "support/log_guard.h"
#include "support/drawn_game.h"
#include "support/real_scene_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 1920, HEIGHT = 1080, BLOCK = 40;
constexpr int COLUMNS = WIDTH / BLOCK, ROWS = HEIGHT / BLOCK;

fs::path ReferenceFolder() { return fs::path(__FILE__).parent_path() / "data" / "screen_pictures"; }

/// The real scene drawn as the host draws a frame, with the moves these pictures need.
struct DrawnGame : testing_support::DrawnGame {
  DrawnGame() : testing_support::DrawnGame(WIDTH, HEIGHT) {}
  void Die() {
    std::size_t before = results.size();
    for (int frame = 0; frame < 60 * 60 && results.size() == before; ++frame) {
      if (frame % 240 == 0 && setup->world.gameManager->IsGameStarted) Ui().Tap({1200, 600});
      host.Step();
      // Only the last frames need drawing.
      if (frame % 30 == 0) Draw();
    }
    ASSERT_GT(results.size(), before) << "the avatar never fell";
  }

  /// The drawn picture averaged over blocks, as 8-bit RGB.
  std::vector<std::uint8_t> Blocks() const {
    std::vector<std::uint32_t> sums(std::size_t(COLUMNS * ROWS) * 3, 0);
    for (int y = 0; y < HEIGHT; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(target->pixels) + std::size_t(y) * std::size_t(target->pitch);
      for (int x = 0; x < WIDTH; ++x)
        for (int c = 0; c < 3; ++c)
          sums[(std::size_t(y / BLOCK) * COLUMNS + std::size_t(x / BLOCK)) * 3 + c] += row[x * 4 + c];
    }
    std::vector<std::uint8_t> blocks(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i)
      blocks[i] = std::uint8_t((sums[i] + BLOCK * BLOCK / 2) / (BLOCK * BLOCK));
    return blocks;
  }
};

bool WritePng(const fs::path& path, std::vector<std::uint8_t> rgb) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), COLUMNS, ROWS, 24, COLUMNS * 3, SDL_PIXELFORMAT_RGB24);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return ok;
}

std::vector<std::uint8_t> ReadPng(const fs::path& path) {
  std::vector<std::uint8_t> rgb;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return rgb;
  if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0)) {
    if (s->w == COLUMNS && s->h == ROWS)
      for (int y = 0; y < ROWS; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
        rgb.insert(rgb.end(), row, row + COLUMNS * 3);
      }
    SDL_FreeSurface(s);
  }
  SDL_FreeSurface(loaded);
  return rgb;
}

struct Screen {
  const char* name;
  std::function<void(DrawnGame&)> reach;
  /// Elements whose text follows the wall clock (the lives timers), left out of the comparison.
  std::vector<std::string> leftOut = {};
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

/// Zeroes the blocks under each named element that is shown, in both pictures.
void LeaveOut(DrawnGame& game, const std::vector<std::string>& names, std::vector<std::uint8_t>& a,
              std::vector<std::uint8_t>& b) {
  for (const auto& name : names) {
    engine::GameObject* element = game.Ui().FindShown(name);
    auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    engine::UiRect r = rect->screenRect();
    for (int row = std::max(0, int(r.y) / BLOCK); row <= std::min(ROWS - 1, int(r.y + r.height) / BLOCK); ++row)
      for (int col = std::max(0, int(r.x) / BLOCK); col <= std::min(COLUMNS - 1, int(r.x + r.width) / BLOCK); ++col)
        for (int c = 0; c < 3; ++c) {
          std::size_t i = (std::size_t(row) * COLUMNS + std::size_t(col)) * 3 + std::size_t(c);
          if (i < a.size()) a[i] = 0;
          if (i < b.size()) b[i] = 0;
        }
  }
}

class ScreenPictures : public testing_support::RealSceneTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
    // The main menu's countdown to the next daily run reads the same every run.
    engine::DateTime noon;
    engine::DateTime::FromParts(2027, 1, 1, 12, 0, 0, 0, noon);
    engine::WallClock::Set(noon, 0);
  }
  void TearDown() override {
    engine::WallClock::UseSystem();
    RealSceneTest::TearDown();
  }
};

TEST_P(ScreenPictures, LookAsTheyDidBeforeWithinAFewLevels) {
  const Screen& screen = GetParam();
  DrawnGame game;
  ASSERT_TRUE(game.graphics->software());
  screen.reach(game);
  if (::testing::Test::HasFatalFailure()) return;
  std::vector<std::uint8_t> drawn = game.Blocks();
  // SKYHOOK_SCREEN_PICTURES_DIR keeps the whole pictures, to look at.
  if (const char* keep = std::getenv("SKYHOOK_SCREEN_PICTURES_DIR"))
    game.graphics->SavePng((fs::path(keep) / (std::string(screen.name) + ".png")).string());
  fs::path reference = ReferenceFolder() / (std::string(screen.name) + ".png");
  if (const char* write = std::getenv("SKYHOOK_WRITE_SCREEN_REFERENCES"); write && std::string(write) == "1") {
    fs::create_directories(reference.parent_path());
    ASSERT_TRUE(WritePng(reference, drawn));
    return;
  }
  std::vector<std::uint8_t> expected = ReadPng(reference);
  ASSERT_EQ(expected.size(), drawn.size()) << "no reference picture at " << reference;
  LeaveOut(game, screen.leftOut, drawn, expected);
  int worst = 0, off = 0;
  std::string where;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    int d = std::abs(int(drawn[i]) - int(expected[i]));
    if (d > 3) ++off;
    if (d > worst) {
      worst = d;
      std::size_t block = i / 3;
      where = "block (" + std::to_string(block % COLUMNS) + ", " + std::to_string(block / COLUMNS) + ")";
    }
  }
  // Turned pictures may land a pixel apart along an edge: a few blocks a little off, none far.
  EXPECT_LE(worst, 8) << screen.name << ": worst " << worst << " at " << where;
  EXPECT_LE(off, int(drawn.size()) / 100) << screen.name << ": " << off << " channels of blocks off by more than 3";
}

const Screen SCREENS[] = {
    {"start_screen", [](DrawnGame&) {}},
    {"main_menu", [](DrawnGame& g) { g.Click("StartButton"); }},
    {"level_list",
     [](DrawnGame& g) {
       g.Click("StartButton");
       g.Click("CampaignButton");
     }},
    {"no_lives_window",
     [](DrawnGame& g) {
       g.Click("StartButton");
       while (g.Player().Lives() > 0) g.Player().OnPlayereDied();
       g.Click("FreeRunButton");
     },
     {"LivesTimerText", "LivesText"}},
    {"play_frame",
     [](DrawnGame& g) {
       g.Click("StartButton");
       g.Click("FreeRunButton");
       g.Click("ContinueButton");
       g.Ui().Tap({1200, 600});
       g.Steps(20);
     }},
    {"payout_window_fading_in",
     [](DrawnGame& g) {
       g.Click("StartButton");
       g.Click("FreeRunButton");
       g.Click("ContinueButton");
       g.Die();
       g.Steps(12);
     }},
    {"payout_window_paying",
     [](DrawnGame& g) {
       g.Click("StartButton");
       g.Click("FreeRunButton");
       g.Click("ContinueButton");
       g.Die();
       g.Steps(75);
     }},
};

INSTANTIATE_TEST_SUITE_P(RealScene, ScreenPictures, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
