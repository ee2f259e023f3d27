// Every way from one screen or window to another in the real scene, walked with clicks on named
// elements, and every screen fitting the phone it runs on: what a link opens is in front, and the
// buttons of each screen lie on the screen and take the pointer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/store/data_folder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"
#include "support/adverts.h"
#include "support/real_scene_test.h"
#include "game/level/game_resources_database.h"
#include "game/level/sprites_loader_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

namespace {

// SetUp runs once per test, not once per table row, so the tests that build many games in one body
// reset the singletons and empty `folder` themselves before each one.
class ScreenLinks : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }
};

/// The real scene, built as the game's main builds it and then run on a screen of the given size (the
/// host learns the window's size only once the scene exists).
struct Game {
  // Members are destroyed in reverse order: the subscription goes first, before the `results` its
  // callback writes to, and the host, whose scene the others work on, goes last.
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  std::unique_ptr<app::Autoplayer> autoplayer;
  std::vector<game::GameResult> results;
  engine::Subscription shown;

  // Throws when set-up fails, because a fatal gtest assertion cannot be used in a constructor. The
  // table tests catch the exception and report it against the row being run.
  explicit Game(engine::ScreenSize screen = {1920, 1080}) {
    app::Options options;
    options.seed = 7;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    host.scene.screen = screen;
    autoplayer = std::make_unique<app::Autoplayer>(setup->world);
    // Each showing of the level end window appends one result, and Die and Win notice the end of a
    // game by `results` growing. The callback holds `this`, so a Game must stay where it was
    // constructed.
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult& r) { results.push_back(r); });
    // A player past the tutorial, so a jump falls into the water instead of waiting for the line.
    while (Player().NextTutorialStep()) {
    }
    // The screen size was changed after the scene was built, so some frames pass before a test
    // clicks or reads a rectangle.
    host.Steps(10);
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
  // A name may be qualified by an object above it, as in "TopBar/GemsPanel", which picks one
  // element where several share a name.
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  // Gives up silently after 120 frames, leaving the failure to the caller's next check. An element
  // already shown costs no frame.
  void WaitFor(const std::string& name) {
    for (int frame = 0; frame < 120 && !Shown(name); ++frame) host.Step();
  }
  /// Clicks a shown element through the interface's hit test, and lets what it opened fade in.
  void Click(const std::string& name) {
    WaitFor(name);
    // The advert button goes through the shared helper and skips the click assertion below. The
    // table rows that use it expect AdvertisementScreen to be in front afterwards, with its
    // buttons still to be pressed.
    if (name == "DoubleArtifactsIncomeButton") return WatchAdvert();
    // A fatal assertion returns from this function alone, so the caller carries on. Tests that
    // walk a road therefore ask HasFatalFailure after a step.
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    host.Steps(40);
  }
  void WatchAdvert() { testing_support::WatchAdvert(host); }
  /// Jumps off the start zone and lets the avatar fall into the water: the game ends.
  void Die() {
    // The count is compared with its earlier value instead of zero, so a second death in the same
    // Game, as in the road that plays a free run after a failed level, is told apart from the
    // first.
    std::size_t before = results.size();
    for (int frame = 0; frame < 60 * 60 && results.size() == before; ++frame) {
      // Taps fall on frames 0, 240, 480 and so on, at most 15 of them within the 3600 frames, and
      // they stop while no game is started, so they do not press buttons of the menus.
      if (frame % 240 == 0 && setup->world.gameManager->IsGameStarted) Ui().Tap({1200, 600});
      host.Step();
    }
    ASSERT_GT(results.size(), before) << "the game did not end";
    host.Steps(40);
  }
  /// Lets the built-in player play level 1 until it is completed.
  void Win() {
    // The autoplayer may fail the level, so a failed attempt is followed by another from the level
    // end window. An attempt is cut off after 240 * 60 = 14400 frames.
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (attempt > 0) {
        // Without a life, TryAgainButton opens NoLivesWindow instead of a game, so lives are added
        // before it is clicked.
        Player().AddLives(10);
        Click("TryAgainButton");
        Click("ContinueButton");
      }
      std::size_t before = results.size();
      for (int frame = 0; frame < 240 * 60 && results.size() == before; ++frame) {
        // Has to come before the step, so that what the player decides is there for the frame
        // about to run.
        autoplayer->BeforeFrame(host.scene);
        host.Step();
      }
      host.Release();
      host.Steps(40);
      // An attempt can run out of frames without any result, and back() on an empty vector is
      // undefined, hence the empty check first.
      if (!results.empty() && results.back().Completed()) return;
    }
    FAIL() << "level 1 was not completed in 20 attempts";
  }
  // Spends the lives through the player's own death call instead of setting a count. The loop ends
  // because each call takes a life, and it does not end a game that is running.
  void LoseAllLives() {
    while (Player().Lives() > 0) Player().OnPlayereDied();
  }

  /// Runs one step of a road: "click Name", "die", "win", "no lives", "rich" (currency for any price).
  void Do(const std::string& step) {
    // rfind with position 0 tests for a prefix, and 6 is the length of "click " with its space:
    // "click BackButton" clicks "BackButton".
    if (step.rfind("click ", 0) == 0) return Click(step.substr(6));
    if (step == "die") return Die();
    if (step == "win") return Win();
    if (step == "no lives") return LoseAllLives();
    // "complete 3" unlocks what follows level 3 without playing it; 9 is the length of "complete "
    // with its space. Text that is not a number makes stoi throw.
    if (step.rfind("complete ", 0) == 0)
      return game::PlayerManager::Instance()->UnlockNextLevel(std::stoi(step.substr(9)));
    // Adds to what the player already has, so the balance afterwards is at least these amounts.
    if (step == "rich") {
      Player().AddCurrency(game::CurrencyType::Gems, 1000);
      Player().AddCurrency(game::CurrencyType::Artifacts, 5000);
      return;
    }
    // A mistyped step fails the test instead of being passed over, which would leave the road on
    // the wrong screen.
    FAIL() << "unknown step " << step;
  }
};

// These roads must stay above LINKS. Globals of one source file are initialised from top to
// bottom, and LINKS copies them while it is being built.
const std::vector<std::string> TO_MENU{"click StartButton"};
const std::vector<std::string> TO_LEVEL_END{"click StartButton", "click CampaignButton", "click LevelUIButton",
                                            "click ContinueButton", "die"};

// Takes the road by value, so the shared constants stay unchanged: Then(TO_MENU, {"rich"}) gives
// "click StartButton", "rich".
std::vector<std::string> Then(std::vector<std::string> road, const std::vector<std::string>& more) {
  road.insert(road.end(), more.begin(), more.end());
  return road;
}

// An empty road means the link is on the start screen. The steps run in order, so a step such as
// "no lives" has to stand before the click whose outcome it changes.
struct Link {
  std::vector<std::string> road;  ///< how the player gets to the screen that holds the link
  std::string link;               ///< the element clicked
  std::string opens;              ///< the screen or window it opens
  std::string button;             ///< a button inside it, which must take a click
};

// Each link of every screen and window the player can reach, and a button of what it opens.
const std::vector<Link> LINKS{
    {{}, "StartButton", "MainMenuScreen", "CampaignButton"},
    {TO_MENU, "FreeRunButton", "BoostsWindow", "ContinueButton"},
    {Then(TO_MENU, {"no lives"}), "FreeRunButton", "NoLivesWindow", "OkButton"},
    {TO_MENU, "CampaignButton", "LevelSelectionScreen", "LevelUIButton"},
    {Then(TO_MENU, {"rich"}), "ShopButton", "ShopScreen", "ShopItemUI2/BuyButton"},
    {Then(TO_MENU, {"rich"}), "SkillsButton", "SkillsScreen", "DrawNewSkillButton"},
    {TO_MENU, "DoubleArtifactsIncomeButton", "AdvertisementScreen", "CloseAdButton"},
    {Then(TO_MENU, {"rich"}), "TopBar/LivesPanel", "ShopScreen", "ShopItemUI2/BuyButton"},
    {Then(TO_MENU, {"rich"}), "TopBar/ArtifactsPanel", "ShopScreen", "ShopItemUI2/BuyButton"},
    {TO_MENU, "TopBar/GemsPanel", "ShopScreen", "PremiumShopItemUI0/BuyPremiumButton"},
    {Then(TO_MENU, {"click ShopButton"}), "ShopTypeButton1", "PremiumShopView", "PremiumShopItemUI2/BuyPremiumButton"},
    {Then(TO_MENU, {"rich", "click ShopButton", "click ShopTypeButton1"}), "ShopTypeButton0", "MiscShopView",
     "ShopItemUI3/BuyButton"},
    {Then(TO_MENU, {"click ShopButton"}), "BackButton", "MainMenuScreen", "SkillsButton"},
    {Then(TO_MENU, {"click SkillsButton"}), "BackButton", "MainMenuScreen", "ShopButton"},
    {Then(TO_MENU, {"click CampaignButton"}), "BackButton", "MainMenuScreen", "FreeRunButton"},
    {Then(TO_MENU, {"rich", "click CampaignButton"}), "LevelUIButton", "BoostsWindow", "BoostUI1"},
    {Then(TO_MENU, {"click CampaignButton", "no lives"}), "LevelUIButton", "NoLivesWindow", "GetMoreLivesButton"},
    {Then(TO_MENU, {"rich", "no lives", "click FreeRunButton"}), "GetMoreLivesButton", "ShopScreen",
     "ShopItemUI0/BuyButton"},
    {Then(TO_MENU, {"no lives", "click FreeRunButton"}), "OkButton", "MainMenuScreen", "CampaignButton"},
    {TO_LEVEL_END, "MainMenuButton", "MainMenuScreen", "CampaignButton"},
    {TO_LEVEL_END, "TryAgainButton", "DistanceDisplay", "TopBar/GemsPanel"},
    {Then(TO_LEVEL_END, {"no lives"}), "TryAgainButton", "NoLivesWindow", "GetMoreLivesButton"},
    {Then(TO_LEVEL_END, {"rich", "no lives", "click TryAgainButton"}), "GetMoreLivesButton", "ShopScreen",
     "ShopItemUI0/BuyButton"},
    {Then(TO_LEVEL_END, {"no lives", "click TryAgainButton"}), "OkButton", "LevelFinishedWindow", "MainMenuButton"},
    {Then(TO_LEVEL_END, {"rich"}), "LevelFinishedWindow/LivesPanel", "ShopScreen", "ShopItemUI2/BuyButton"},
    {Then(TO_LEVEL_END, {"rich"}), "LevelFinishedWindow/CurrencyPanel", "ShopScreen", "ShopItemUI2/BuyButton"},
    {Then(TO_LEVEL_END, {"click LevelFinishedWindow/LivesPanel"}), "BackButton", "LevelFinishedWindow",
     "TryAgainButton"},
    {Then(TO_LEVEL_END, {"click MainMenuButton", "click FreeRunButton", "click ContinueButton", "die"}),
     "MainMenuButton", "MainMenuScreen", "SkillsButton"},
};

TEST_F(ScreenLinks, EveryLinkOpensItsScreenInFrontWithItsButtonsUsable) {
  for (const Link& link : LINKS) {
    std::ostringstream road;
    // The trace names the failing row, for example "click StartButton, no lives, then
    // FreeRunButton opens NoLivesWindow with OkButton".
    for (const auto& step : link.road) road << step << ", ";
    SCOPED_TRACE(road.str() + "then " + link.link + " opens " + link.opens + " with " + link.button);
    // A new player each time.
    gameplay_test::ResetSingletons();
    // Comes before the Game is built, so that lives, currency and unlocked levels from the
    // previous row do not reach its set-up.
    std::filesystem::remove_all(folder);
    try {
      Game g;
      bool arrived = true;
      for (const auto& step : link.road) {
        g.Do(step);
        if (::testing::Test::HasFatalFailure()) arrived = false;
        if (!arrived) break;
      }
      if (!arrived) continue;
      g.Click(link.link);
      // Click has already run 40 frames; this allows up to 120 more for a screen that takes longer
      // to appear.
      g.WaitFor(link.opens);
      EXPECT_TRUE(g.Shown(link.opens));
      // Being shown does not prove that the screen is in front. A click that passes the hit test
      // does, since an element lying over the button would take it instead.
      EXPECT_TRUE(g.Ui().Click(link.button)) << link.button << " did not take the click";
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ScreenLinks, TheShopOpenedFromTheLevelEndSellsLivesThatLetThePlayerTryAgain) {
  Game g;
  for (const auto& step : Then(TO_LEVEL_END, {"rich", "no lives", "click TryAgainButton"})) {
    g.Do(step);
    // The assertions inside Do return from the helpers only, so the test has to stop itself before
    // walking on from the wrong screen.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  ASSERT_TRUE(g.Shown("NoLivesWindow"));
  g.Click("GetMoreLivesButton");
  ASSERT_TRUE(g.Shown("ShopScreen"));
  // The first misc offer is a life.
  g.Click("ShopItemUI0/BuyButton");
  // The road spent every life, so exactly 1 shows that a single purchase added a single life.
  EXPECT_EQ(g.Player().Lives(), 1);
  g.Click("BackButton");
  // Relies on BackButton leading from the shop to the level end window it was opened from, not to
  // the main menu.
  g.Click("TryAgainButton");
  EXPECT_TRUE(g.setup->world.gameManager->IsGameStarted);
  EXPECT_FALSE(g.Shown("LevelFinishedWindow"));
}

TEST_F(ScreenLinks, TheNextLevelButtonOfACompletedLevelOpensTheLevelList) {
  Game g;
  for (const auto& step :
       Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton", "win"})) {
    g.Do(step);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  ASSERT_TRUE(g.results.back().Completed());
  g.Click("NextLevelButton");
  EXPECT_TRUE(g.Shown("LevelSelectionScreen"));
  // The list must also be usable, not just shown. The qualified name picks one entry, as the
  // entries' buttons share the name LevelUIButton.
  EXPECT_TRUE(g.Ui().Click("LevelUI1/LevelUIButton"));
}

/// Whether `object` lies under an object named `root` (or is it).
bool Under(const engine::GameObject* object, const std::string& root) {
  // Compares whole names, starting with the object itself. A null object gives false.
  for (const engine::GameObject* o = object; o; o = o->parent())
    if (o->name == root) return true;
  return false;
}

// Multiplies the alpha of each canvas group from the object up to the top of the scene. Two groups
// at 0.5 give 0.25, one group at 0 hides all below it, and no group at all gives 1.
float AlphaOf(const engine::GameObject* object) {
  float alpha = 1;
  for (const engine::GameObject* o = object; o; o = o->parent())
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

/// Every element under `roots` that takes the pointer and is shown must lie whole on the screen and
/// be the one a press at its middle reaches. Returns how many were checked.
int ExpectEveryButtonOnScreenAndReachable(Game& g, const std::vector<std::string>& roots) {
  const engine::ScreenSize screen = g.host.scene.screen;
  int checked = 0;
  for (auto* handler : g.host.scene.FindObjectsOfType<engine::PointerHandler>()) {
    // The scene is searched by the handler interface, so a cross-cast is needed to reach the
    // object and the enabled flag. It is dereferenced unchecked: a handler found here has to be a
    // component.
    auto* component = dynamic_cast<engine::Component*>(handler);
    const engine::GameObject* object = &component->gameObject();
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect || !component->enabled() || AlphaOf(object) <= 0) continue;
    bool listed = false;
    for (const auto& root : roots) listed = listed || Under(object, root);
    if (!listed) continue;
    // Counted so that callers can demand more than zero. A misspelt root would match nothing and
    // otherwise pass without a single check.
    ++checked;
    engine::UiRect r = rect->screenRect();
    std::string where = object->parent() ? object->parent()->name + "/" + object->name : object->name;
    // Half a pixel of tolerance absorbs rounding in the layout: on a screen 1920 wide, a right
    // edge at 1920.4 passes and one at 1920.6 fails.
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.width + 0.5f &&
                r.y + r.height <= screen.height + 0.5f)
        << where << " lies at " << r.x << "," << r.y << " size " << r.width << "x" << r.height << " on a "
        << screen.width << "x" << screen.height << " screen";
    // The ray may hit a child of the button, such as its label or picture. The loop below climbs
    // from there to the nearest object with an enabled handler, which is the one the press would
    // reach.
    engine::GameObject* hit = g.Ui().Raycast(r.center());
    const engine::Component* reached = nullptr;
    for (engine::GameObject* o = hit; o && !reached; o = o->parent())
      for (auto& c : o->components())
        if (dynamic_cast<engine::PointerHandler*>(c.get()) && c->enabled()) {
          reached = c.get();
          break;
        }
    // Compares the component itself, not the name, so another button of the same name does not
    // count. When nothing is hit, `reached` stays null and the check fails.
    EXPECT_EQ(reached, component) << where << " is covered by " << (hit ? hit->name : "nothing");
  }
  return checked;
}

struct Sight {
  std::string name;
  std::vector<std::string> road;   ///< from a new player's start screen
  std::vector<std::string> roots;  ///< what is in front then
};

// Holds twelve fixed sights and one more for each level, and each is walked once per screen size,
// so a sight added here costs six more games.
std::vector<Sight> Sights() {
  std::vector<Sight> sights{
      {"start screen", {}, {"StartScreen"}},
      {"main menu", TO_MENU, {"MainMenuScreen", "TopBar"}},
      {"skills, none drawn", Then(TO_MENU, {"click SkillsButton"}), {"SkillsScreen"}},
      {"skills, three drawn",
       Then(TO_MENU, {"rich", "click SkillsButton", "click DrawNewSkillButton", "click DrawNewSkillButton",
                      "click DrawNewSkillButton"}),
       {"SkillsScreen"}},
      {"shop items", Then(TO_MENU, {"click ShopButton"}), {"ShopScreen", "TopBar"}},
      {"shop gems", Then(TO_MENU, {"click ShopButton", "click ShopTypeButton1"}), {"ShopScreen", "TopBar"}},
      {"advert", Then(TO_MENU, {"click DoubleArtifactsIncomeButton"}), {"AdvertisementScreen"}},
      {"no lives", Then(TO_MENU, {"no lives", "click FreeRunButton"}), {"NoLivesWindow"}},
      {"boosts", Then(TO_MENU, {"rich", "click CampaignButton", "click LevelUIButton"}), {"BoostsWindow"}},
      {"play", Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton"}), {"GameUI"}},
      {"level failed", TO_LEVEL_END, {"LevelFinishedWindow"}},
      {"free run ended",
       Then(TO_MENU, {"click FreeRunButton", "click ContinueButton", "die"}),
       {"LevelFinishedWindow"}},
  };
  // The level list with each level in turn the one to play: its entry is the tall one.
  for (int level = 1; level <= game::Constants::MAX_LEVEL_ID; ++level) {
    std::vector<std::string> road = TO_MENU;
    // Levels are completed in order before the list is opened. For level 3 the road is "click
    // StartButton", "complete 1", "complete 2", "click CampaignButton"; for level 1 nothing is
    // completed.
    for (int done = 1; done < level; ++done) road.push_back("complete " + std::to_string(done));
    road.push_back("click CampaignButton");
    sights.push_back({"level list at level " + std::to_string(level), road, {"LevelSelectionScreen", "TopBar"}});
  }
  return sights;
}

TEST_F(ScreenLinks, EveryButtonOfEveryScreenLiesOnTheScreenAndTakesThePointerAtEveryShape) {
  // Wide phones (21:9, 19.5:9, 20:9), the reference, a small 16:9 window and a 4:3 tablet.
  const engine::ScreenSize sizes[] = {{2520, 1080}, {2340, 1080}, {2400, 1080},
                                      {1920, 1080}, {1280, 720},  {2048, 1536}};
  for (const auto& size : sizes) {
    for (const Sight& sight : Sights()) {
      SCOPED_TRACE(sight.name + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      gameplay_test::ResetSingletons();
      std::filesystem::remove_all(folder);
      try {
        // The size is given at construction, so the whole road is walked at that shape, not just
        // the last screen.
        Game g(size);
        bool arrived = true;
        for (const auto& step : sight.road) {
          g.Do(step);
          if (::testing::Test::HasFatalFailure()) arrived = false;
          if (!arrived) break;
        }
        if (!arrived) continue;
        EXPECT_GT(ExpectEveryButtonOnScreenAndReachable(g, sight.roots), 0) << "nothing to press";
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
}

TEST_F(ScreenLinks, TheMenusStayCentredAndWholeWhenTheWindowIsMadeWider) {
  Game g;
  g.Do("click StartButton");
  // Middle of the span from the left edge of the free run button to the right edge of the campaign
  // button, which assumes this order from left to right. Edges at 500 and 1420 would give 960. The
  // rectangles are read afresh at each call.
  auto middleOfTheModes = [&] {
    engine::UiRect freeRun = g.Ui().FindShown("FreeRunButton")->GetComponent<engine::RectTransform>()->screenRect();
    engine::UiRect campaign = g.Ui().FindShown("CampaignButton")->GetComponent<engine::RectTransform>()->screenRect();
    return (freeRun.x + campaign.x + campaign.width) / 2;
  };
  EXPECT_NEAR(middleOfTheModes(), 960, 1);
  // Unlike the sizes given to the constructor, this one changes under a menu already open. The
  // layout has one frame to follow, and the expected middle moves from 1920 / 2 = 960 to 2520 / 2
  // = 1260.
  g.host.scene.screen = {2520, 1080};
  g.host.Step();
  EXPECT_NEAR(middleOfTheModes(), 1260, 1);
  EXPECT_GT(ExpectEveryButtonOnScreenAndReachable(g, {"MainMenuScreen", "TopBar"}), 0);
}

// One Game is kept through a free run, the menus and a campaign level, because the subject is what
// one screen leaves behind for the next.
TEST_F(ScreenLinks, TheGamesDisplayLeavesWithTheGameAndComesBackWithTheNextAndTheMenusShowTheLives) {
  Game g;
  for (const auto& step : Then(TO_MENU, {"click FreeRunButton", "click ContinueButton"})) g.Do(step);
  g.host.Steps(60);
  EXPECT_TRUE(g.Shown("DistanceDisplay"));
  EXPECT_TRUE(g.Shown("NextTargetDistanceText"));
  EXPECT_FALSE(g.Shown("LivesPanel")) << "a free run costs no lives";
  g.Do("die");
  g.Click("MainMenuButton");
  const char* inGame[] = {"ConditionDisplays", "DistanceDisplay", "NextTargetDistanceText", "TraveledDistanceDisplay"};
  for (const char* name : inGame) EXPECT_FALSE(g.Shown(name)) << name << " stays over the main menu";
  EXPECT_TRUE(g.Shown("TopBar"));
  // The free run hid the lives panel; the menus after it show it again.
  EXPECT_TRUE(g.Shown("LivesPanel")) << "the lives panel stays hidden after a free run";
  g.Click("ShopButton");
  for (const char* name : inGame) EXPECT_FALSE(g.Shown(name)) << name << " stays over the shop";
  EXPECT_TRUE(g.Shown("LivesPanel")) << "the shop sells lives the player cannot see";
  g.Click("BackButton");
  g.Click("CampaignButton");
  for (const char* name : inGame) EXPECT_FALSE(g.Shown(name)) << name << " stays over the level list";
  g.Click("LevelUIButton");
  g.Click("ContinueButton");
  // The same display that had to be gone from the menus must return here, so hiding it for good
  // would not pass.
  EXPECT_TRUE(g.Shown("DistanceDisplay"));
  EXPECT_FALSE(g.Shown("NextTargetDistanceText")) << "a campaign level has no free-run target";
}

// Gives null when the element is not shown, has no image or has no sprite, so a missing picture
// fails the comparison instead of crashing the test.
engine::UiSpritePtr PictureOf(Game& g, const std::string& name) {
  engine::GameObject* shown = g.Ui().FindShown(name);
  if (!shown) return nullptr;
  auto* image = shown->GetComponent<engine::Image>();
  return image ? image->sprite : nullptr;
}

TEST_F(ScreenLinks, TheInterfaceShowsThePicturesOfTheSpritesLoaderAndTheResourceDatabase) {
  Game g;
  for (const auto& step : Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton"}))
    g.Do(step);
  auto* loader = game::SpritesLoaderManager::Instance();
  // Taken once the screens have been built. The three LoadIcon calls below must then be served
  // from what is already loaded, leaving the count unchanged.
  int reads = loader->sheetReads();
  // The top bar's currency and lives icons are the loader's own, read once with their sheet.
  EXPECT_EQ(PictureOf(g, "TopBar/GemsIcon"), loader->LoadIcon("Gems"));
  EXPECT_EQ(PictureOf(g, "TopBar/ArtifactsIcon"), loader->LoadIcon("Artifacts"));
  EXPECT_EQ(PictureOf(g, "TopBar/HeartIcon"), loader->LoadIcon("Lives"));
  EXPECT_EQ(loader->sheetReads(), reads) << "a sheet was read twice";
  // The condition displays take theirs from the resource database.
  auto distance = game::GameResourcesDatabase::GetLevelConditionIcon(game::LevelCompletionCondition::Distance);
  // Without this, a missing icon in the database would equal the null that PictureOf gives for a
  // missing element, and the check below would pass.
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(PictureOf(g, "DistanceDisplay/DisplayIcon"), distance);
  g.Do("die");
  EXPECT_EQ(PictureOf(g, "ConditionsUI1/Icon"), distance);
}

TEST_F(ScreenLinks, AnInlinePictureMissingFromTheSheetIsReportedOnce) {
  Game g;
  std::vector<std::string> errors;
  // The sink writes to the local `errors`, so the previous one must be put back before the test
  // ends. The checks in between are non-fatal for that reason: a fatal one would return early and
  // skip the restore.
  auto previousSink = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  EXPECT_NE(g.Ui().FindSprite("Gems"), nullptr);
  // A label's tag is looked up at every draw.
  for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(g.Ui().FindSprite("Pearls"), nullptr);
  engine::Log::SetSink(std::move(previousSink));
  // Comparing the whole list proves two things at once: three failed lookups gave one message, and
  // the successful lookup of "Gems" gave none.
  EXPECT_EQ(errors, std::vector<std::string>{"There is no sprite with ID Icons/CurrencyAtlasPearls"});
}

TEST_F(ScreenLinks, AMissingPictureIsReportedByItsIdInsteadOfLeftBlank) {
  // The shipped content with the lives icon taken out of the currency sheet.
  std::filesystem::path assets = folder / "assets";
  // The recursive copy creates `assets` but not the directories above it, so `folder` has to exist
  // first. Working on a copy keeps the shipped content unchanged.
  std::filesystem::create_directories(folder);
  std::filesystem::copy(engine::AssetsRoot(), assets, std::filesystem::copy_options::recursive);
  std::filesystem::path sheet = assets / "Icons" / "CurrencyAtlas.json";
  auto json = nlohmann::json::parse(std::ifstream(sheet));
  auto& sprites = json["sprites"];
  // erase returns the element after the removed one, so the iterator moves on by itself only when
  // nothing was erased; doing both would skip an entry.
  for (auto it = sprites.begin(); it != sprites.end();) it = (*it)["name"] == "Lives" ? sprites.erase(it) : it + 1;
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the set-up reads it.
  std::ofstream(sheet) << json.dump();
  std::string shipped = engine::AssetsRoot();
  engine::SetAssetsRoot(assets.string());

  engine::TestHost host;
  app::Options options;
  std::string error;
  auto setup = app::SetUpGame(host.scene, options, error);
  // The root is shared by the whole process, so it is put back straight after the set-up, ahead of
  // the checks, and later tests read the shipped content.
  engine::SetAssetsRoot(shipped);
  // SetUpGame is called directly because the constructor of Game would turn this expected failure
  // into an exception.
  EXPECT_EQ(setup, nullptr);
  EXPECT_EQ(error, "There is no sprite with ID Icons/CurrencyAtlasLives");
}

}  // namespace
