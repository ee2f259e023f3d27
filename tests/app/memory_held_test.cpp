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

}  // namespace
