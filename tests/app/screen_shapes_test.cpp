// Every screen and window of the real scene at the shapes of the phones and tablets it runs on, drawn
// headless: what is shown lies whole on the screen, no two elements that take the pointer overlap, no
// two texts overlap, and no picture or text half covers another it does not belong to.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "app/session.h"
#include "engine/host/test_host.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/constants.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/scenery.h"
#include "game/level/game_resources_database.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"
#include "support/adverts.h"
#include "support/real_scene_test.h"

namespace {

using engine::GameObject;
using engine::ScreenSize;
using engine::UiRect;

// 16:9, 19.5:9, 21:9 and 4:3.
const ScreenSize SHAPES[] = {{1920, 1080}, {2340, 1080}, {2520, 1080}, {1600, 1200}};

std::string Named(ScreenSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

/// The real scene on a screen of one shape, with a software renderer of that size to draw it.
struct ShapedGame {
  // Declared first, so it is destroyed after all the other members: the scene in it outlives
  // whatever was built on that scene.
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  // Grows by one each time the level-finished window fires OnShown. Die and Win note its size
  // before a run and take a larger size as the sign that the run has ended.
  std::vector<game::GameResult> results;
  // The callback holds `this`, so the object has to stay where it was built; the declared
  // destructor and the unique_ptr members rule out copying and moving it.
  engine::Subscription shown;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::Graphics> graphics;

  // Throws if the scene can't be set up, before any SDL object exists, so nothing is left behind
  // although the destructor does not run then. The seed is fixed, and a `level` other than 0 is
  // passed on as the level to start with, which saves the walk through the menus.
  ShapedGame(ScreenSize screen, bool pastTutorial = true, int level = 0) {
    app::Options options;
    options.seed = 7;
    options.level = level;
    host.scene.screen = screen;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    // Set once more after set-up, so the wanted shape holds even if set-up wrote a size of its own
    // into the scene.
    host.scene.screen = screen;
    shown = Window()->OnShown.Subscribe([this](const game::GameResult& r) { results.push_back(r); });
    // The loop needs no body: the call itself moves the tutorial on, and the first false result
    // means no step is left.
    if (pastTutorial)
      while (Player().NextTutorialStep()) {
      }
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every machine. The sky
    // test and BandMean read this surface byte by byte and rely on that order.
    target = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
    graphics = std::make_unique<engine::Graphics>(renderer, target);
    host.Steps(10);
  }
  ~ShapedGame() {
    // The order matters: the game goes while the host and the graphics still stand, then the
    // Graphics built on the renderer, then the renderer, and last the surface, which a software
    // renderer draws into without owning it.
    setup.reset();
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
  // The constructor subscribes through this before any run has ended, so the search has to find
  // the window while it is still hidden.
  game::LevelFinishedWindow* Window() { return host.scene.FindObjectOfType<game::LevelFinishedWindow>(true); }
  // Draws one frame back to front: the world's draw list first, then the interface over it.
  // Nothing else here draws the whole frame, so the surface keeps the last picture while the game
  // steps on.
  void Draw() {
    graphics->ClearUnlessCovered({0, 0, 0, 1});
    host.scene.Service<engine::DrawList>().DrawAll(*graphics);
    Ui().Draw(*graphics);
    graphics->FinishFrame();
  }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  // Gives up silently after 120 frames. The caller has to check that the element came, as Click
  // does by asserting that the click was taken.
  void WaitFor(const std::string& name) {
    for (int frame = 0; frame < 120 && !Shown(name); ++frame) host.Step();
  }
  // Waits for the element, clicks it and runs 40 frames so that what it opens can come up. A
  // failed assertion returns from this method only; Walk notices it and stops the road.
  void Click(const std::string& name) {
    WaitFor(name);
    // This one button takes another way: the shared helper deals with the advert, and the click by
    // name and the 40 frames after it are left out. A failure there is not fatal, so the road goes
    // on to its layout check.
    if (name == "DoubleArtifactsIncomeButton") return WatchAdvert();
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    host.Steps(40);
  }
  void WatchAdvert() { EXPECT_TRUE(testing_support::WatchAdvert(host)) << "no advert came up"; }
  /// Jumps off the start zone and falls into the water; the level-finished window fades in.
  void Die(int framesAfter = 200) {
    std::size_t before = results.size();
    // Taps fall on frames 0, 240, 480 and so on, at most 15 of them, and only while the game has
    // started. The loop ends with the first new result or after 3600 frames, so a run that never
    // ends fails instead of hanging.
    for (int frame = 0; frame < 60 * 60 && results.size() == before; ++frame) {
      if (frame % 240 == 0 && setup->world.gameManager->IsGameStarted) Ui().Tap({1200, 600});
      host.Step();
    }
    ASSERT_GT(results.size(), before) << "the game did not end";
    // By default past the fade and the payout's flights.
    host.Steps(framesAfter);
  }
  /// Lets the built-in player play the level until it is completed.
  void Win() {
    app::Autoplayer autoplayer(setup->world);
    // The first attempt plays the run already going; each later one starts from the window of a
    // lost run, which is why it clicks its way back in before playing.
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (attempt > 0) {
        // Lives are topped up before each retry, so that losses in a row don't leave the player
        // without one to start on.
        Player().AddLives(10);
        Click("TryAgainButton");
        Click("ContinueButton");
      }
      std::size_t before = results.size();
      for (int frame = 0; frame < 240 * 60 && results.size() == before; ++frame) {
        // The built-in player acts before the step, so that its input counts in the frame about to
        // run.
        autoplayer.BeforeFrame(host.scene);
        host.Step();
      }
      host.Release();
      host.Steps(200);
      // An attempt that used up its 14400 frames adds no result, so the last one may belong to an
      // earlier attempt. On a fresh game that one was lost, or this method would have returned
      // then, and the next attempt follows.
      if (!results.empty() && results.back().Completed()) return;
    }
    FAIL() << "the level was not completed in 20 attempts";
  }
  // Turns one step of a road into a call. A step is a whole phrase or a prefix with a value:
  // "click StartButton" starts with "click ", so substr(6) leaves "StartButton". An unknown step
  // is a fatal failure, so a mistyped road can't pass unnoticed.
  void Do(const std::string& step) {
    if (step.rfind("click ", 0) == 0) return Click(step.substr(6));
    if (step == "die") return Die();
    // The window has faded in and the icons are on their way.
    if (step == "die, paying") return Die(40);
    if (step == "win") return Win();
    // The lives are spent through the same call a death uses, one at a time until none is left; a
    // player who already has none is left as is.
    if (step == "no lives") {
      while (Player().Lives() > 0) Player().OnPlayereDied();
      return;
    }
    // "complete " is nine characters long, so "complete 3" passes 3 on. A step without a number
    // makes std::stoi throw, which the menu test's catch reports as a failure.
    if (step.rfind("complete ", 0) == 0)
      return game::PlayerManager::Instance()->UnlockNextLevel(std::stoi(step.substr(9)));
    if (step == "rich") {
      Player().AddCurrency(game::CurrencyType::Gems, 1000);
      Player().AddCurrency(game::CurrencyType::Artifacts, 5000);
      return;
    }
    // Tries six times at most. The check before each click matters: once the button is gone, a
    // bare Click would wait 120 frames and then fail, while here the remaining rounds simply pass.
    if (step == "draw skills") {
      for (int i = 0; i < 6; ++i)
        if (Shown("DrawNewSkillButton")) Click("DrawNewSkillButton");
      return;
    }
    FAIL() << "unknown step " << step;
  }
};

// The walk starts at the object itself, so an object counts as under itself. The pointers are
// compared, not the names, so two objects of the same name are not mixed up.
bool Under(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// As Under, but by exact name, with the object itself included. A root can therefore be a single
// element, such as the tutorial's text, as well as a whole screen.
bool UnderNamed(const GameObject* object, const std::string& root) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o->name == root) return true;
  return false;
}

float AlphaOf(const GameObject* object) {
  float alpha = 1;
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

// The nearest canvas on the way up decides, the object's own included; without one, canvas units
// and pixels count as the same.
float CanvasScaleOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas->ScaleFactor();
  return 1;
}

// The upright box around a rectangle after the matrix. All four corners are needed because the
// matrix may turn it: a 100 by 20 rectangle turned a quarter comes out 20 wide and 100 high, which
// two corners alone would not give for every angle.
UiRect Bounds(const engine::UiMatrix& m, engine::Vector2 origin, engine::Vector2 size) {
  engine::Vector2 corners[] = {m.Apply(origin), m.Apply({origin.x + size.x, origin.y}),
                               m.Apply({origin.x, origin.y + size.y}), m.Apply({origin.x + size.x, origin.y + size.y})};
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (auto& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return {left, top, right - left, bottom - top};
}

/// Where a label's drawn text lies on screen (its rendered picture placed as the label places it).
bool TextBounds(const engine::Label& label, UiRect& out) {
  const auto& block = label.block();
  // A label without a rendered picture or without text has nothing that could overlap. `out` stays
  // untouched then, and the caller drops the label.
  if (block.pixelWidth() <= 0 || label.text.empty()) return false;
  engine::UiMatrix toScreen;
  engine::Vector2 size;
  if (!engine::ScreenLayoutOf(&label.gameObject(), toScreen, size)) return false;
  // The rendered picture is measured in screen pixels, the layout in canvas units, so the scale is
  // divided out here and comes back with `toScreen`. At scale 1.5 a picture 300 pixels wide is 200
  // units wide.
  float scale = CanvasScaleOf(&label.gameObject());
  engine::Vector2 picture{block.pixelWidth() / scale, block.pixelHeight() / scale};
  // The share of the free space that goes before the text: none at the left, half in the centre,
  // all of it at the right. The vertical one works the same way from the top.
  auto factor = [](engine::TextAlign a) {
    return a == engine::TextAlign::Center ? 0.5f : a == engine::TextAlign::Right ? 1.0f : 0.0f;
  };
  auto vfactor = [](engine::TextVAlign a) {
    return a == engine::TextVAlign::Middle ? 0.5f : a == engine::TextVAlign::Bottom ? 1.0f : 0.0f;
  };
  // With a box 300 wide and a centred picture 200 wide the text starts at 50. If the picture is
  // 400 wide it starts at -50, so text that spills over its box is measured where it really lies.
  engine::Vector2 origin{(size.x - picture.x) * factor(label.alignment),
                         (size.y - picture.y) * vfactor(label.verticalAlignment)};
  out = Bounds(toScreen, origin, picture);
  return true;
}

// A snapshot of one shown graphic. The object still belongs to the scene, so an Element is of use
// only while its ShapedGame lives and that object exists.
struct Element {
  const GameObject* object;
  std::string where;
  // In screen pixels: the box of the drawn text for a label, the whole rectangle for other
  // graphics.
  UiRect rect;
  bool text;
  bool catchesPointer;
};

// True only if the shared part is larger than the margin both across and down. Boxes spanning 0 to
// 100 and 99.5 to 200 share half a pixel, so they count as apart with the default margin; with a
// margin of 0 they would overlap.
bool Overlap(const UiRect& a, const UiRect& b, float margin = 1) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > margin &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > margin;
}
// Here the margin is leniency: `inner` may stick out by that much on each side. With 0 it has to
// lie wholly within, touching edges allowed.
bool Inside(const UiRect& inner, const UiRect& outer, float margin = 1) {
  return inner.x >= outer.x - margin && inner.y >= outer.y - margin &&
         inner.x + inner.width <= outer.x + outer.width + margin &&
         inner.y + inner.height <= outer.y + outer.height + margin;
}
// One pixel of slack at each edge allows for rounding; a picture larger than the screen counts as
// covering it too.
bool Covers(const UiRect& r, ScreenSize s) {
  return r.x <= 1 && r.y <= 1 && r.x + r.width >= s.width - 1 && r.y + r.height >= s.height - 1;
}
// An element may overlap what it lies in or what lies in it. Two children of the same parent are
// not related, so they are still checked against each other.
bool Related(const GameObject* a, const GameObject* b) { return Under(a, b) || Under(b, a); }

std::string Describe(const Element& e) {
  std::ostringstream out;
  out << e.where << " (" << int(e.rect.x) << "," << int(e.rect.y) << " " << int(e.rect.width) << "x"
      << int(e.rect.height) << ")";
  return out.str();
}

/// Everything shown under the named roots: pictures and flat fills by their rectangles, texts by
/// the text they draw.
std::vector<Element> ShownElements(ShapedGame& g, const std::vector<std::string>& roots) {
  std::vector<Element> shown;
  for (auto* graphic : g.host.scene.FindObjectsOfType<engine::Graphic>()) {
    const GameObject* object = &graphic->gameObject();
    auto* rect = object->GetComponent<engine::RectTransform>();
    // What can't be seen is left out, be it through its own colour or through a faded group above
    // it. The limit of 0.01 also drops the last trace of a fade.
    if (!rect || !graphic->enabled() || graphic->color.a <= 0.01f || AlphaOf(object) <= 0.01f) continue;
    bool listed = false;
    for (const auto& root : roots) listed = listed || UnderNamed(object, root);
    if (!listed) continue;
    Element e{object, engine::Scene::PathOf(*object), rect->screenRect(), false, false};
    if (auto* label = dynamic_cast<const engine::Label*>(graphic)) {
      // The text's own box replaces the label's rectangle, which is often larger than the words
      // and would report overlaps nobody can see.
      if (!TextBounds(*label, e.rect)) continue;
      e.text = true;
    }
    // Only handlers on the graphic's own object count. A label on a button is not marked as taking
    // the pointer because its parent does.
    for (auto& c : object->components())
      if (dynamic_cast<engine::PointerHandler*>(c.get()) && c->enabled()) e.catchesPointer = true;
    // Asked last, when `rect` has its final value, so that it judges the text's box and not the
    // label's rectangle.
    if (e.rect.width <= 0.5f || e.rect.height <= 0.5f) continue;
    shown.push_back(e);
  }
  return shown;
}

/// The layout checks of one sight; returns how many elements were looked at.
int ExpectLaidOut(ShapedGame& g, const std::vector<std::string>& roots) {
  // Drawing comes before measuring, because a label's place is worked out from its rendered
  // picture.
  g.Draw();
  const ScreenSize screen = g.host.scene.screen;
  const UiRect whole{0, 0, float(screen.width), float(screen.height)};
  std::vector<Element> shown = ShownElements(g, roots);
  // Set to any value, this prints each element with its place, which helps when a layout fails.
  if (std::getenv("SKYHOOK_DUMP_LAYOUT"))
    for (const Element& e : shown) std::printf("  %s\n", Describe(e).c_str());
  // This holds for full-screen backdrops too: they may reach past the edge by one pixel at most.
  for (const Element& e : shown) EXPECT_TRUE(Inside(e.rect, whole)) << Describe(e) << " is cut by the screen's edge";
  // Each pair is taken once. The order of the questions matters: pairs that may overlap go first,
  // then pointer against pointer and text against text, and only then is one lying wholly on the
  // other excused.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Element& a = shown[i];
      const Element& b = shown[j];
      if (Related(a.object, b.object) || !Overlap(a.rect, b.rect)) continue;
      // Full-screen backdrops and screen fills lie under everything.
      if (Covers(a.rect, screen) || Covers(b.rect, screen)) continue;
      // Asked before the nesting rule, so a button lying wholly inside another, unrelated one
      // still fails: which of them gets the pointer would hang on their order.
      if (a.catchesPointer && b.catchesPointer) {
        ADD_FAILURE() << Describe(a) << " and " << Describe(b) << " both take the pointer where they overlap";
        continue;
      }
      if (a.text && b.text) {
        ADD_FAILURE() << "the texts " << Describe(a) << " and " << Describe(b) << " overlap";
        continue;
      }
      // One lying whole on another (a label on a card, an icon on a panel) is laid out so.
      if (Inside(a.rect, b.rect, 0) || Inside(b.rect, a.rect, 0)) continue;
      // What is left is a partial overlap, such as spans 0 to 100 and 80 to 180 across at the same
      // height.
      ADD_FAILURE() << Describe(a) << " and " << Describe(b) << " half cover each other";
    }
  // Callers expect more than 0, because a misspelt root or a screen that never opened would
  // otherwise pass with nothing looked at.
  return int(shown.size());
}

// One state of the game to look at: Walk plays the road on a new game, then ExpectLaidOut judges
// what lies under the roots.
struct Sight {
  std::string name;
  std::vector<std::string> road;   ///< from a player past the tutorial, on the start screen
  std::vector<std::string> roots;  ///< what is in front then
};

const std::vector<std::string> TO_MENU{"click StartButton"};
// Takes the road by value, so the shared TO_MENU is copied and never grows.
std::vector<std::string> Then(std::vector<std::string> road, const std::vector<std::string>& more) {
  road.insert(road.end(), more.begin(), more.end());
  return road;
}

// The roots name only what is in front. A window rightly covers parts of the screen behind it, so
// naming both would report those overlaps as failures. A new sight needs its road from the start
// screen and the roots to check.
std::vector<Sight> MenuSights() {
  return {
      {"start screen", {}, {"StartScreen"}},
      {"main menu", TO_MENU, {"MainMenuScreen", "TopBar"}},
      {"level list", Then(TO_MENU, {"click CampaignButton"}), {"LevelSelectionScreen", "TopBar"}},
      {"level list at level 10",
       Then(TO_MENU, {"complete 1", "complete 2", "complete 3", "complete 4", "complete 5", "complete 6", "complete 7",
                      "complete 8", "complete 9", "click CampaignButton"}),
       {"LevelSelectionScreen", "TopBar"}},
      {"shop items", Then(TO_MENU, {"rich", "click ShopButton"}), {"ShopScreen", "TopBar"}},
      {"shop gems", Then(TO_MENU, {"click ShopButton", "click ShopTypeButton1"}), {"ShopScreen", "TopBar"}},
      {"skills, none drawn", Then(TO_MENU, {"click SkillsButton"}), {"SkillsScreen", "TopBar"}},
      {"skills, all drawn", Then(TO_MENU, {"rich", "click SkillsButton", "draw skills"}), {"SkillsScreen", "TopBar"}},
      {"boosts", Then(TO_MENU, {"rich", "click CampaignButton", "click LevelUIButton"}), {"BoostsWindow"}},
      {"no lives", Then(TO_MENU, {"no lives", "click FreeRunButton"}), {"NoLivesWindow"}},
      {"advert", Then(TO_MENU, {"click DoubleArtifactsIncomeButton"}), {"AdvertisementScreen"}},
      {"free run in play", Then(TO_MENU, {"click FreeRunButton", "click ContinueButton"}), {"GameUI"}},
      // The pause button lies in the play's display, beside the top bar and the condition values.
      {"free run paused",
       Then(TO_MENU, {"click FreeRunButton", "click ContinueButton", "click PauseButton"}),
       {"PauseOverlay"}},
      {"level paused",
       Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton", "click PauseButton"}),
       {"PauseOverlay"}},
      {"free run ended",
       Then(TO_MENU, {"click FreeRunButton", "click ContinueButton", "die"}),
       {"LevelFinishedWindow"}},
      {"free run paying",
       Then(TO_MENU, {"click FreeRunButton", "click ContinueButton", "die, paying"}),
       {"LevelFinishedWindow"}},
      {"level paying",
       Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton", "die, paying"}),
       {"LevelFinishedWindow"}},
  };
}

class ScreenShapes : public testing_support::RealSceneTest {
 protected:
  // The base class sets up first, since the adverts are switched on top of its scene data.
  void SetUp() override {
    RealSceneTest::SetUp();
    AdvertsAtOnce();
  }
  /// A new player's data folder for the next game.
  void Fresh() {
    // To be called when the last ShapedGame is gone and before the next one is built, so that
    // neither the singletons nor the saved files carry lives, money or unlocked levels over.
    gameplay_test::ResetSingletons();
    std::filesystem::remove_all(folder);
  }
  // Stops at the first step that failed fatally and returns false, so the caller skips checks that
  // would only report a screen never reached. The question is needed after each step because an
  // assertion in a helper leaves just that helper. An empty road succeeds.
  bool Walk(ShapedGame& g, const std::vector<std::string>& road) {
    for (const auto& step : road) {
      g.Do(step);
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return true;
  }
};

// Each pairing of shape and sight gets a game of its own, so no sight depends on the one before.
// An exception counts as a failure of its sight, and the loops go on.
TEST_F(ScreenShapes, EveryMenuScreenAndWindowFitsEveryShapeWithNothingOverlapping) {
  for (ScreenSize shape : SHAPES)
    for (const Sight& sight : MenuSights()) {
      SCOPED_TRACE(sight.name + " at " + Named(shape));
      Fresh();
      try {
        ShapedGame g(shape);
        if (!Walk(g, sight.road)) continue;
        EXPECT_GT(ExpectLaidOut(g, sight.roots), 0) << "nothing shown";
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
}

/// The first campaign level with this many conditions, 0 if there is none.
int LevelWithConditions(std::size_t count) {
  // The first match in the database's order wins. The levels have to be loaded already, so a game
  // must have been set up before.
  for (const auto& level : game::GameResourcesDatabase::GetAllLevelsData())
    if (level.levelConditionsDict.size() == count) return level.levelID;
  return 0;
}

// The level is given to the constructor, so the game is already on its way into it and only the
// window before the start has to be clicked away.
TEST_F(ScreenShapes, ThePlayDisplayOfEveryLevelFitsEveryShape) {
  for (ScreenSize shape : SHAPES)
    for (int level = 1; level <= game::Constants::MAX_LEVEL_ID; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + " in play at " + Named(shape));
      Fresh();
      try {
        ShapedGame g(shape, true, level);
        if (!Walk(g, {"click ContinueButton"})) continue;
        g.host.Steps(30);
        EXPECT_GT(ExpectLaidOut(g, {"GameUI"}), 0);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
}

TEST_F(ScreenShapes, TheTutorialsWordsFitEveryShapeAndLeaveTheTopBarClear) {
  for (ScreenSize shape : SHAPES) {
    SCOPED_TRACE(Named(shape));
    Fresh();
    ShapedGame g(shape, false);
    ASSERT_TRUE(Walk(g, {"click StartButton", "click FreeRunButton", "click ContinueButton"}));
    g.host.Steps(20);
    ASSERT_TRUE(g.Shown("TutorialDescText"));
    // The words are a root of their own, so they are measured against the top bar wherever they
    // hang in the scene.
    EXPECT_GT(ExpectLaidOut(g, {"GameUI", "TutorialDescText"}), 0);
    // After the jump the game holds still with the words for the line.
    g.Ui().Tap({1200, 600});
    // Waits up to 120 frames for the game's time to stop; the assertion after it tells a stop from
    // a wait that ran out.
    for (int frame = 0; frame < 120 && g.host.scene.time.timeScale != 0; ++frame) g.host.Step();
    ASSERT_EQ(g.host.scene.time.timeScale, 0) << "the tutorial did not stop the game for the line";
    g.WaitFor("TutorialDescText");
    ASSERT_TRUE(g.Shown("TutorialDescText"));
    EXPECT_GT(ExpectLaidOut(g, {"GameUI", "TutorialDescText"}), 0);
  }
}

TEST_F(ScreenShapes, TheStartScreensButtonLeavesTheAvatarInSightAtEveryShape) {
  for (ScreenSize shape : SHAPES) {
    SCOPED_TRACE(Named(shape));
    Fresh();
    ShapedGame g(shape);
    ASSERT_TRUE(g.Shown("StartButton"));
    UiRect button = g.Ui().FindShown("StartButton")->GetComponent<engine::RectTransform>()->screenRect();
    // The avatar's picture: 0.64 by 0.72 units, its middle 0.1 above the body.
    auto position = g.setup->world.character->gameObject().transform().position();
    engine::Vector2 middle{position.x, position.y + 0.1f};
    auto& camera = *g.setup->world.camera;
    // Half the picture's size each way from its middle: 0.32 across and 0.36 up or down. Two
    // opposite corners are enough as the camera's picture is taken as upright.
    engine::Vector2 a = camera.WorldToScreen({middle.x - 0.32f, middle.y + 0.36f});
    engine::Vector2 b = camera.WorldToScreen({middle.x + 0.32f, middle.y - 0.36f});
    // The smaller coordinate and the absolute difference give a proper rectangle whichever way the
    // screen's y axis runs against the world's.
    UiRect avatar{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // With a margin of 0 even a sliver of the avatar under the button fails.
    EXPECT_FALSE(Overlap(button, avatar, 0))
        << "the PLAY button at " << int(button.x) << "," << int(button.y) << " " << int(button.width) << "x"
        << int(button.height) << " hides the avatar at " << int(avatar.x) << "," << int(avatar.y);
  }
}

/// Shows the level-finished window as the game manager does at a game's end.
game::ConditionsStatusList Conditions(const std::vector<game::LevelCompletionCondition>& kinds, bool met) {
  game::ConditionsStatusList list;
  // Raised before each use, so the conditions get 60, 80, 100 and 120 in turn.
  int value = 40;
  for (auto kind : kinds) list.emplace_back(game::LevelCondition(kind, value += 20), met);
  return list;
}

float PanelHeight(ShapedGame& g) {
  return g.Ui().FindShown("LevelFinishedWindow/Window")->GetComponent<engine::RectTransform>()->screenRect().height;
}

TEST_F(ScreenShapes, TheLevelFinishedWindowFitsItsConditionsWonOrLostAtEveryShape) {
  using C = game::LevelCompletionCondition;
  const std::vector<std::vector<C>> lists{{C::Distance},
                                          {C::Distance, C::TimeLimit},
                                          {C::Coins, C::Distance, C::TimeLimit},
                                          {C::Coins, C::Distance, C::TimeLimit, C::RopeUseLimit}};
  for (ScreenSize shape : SHAPES) {
    Fresh();
    ShapedGame g(shape);
    // A real game's end opens the window; then each list as a level's end would show it.
    ASSERT_TRUE(Walk(g, Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton", "die"})));
    // Starts at 0, so the shortest panel passes the growth check whatever its height.
    float lastHeight = 0;
    for (const auto& kinds : lists)
      for (bool won : {false, true}) {
        SCOPED_TRACE(std::to_string(kinds.size()) + " conditions, " + (won ? "won" : "lost") + ", at " + Named(shape));
        // Lost, with the longest line of what ended it above the conditions.
        g.Window()->ShowWindow(false, 120, 1, Conditions(kinds, won), false,
                               won ? game::GameEnd::Finished : game::GameEnd::FellIntoWater);
        // Long enough for the fade and the payout's flights to be over, as after Die.
        g.host.Steps(200);
        // The reason for the end is shown for a lost level only, so the won panel has one line
        // fewer.
        EXPECT_EQ(g.Ui().FindShown("EndReasonText") != nullptr, !won);
        EXPECT_GT(ExpectLaidOut(g, {"LevelFinishedWindow"}), 0);
        // Each condition shown lies whole inside the panel, and the buttons below the last one.
        UiRect panel =
            g.Ui().FindShown("LevelFinishedWindow/Window")->GetComponent<engine::RectTransform>()->screenRect();
        UiRect button = g.Ui()
                            .FindShown(won ? "NextLevelButton" : "TryAgainButton")
                            ->GetComponent<engine::RectTransform>()
                            ->screenRect();
        for (std::size_t i = 1; i <= 4; ++i) {
          GameObject* line = g.Ui().FindShown("ConditionsUI" + std::to_string(i));
          ASSERT_EQ(line != nullptr, i <= kinds.size()) << "condition line " << i;
          if (!line) continue;
          UiRect r = line->GetComponent<engine::RectTransform>()->screenRect();
          EXPECT_TRUE(Inside(r, panel)) << "condition line " << i << " is cut by the panel";
          EXPECT_LT(r.y + r.height, button.y) << "condition line " << i << " runs into the buttons";
          // No half-empty panel: the last line sits close above the buttons.
          if (i == kinds.size()) {
            // Screen y grows downwards, so this is the gap between the last line's lower edge and
            // the button; it must be smaller than one line.
            EXPECT_LT(button.y - (r.y + r.height), r.height) << "an empty gap under the conditions";
          }
        }
        // The panel grows with its conditions and no more.
        if (!won) {
          // Asked of lost panels only, as a won one lacks the reason's line and may be lower. The
          // height compared with is that of the won panel shown just before, which has one
          // condition fewer.
          EXPECT_GT(PanelHeight(g), lastHeight);
        }
        lastHeight = PanelHeight(g);
        EXPECT_TRUE(Inside(button, panel)) << "the buttons stick out of the panel";
      }
  }
}

TEST_F(ScreenShapes, AFreeRunRecordOfAnyLengthKeepsItsDistanceClearOfTheBadgeAtEveryShape) {
  for (ScreenSize shape : SHAPES) {
    Fresh();
    ShapedGame g(shape);
    // A real run's end opens the window; then longer records, as the game manager shows them.
    ASSERT_TRUE(Walk(g, Then(TO_MENU, {"click FreeRunButton", "click ContinueButton", "die"})));
    // The distances grow, so each beats those before it. The first also has to beat what the real
    // run just reached.
    for (int distance : {350, 2000000, 99999999}) {
      SCOPED_TRACE(std::to_string(distance) + " m at " + Named(shape));
      bool record = game::PlayerManager::Instance()->HasBeatRecord(distance);
      ASSERT_TRUE(record);
      g.Window()->ShowWindow(true, distance, 0, std::nullopt, record);
      g.host.Steps(200);
      // Both have to be there before the layout is checked, as a missing badge could not overlap
      // the distance and the check would pass for nothing.
      ASSERT_TRUE(g.Shown("NewBestGO"));
      ASSERT_TRUE(g.Shown("BestDistanceText"));
      EXPECT_GT(ExpectLaidOut(g, {"LevelFinishedWindow"}), 0);
    }
  }
}

TEST_F(ScreenShapes, AWonLevelsWindowFitsTheTallestAndTheWidestShape) {
  // The two ends of the range, about 1.33 and 2.33 times as wide as high. Winning takes real
  // played runs, so the shapes between are left out.
  for (ScreenSize shape : {ScreenSize{1600, 1200}, ScreenSize{2520, 1080}}) {
    SCOPED_TRACE(Named(shape));
    Fresh();
    ShapedGame g(shape);
    ASSERT_TRUE(Walk(g, Then(TO_MENU, {"click CampaignButton", "click LevelUIButton", "click ContinueButton", "win"})));
    ASSERT_TRUE(g.Shown("NextLevelButton"));
    EXPECT_GT(ExpectLaidOut(g, {"LevelFinishedWindow"}), 0);
  }
}

TEST_F(ScreenShapes, TheLevelEndOfEachRealLevelShowsEveryConditionWholeAtEveryShape) {
  std::vector<int> levels;
  {
    // This game is set up only so that the level data is there to read. It ends with the block,
    // before the first Fresh, and just the level numbers are kept.
    ShapedGame reading({1920, 1080});
    for (std::size_t count = 1; count <= 3; ++count) levels.push_back(LevelWithConditions(count));
  }
  for (std::size_t count = 1; count <= 3; ++count) {
    int level = levels[count - 1];
    ASSERT_NE(level, 0) << "no level has " << count << " conditions";
    for (ScreenSize shape : SHAPES) {
      SCOPED_TRACE("level " + std::to_string(level) + " with " + std::to_string(count) + " conditions at " +
                   Named(shape));
      Fresh();
      ShapedGame g(shape, true, level);
      // The real road to the window: the level starts, the avatar falls, and the game manager
      // fills in the conditions itself.
      if (!Walk(g, {"click ContinueButton", "die"})) continue;
      EXPECT_GT(ExpectLaidOut(g, {"LevelFinishedWindow"}), 0);
      UiRect panel =
          g.Ui().FindShown("LevelFinishedWindow/Window")->GetComponent<engine::RectTransform>()->screenRect();
      UiRect button = g.Ui().FindShown("TryAgainButton")->GetComponent<engine::RectTransform>()->screenRect();
      for (std::size_t i = 1; i <= count; ++i) {
        GameObject* line = g.Ui().FindShown("ConditionsUI" + std::to_string(i));
        ASSERT_NE(line, nullptr) << "condition line " << i;
        UiRect r = line->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(r, panel)) << "condition line " << i << " is cut by the panel";
        if (i == count) {
          EXPECT_LT(button.y - (r.y + r.height), r.height) << "an empty gap under the conditions";
        }
      }
    }
  }
}

using Rgb = std::array<double, 3>;

/// The mean colour of the rows from `top` to `bottom` (parts of the height) of an RGBA32 picture.
Rgb BandMean(const SDL_Surface* s, float top, float bottom) {
  Rgb sum{};
  long count = 0;
  // The parts are cut to whole rows: 0.01 to 0.06 of 1080 rows takes rows 10 to 63. Rows are found
  // by the pitch, which may be larger than four bytes times the width.
  for (int y = int(top * float(s->h)); y < int(bottom * float(s->h)); ++y)
    for (int x = 0; x < s->w; ++x, ++count) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch) + x * 4;
      for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += p[c];
    }
  // A band too thin to hold a row gives black instead of a division by zero.
  for (double& v : sum) v /= double(std::max(count, 1L));
  return sum;
}

// The largest difference in one channel, not the sum: 100,120,140 against 104,110,141 gives 10.
double Farthest(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

std::string RgbText(const Rgb& c) {
  return std::to_string(int(c[0])) + "," + std::to_string(int(c[1])) + "," + std::to_string(int(c[2]));
}

TEST_F(ScreenShapes, EveryLookFillsEveryShapeWithItsOwnSky) {
  for (ScreenSize shape : SHAPES) {
    Fresh();
    ShapedGame g(shape);
    game::Scenery* scenery = game::Scenery::Instance();
    // With fewer than two looks the comparison of the skies at the end would have no pair to
    // judge.
    ASSERT_GE(scenery->_looks.size(), 2u);
    std::vector<std::pair<std::string, Rgb>> skies;
    for (const game::Look& look : scenery->_looks) {
      SCOPED_TRACE(look.name + " at " + Named(shape));
      scenery->ShowLook(look.name);
      g.host.Steps(2);
      // The world alone, over a colour nothing of it has.
      g.graphics->Clear({1, 0, 1, 1});
      // The interface is not drawn here, so no button or text can hide a gap in the sky or tint
      // the band measured below.
      g.host.scene.Service<engine::DrawList>().DrawAll(*g.graphics);
      g.graphics->FinishFrame();
      long uncovered = 0;
      for (int y = 0; y < g.target->h; ++y)
        for (int x = 0; x < g.target->w; ++x) {
          const auto* p =
              static_cast<const Uint8*>(g.target->pixels) + std::size_t(y) * std::size_t(g.target->pitch) + x * 4;
          // Adds 1 for each pixel that still has exactly the magenta it was cleared to.
          uncovered += p[0] == 255 && p[1] == 0 && p[2] == 255;
        }
      EXPECT_EQ(uncovered, 0) << "pixels the sky leaves uncovered";
      // The top of the screen is the top of the look's sky, its whole width shown once.
      SDL_Surface* loaded = IMG_Load((std::string(SKYHOOK_ASSETS_DIR) + "/" + look.sky).c_str());
      ASSERT_NE(loaded, nullptr) << look.sky;
      // Brought to the byte order BandMean reads, whatever format the file has.
      SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
      // The band is given in parts of the height, so picture and screen can be compared although
      // their sizes differ. It would not match if the sky were cropped at the top or shown more
      // than once across with other colours.
      Rgb painted = BandMean(picture, 0.01f, 0.06f);
      SDL_FreeSurface(picture);
      Rgb drawn = BandMean(g.target, 0.01f, 0.06f);
      EXPECT_LT(Farthest(drawn, painted), 10)
          << "the screen's sky " << RgbText(drawn) << ", the picture's " << RgbText(painted);
      skies.emplace_back(look.name, drawn);
    }
    // Each pair of looks must differ by more than 24 in some channel, well above the 10 allowed
    // between a sky and its own picture.
    for (std::size_t i = 0; i < skies.size(); ++i)
      for (std::size_t j = i + 1; j < skies.size(); ++j)
        EXPECT_GT(Farthest(skies[i].second, skies[j].second), 24)
            << skies[i].first << " and " << skies[j].first << " show the same sky at " << Named(shape);
  }
}

}  // namespace
