// The finishing touches of the real scene as a player sees them, drawn at 1080p with the software
// renderer: windows over the game they belong to, dimmed; the crosshair only in play; skill cards
// with their picture and title; counts in the singular or plural; texts clear of their cards' edges.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/assets.h"
#include "engine/host/test_host.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sheet.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_texts.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/boost_ui.h"
#include "game/ui/boosts_window.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/shop_item_ui.h"
#include "game/ui/shop_screen.h"
#include "game/ui/skill_ui.h"
#include "game/ui/skills_screen.h"
#include "support/drawn_game.h"
#include "support/menu_game.h"
#include "support/real_scene_test.h"

namespace {

// Drives the real scene to a screen by clicking named elements, then judges what is there in three
// ways: pixels read from the drawn picture, rectangles of the interface, and texts of labels.
// DrawnGame supplies the pixel readings and a way to play a run to its end, and each scene test
// builds its own, so no clicks or profile changes pass from one game object to the next. Clicks
// must follow the order of the menus, since an element can be reached only from the screen that
// shows it. The last test needs no game and reads a picture file directly.
constexpr int WIDTH = 1920, HEIGHT = 1080;

/// The real scene drawn every frame as the host draws it, with the looks these details need.
struct DrawnGame : testing_support::DrawnGame {
  DrawnGame() : testing_support::DrawnGame(WIDTH, HEIGHT) {}
  /// Plays on until the avatar falls into the water and the level-finished window shows.
  void PlayUntilTheEnd() {
    // The end is noticed by the result count growing, so results of earlier runs do no harm.
    std::size_t before = results.size();
    // At most 3600 frames, a minute at 60 frames a second, so an avatar that never falls fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && results.size() == before; ++frame) {
      // Taps on frames 0, 240, 480 and so on, the first at once to leave the start zone. The check
      // for a started game keeps a tap from landing on whatever shows when no game runs.
      if (frame % 240 == 0 && setup->world.gameManager->IsGameStarted) Ui().Tap({1200, 600});
      Steps(1);
    }
    // A fatal assertion returns only from this method, so a caller that must stop as well has to
    // ask HasFatalFailure.
    ASSERT_GT(results.size(), before) << "the avatar never fell";
    Steps(60);
  }

  std::uint32_t Pixel(int x, int y) const {
    // Rows are stepped by the pitch in bytes, which may be more than width times 4. There is no
    // bounds check: callers must keep x and y inside the picture.
    const auto* row = static_cast<const std::uint8_t*>(target->pixels) + std::size_t(y) * std::size_t(target->pitch);
    std::uint32_t p;
    std::memcpy(&p, row + x * 4, 4);
    // The top byte is dropped so that comparisons and colour counts see only the three colour
    // channels.
    return p & 0x00ffffffu;
  }
  /// The mean of one colour channel over a rectangle of the picture.
  double Mean(int x0, int y0, int x1, int y1, int channel) const {
    // Channel 0 is the lowest byte: of a pixel 0x332211, channel 1 gives 0x22, that is 34. The
    // right and bottom edges are excluded, and the rectangle must not be empty, as its area is the
    // divisor.
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += double((Pixel(x, y) >> (8 * channel)) & 0xff);
    return sum / double((x1 - x0) * (y1 - y0));
  }
  // Looks at every second pixel both ways, a quarter of the area, which is enough to tell a flat
  // cover from a scene.
  int DistinctColours(int x0, int y0, int x1, int y1) const {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) colours.insert(Pixel(x, y));
    return int(colours.size());
  }
  // Copies the pixels row by row, so two readings of the same rectangle can be compared for exact
  // equality.
  std::vector<std::uint32_t> Region(int x0, int y0, int x1, int y1) const {
    std::vector<std::uint32_t> out;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) out.push_back(Pixel(x, y));
    return out;
  }
};

constexpr auto& Plain = testing_support::PlainText;

class FinishedDetails : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }
};

struct WindowCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  /// From the main menu to the open window.
  std::function<void(DrawnGame&)> open;
  const char* window;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowsOverTheDimmedScene : public FinishedDetails, public ::testing::WithParamInterface<WindowCase> {};

// A strip down the screen's left side lies beside every window's panel, on its backdrop.
constexpr int STRIP_X0 = 0, STRIP_X1 = 300, STRIP_Y0 = 150, STRIP_Y1 = 1050;

TEST_P(WindowsOverTheDimmedScene, TheSceneBehindShowsThroughDimmedAndHeldStillWhileTheWindowIsOpen) {
  DrawnGame game;
  ASSERT_TRUE(game.graphics->software());
  game.Click("StartButton");
  GetParam().open(game);
  // A failed assertion inside the opening steps leaves only those steps, so the test has to stop
  // itself here.
  if (HasFatalFailure()) return;
  engine::GameObject* window = game.host.scene.Find(GetParam().window);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->activeInHierarchy());
  // Lets the opened window settle before the reference picture is taken; a fade still running
  // would make the later exact comparison fail.
  game.Steps(40);

  // Not a flat cover: the scene's own colours, darkened.
  EXPECT_GT(game.DistinctColours(STRIP_X0, STRIP_Y0, STRIP_X1, STRIP_Y1), 40) << "the backdrop hides the scene";
  std::vector<std::uint32_t> dimmed = game.Region(STRIP_X0, STRIP_Y0, STRIP_X1, STRIP_Y1);
  double dimmedMean[3];
  for (int c = 0; c < 3; ++c) dimmedMean[c] = game.Mean(STRIP_X0, STRIP_Y0, STRIP_X1, STRIP_Y1, c);

  // The still stays as it was taken while the world goes on behind.
  game.Steps(30);
  EXPECT_EQ(game.Region(STRIP_X0, STRIP_Y0, STRIP_X1, STRIP_Y1), dimmed) << "the backdrop is not held still";

  // The same strip with the backdrop left out: the dim lies over the scene, at its colour and strength.
  engine::GameObject* backdrop = window->FindChild("Backdrop");
  // Not every window calls its backdrop by the same name, so the second name is tried before
  // giving up.
  if (!backdrop) backdrop = window->FindChild("CloseWindowClickableArea");
  ASSERT_NE(backdrop, nullptr);
  auto* image = backdrop->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  engine::Color dim = image->color;
  EXPECT_GT(dim.a, 0.3f);
  EXPECT_LT(dim.a, 0.9f);
  // Hidden only after the dimmed readings are stored, because from here on the strip shows the
  // live scene.
  backdrop->SetActive(false);
  game.Draw();
  for (int c = 0; c < 3; ++c) {
    double live = game.Mean(STRIP_X0, STRIP_Y0, STRIP_X1, STRIP_Y1, c);
    double channel = c == 0 ? dim.r : c == 1 ? dim.g : dim.b;
    // Ordinary alpha blending: a live mean of 100 under a dim of 0.2 at alpha 0.6 gives 100 * 0.4
    // + 255 * 0.2 * 0.6 = 70.6. The tolerance of 6 leaves room for the world having moved on since
    // the still was taken.
    double expected = live * (1 - dim.a) + 255.0 * channel * dim.a;
    EXPECT_NEAR(dimmedMean[c], expected, 6.0) << "channel " << c;
    EXPECT_LT(dimmedMean[c], live + 0.5) << "channel " << c;
  }
  backdrop->SetActive(true);
}

INSTANTIATE_TEST_SUITE_P(RealScene, WindowsOverTheDimmedScene,
                         ::testing::Values(WindowCase{"boosts_window", [](DrawnGame& g) { g.Click("FreeRunButton"); },
                                                      "BoostsWindow"},
                                           WindowCase{"level_finished_window",
                                                      [](DrawnGame& g) {
                                                        g.Click("FreeRunButton");
                                                        g.Click("ContinueButton");
                                                        g.PlayUntilTheEnd();
                                                      },
                                                      "LevelFinishedWindow"},
                                           WindowCase{"no_lives_window",
                                                      [](DrawnGame& g) {
                                                        while (g.Profile().HasEnoughLives()) g.Profile().OnPlayerDied();
                                                        g.Steps(2);
                                                        // With the lives used up, the button that otherwise
                                                        // leads to the boosts window must bring up this one.
                                                        g.Click("FreeRunButton");
                                                      },
                                                      "NoLivesWindow"}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(FinishedDetails, TheCrosshairShowsOnlyWhileAGameIsPlayed) {
  DrawnGame game;
  // One reference serves the whole walk through the screens; activeInHierarchy also turns false
  // when a parent is switched off.
  engine::GameObject& crosshair = *game.setup->world.rope->_crosshair;
  EXPECT_FALSE(crosshair.activeInHierarchy()) << "on the start screen";
  game.Click("StartButton");
  EXPECT_FALSE(crosshair.activeInHierarchy()) << "on the main menu";
  game.Click("FreeRunButton");
  EXPECT_FALSE(crosshair.activeInHierarchy()) << "in the boosts window";
  game.Click("ContinueButton");
  EXPECT_TRUE(crosshair.activeInHierarchy()) << "in play";
  game.PlayUntilTheEnd();
  EXPECT_FALSE(crosshair.activeInHierarchy()) << "in the level-finished window";
  game.Click("MainMenuButton");
  EXPECT_FALSE(crosshair.activeInHierarchy()) << "back on the main menu";
}

TEST_F(FinishedDetails, ASkillCardShowsItsPictureInItsWellItsTitleInItsHeaderAndItsLevelSpaced) {
  DrawnGame game;
  game.Profile().AddCurrency(game::CurrencyType::Artifacts, 1000);
  game.Click("StartButton");
  game.Click("SkillsButton");
  game.Click("DrawNewSkillButton");
  const auto& cards = game::SkillsScreen::Instance()->skillsUI();
  ASSERT_FALSE(cards.empty());
  game::SkillUI& card = *cards[0];
  ASSERT_TRUE(card.gameObject().activeInHierarchy());
  // The expected texts come from the skill the card holds, so the test does not depend on which
  // one was drawn.
  game::Skill& skill = *card.currentSkill();

  engine::GameObject* title = card.gameObject().FindChild("TitleText");
  ASSERT_NE(title, nullptr) << "no title in the header";
  EXPECT_EQ(title->GetComponent<engine::Label>()->text, game::GameTexts::GetSkillTitle(skill.SkillType()));
  // Without this, a missing title would pass the comparison above as two equal empty strings.
  EXPECT_FALSE(game::GameTexts::GetSkillTitle(skill.SkillType()).empty());
  engine::GameObject* icon = card.gameObject().FindChild("SkillIcon");
  ASSERT_NE(icon, nullptr) << "an empty well";
  EXPECT_NE(icon->GetComponent<engine::Image>()->sprite, nullptr);

  // The picture lies in the well, the title in the header above it, the description beneath it.
  engine::UiRect cardRect = card.gameObject().GetComponent<engine::RectTransform>()->screenRect();
  engine::UiRect iconRect = icon->GetComponent<engine::RectTransform>()->screenRect();
  engine::UiRect titleRect = title->GetComponent<engine::RectTransform>()->screenRect();
  engine::UiRect descRect = card._skillDescText->gameObject().GetComponent<engine::RectTransform>()->screenRect();
  // Screen y grows downwards, so a bottom edge at or before the next top edge means lying above
  // it.
  EXPECT_LE(titleRect.y + titleRect.height, iconRect.y);
  EXPECT_LE(iconRect.y + iconRect.height, descRect.y) << "the description is drawn over the picture";
  EXPECT_NEAR(iconRect.x + iconRect.width / 2, cardRect.x + cardRect.width / 2, 1.0f);

  // A skill at level 2 of 5 must read "Level 2/5".
  EXPECT_EQ(Plain(card._levelText->text),
            "Level " + std::to_string(skill.Level) + "/" + std::to_string(skill.GetMaxLevel()));
}

TEST_F(FinishedDetails, TheShopCountsOneLifeInTheSingularAndMoreInThePlural) {
  DrawnGame game;
  game.Click("StartButton");
  game.Click("ShopButton");
  std::set<std::string> lives;
  for (const auto& entry : game::ShopScreen::Instance()->shopItems())
    if (entry && entry->gameObject().activeInHierarchy() && entry->currentOffer().itemType == game::ShopItemType::Lives)
      lives.insert(Plain(entry->_offerDescText->text));
  // Being a set, this ignores order and repeats but fails on any third wording.
  EXPECT_EQ(lives, (std::set<std::string>{"+1 life", "+5 lives"}));
}

/// The label's box lies inside its card by a margin clear of the card's frame, and its text inside the box.
void ExpectInsideWithAMargin(const engine::GameObject& card, const engine::Label& label) {
  constexpr float MARGIN = 28;  // canvas units, which are pixels at 1920x1080
  engine::UiRect frame = card.GetComponent<engine::RectTransform>()->screenRect();
  engine::UiRect box = label.gameObject().GetComponent<engine::RectTransform>()->screenRect();
  // Names the label in a failure, since the callers run this in loops.
  SCOPED_TRACE(label.text);
  // A card from x 100 to 500 leaves its label's box the span from 128 to 472.
  EXPECT_GE(box.x, frame.x + MARGIN);
  EXPECT_LE(box.x + box.width, frame.x + frame.width - MARGIN);
  // A label never drawn has width 0 and would pass the next check without proving anything.
  ASSERT_GT(label.block().pixelWidth(), 0) << "not drawn";
  // Compares pixels with canvas units, which holds only while the game is drawn at 1920x1080.
  EXPECT_LE(float(label.block().pixelWidth()), box.width) << "the text runs out of its box";
}

TEST_F(FinishedDetails, BoostNamesAndShopOffersStayInsideTheirCardsWithAMargin) {
  DrawnGame game;
  game.Click("StartButton");
  game.Click("ShopButton");
  for (const auto& entry : game::ShopScreen::Instance()->shopItems())
    if (entry->gameObject().activeInHierarchy()) ExpectInsideWithAMargin(entry->gameObject(), *entry->_offerDescText);
  game.Click("ShopTypeButton1");
  for (const auto& entry : game::ShopScreen::Instance()->_premiumShopItemsUI)
    ExpectInsideWithAMargin(entry->gameObject(), *entry->_offerDescText);
  // Back to the main menu first, where the free run button is.
  game.Click("BackButton");
  game.Click("FreeRunButton");
  for (const auto& tile : game::BoostsWindow::Instance()->_boostsUI)
    ExpectInsideWithAMargin(tile->gameObject(), *tile->_nameText);
}

TEST(FinishedArt, TheDistancePinStandsAloneWithoutATrackUnderIt) {
  engine::UiSheet sheet = engine::UiSheet::Load("Icons/CurrencyAtlas.json");
  engine::UiSpritePtr pin = sheet.Find("Distance");
  ASSERT_NE(pin, nullptr);
  SDL_Surface* loaded = IMG_Load(pin->path.c_str());
  ASSERT_NE(loaded, nullptr) << pin->path;
  // In this format the bytes lie in the order red, green, blue, alpha on every platform, which the
  // fixed offset of 3 below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  // Takes coordinates within the icon and adds its place in the shared sheet: for an icon at x 64,
  // column 2 has its alpha at byte 66 * 4 + 3 = 267 of the row.
  auto alpha = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(
        rgba->pixels)[std::size_t(pin->y + y) * std::size_t(rgba->pitch) + std::size_t(pin->x + x) * 4 + 3];
  };
  // Beside the pin's point, along the icon's bottom, the picture is empty: no dashes.
  int drawn = 0;
  // For a 64 by 64 icon this covers rows 56 to 63, leaving out columns 24 to 39 where the point
  // stands. Alpha up to 16 is let through as too faint to count.
  for (int y = pin->height * 7 / 8; y < pin->height; ++y)
    for (int x = 0; x < pin->width; ++x)
      if (x < pin->width * 3 / 8 || x >= pin->width * 5 / 8) drawn += alpha(x, y) > 16;
  EXPECT_EQ(drawn, 0);
  SDL_FreeSurface(rgba);
}

}  // namespace
