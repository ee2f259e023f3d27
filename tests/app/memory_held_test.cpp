// The real scene drawn at 1080p with the software renderer holds only what its screens draw: the
// texts and font sizes of a screen left for a while are let go, and the screen looks the same to the
// pixel when it shows again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/assets.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/profile/player_manager.h"
#include "engine/time/wall_clock.h"
#include "support/drawn_game.h"
#include "support/real_scene_test.h"

namespace {

/// The real scene drawn every frame as the headless host draws it, at 1080p.
struct DrawnGame : testing_support::DrawnGame {
  const engine::TextBlock& TextOf(const std::string& button) {
    engine::GameObject* object = Ui().FindShown(button);
    if (!object) throw std::runtime_error(button + " is not shown");
    auto* label = object->GetComponentInChildren<engine::Label>(true);
    if (!label) throw std::runtime_error("no label on " + button);
    return label->block();
  }
};

using MemoryHeld = testing_support::RealSceneTest;

TEST_F(MemoryHeld, AScreenLeftForAWhileLetsGoOfItsTextsAndFontsAndLooksTheSameWhenShownAgain) {
  // The advert button says "Loading…" until its advert is in: have it in before the first picture.
  AdvertsAtOnce();
  // The daily run's countdown on the menu would tick on between the two pictures.
  engine::DateTime noon;
  engine::DateTime::FromParts(2027, 1, 1, 12, 0, 0, 0, noon);
  engine::WallClock::Set(noon, 0);
  DrawnGame game;
  game.Click("StartButton");
  game.Steps(60);  // the main menu, faded in and still
  const engine::TextBlock& freeRun = game.TextOf("FreeRunButton");
  ASSERT_TRUE(freeRun.holdsPicture()) << "the main menu's button text was never drawn";
  std::vector<std::uint8_t> before = game.Pixels();

  game.Click("CampaignButton");
  std::size_t fontsOnList = game.Ui().openFonts();
  EXPECT_TRUE(freeRun.holdsPicture()) << "let go at once: a screen shown again soon would render it again";
  game.Steps(int(engine::UiSystem::KEEP_COPIES_FOR_DRAWS) + 120);
  EXPECT_FALSE(freeRun.holdsPicture()) << "the main menu's text is still held on the level list";
  EXPECT_LT(game.Ui().openFonts(), fontsOnList) << "the main menu's font sizes stay open";

  game.Click("BackButton");
  game.Steps(60);
  EXPECT_TRUE(freeRun.holdsPicture());
  std::vector<std::uint8_t> after = game.Pixels();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0u) << "the main menu drawn again from texts rendered again differs";
  engine::WallClock::UseSystem();
}

// The level list's own sheet is let go while the player is elsewhere for a while, decoded again as the
// list is readied to show, and its level buttons are drawn the same to the pixel (the world beneath the
// list's dim goes on moving, so only the buttons are compared).
TEST_F(MemoryHeld, ASheetOfAScreenLeftForAWhileIsLetGoAndDrawnTheSameWhenTheScreenShowsAgain) {
  AdvertsAtOnce();
  engine::DateTime noon;
  engine::DateTime::FromParts(2027, 1, 1, 12, 0, 0, 0, noon);
  engine::WallClock::Set(noon, 0);
  const std::string sheet = engine::AssetsRoot() + "/Icons/LevelStates.png";
  DrawnGame game;
  auto buttons = [&] {
    std::vector<std::uint8_t> pixels = game.Pixels(), drawn;
    for (const auto& area : game.Ui().PointerAreas()) {
      if (area.object->name != "LevelUIButton") continue;
      for (int y = int(area.drawn.y); y < int(area.drawn.y + area.drawn.height); ++y)
        for (int x = int(area.drawn.x); x < int(area.drawn.x + area.drawn.width); ++x)
          for (int c = 0; c < 4; ++c)
            drawn.push_back(pixels[(std::size_t(y) * 1920 + std::size_t(x)) * 4 + std::size_t(c)]);
    }
    return drawn;
  };
  game.Click("StartButton");
  game.Click("CampaignButton");
  game.Steps(60);
  ASSERT_TRUE(game.Ui().HoldsSheet(sheet)) << "the level list drew nothing from its sheet";
  std::vector<std::uint8_t> before = buttons();
  ASSERT_FALSE(before.empty()) << "no level button is shown";

  game.Click("BackButton");
  EXPECT_TRUE(game.Ui().HoldsSheet(sheet)) << "let go at once: the list shown again soon would decode it again";
  game.Steps(int(engine::UiSystem::KEEP_COPIES_FOR_DRAWS) + 120);
  EXPECT_FALSE(game.Ui().HoldsSheet(sheet)) << "the level list's sheet is still held on the main menu";

  game.Click("CampaignButton");
  game.Steps(60);
  EXPECT_TRUE(game.Ui().HoldsSheet(sheet));
  EXPECT_TRUE(buttons() == before) << "the level buttons drawn again from their sheet decoded again differ";
  engine::WallClock::UseSystem();
}

// The boosts window over a free run, its panel as wide as most of the screen: the panels' and buttons'
// middles and long edges (all their columns alike) are kept as strips at their drawn height, not as
// copies of their whole drawn size, and the window still looks as it did (see ScreenPictures).
TEST_F(MemoryHeld, AWindowsPanelsAndButtonsAreKeptAsStripsNotCopiesOfTheirWholeSize) {
  DrawnGame game;
  game.Click("StartButton");
  game.Click("FreeRunButton");
  game.Steps(60);  // faded in and still
  ASSERT_TRUE(game.Ui().FindShown("ContinueButton")) << "the boosts window is not shown";
  // Copies of the whole drawn sizes took 7.3 MB here.
  EXPECT_LT(game.Ui().keptCopyPixels() * 4, 3'500'000u);
}

}  // namespace
