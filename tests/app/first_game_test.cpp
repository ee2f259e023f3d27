// A new player's first games in the real scene that src/app builds, driven by presses, taps and
// clicks on named elements: the first jump however quickly the next press follows it, the tutorial's
// words on screen, and a coin touched after the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/store/data_folder.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"
#include "game/level/coin.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"

namespace {

using game::LevelCompletionCondition;
using game::TutorialStep;

class FirstGame : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // No advert comes up between the games of these tests.
    ::setenv("SKYHOOK_ADS_FILL", "0", 1);
  }
};

/// The running game, as `skyhook` builds it from its options.
struct Game {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  std::vector<game::GameResult> results;
  engine::Subscription shown;

  explicit Game(app::Options options) {
    host.scene.screen = {1920, 1080};
    options.seed = 7;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult& r) { results.push_back(r); });
    host.Steps(2);
  }
  static app::Options Level(int id) {
    app::Options options;
    options.level = id;
    return options;
  }

  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::GameManager& Manager() { return *setup->world.gameManager; }
  game::Character& Avatar() { return *setup->world.character; }
  game::RopeSystem& Rope() { return *setup->world.rope; }
  game::Player& Player() { return game::PlayerManager::Instance()->Player(); }
  engine::Vector2 AvatarAt() { return Avatar().transform().position(); }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }

  /// From the start screen into a free run, through the boosts window: the avatar waits on the start zone.
  void IntoAFreeRun() {
    Click("StartButton");
    Click("FreeRunButton");
    Click("ContinueButton");
  }
  /// A tap of the game: on the start zone, the jump.
  void Tap() {
    Press();
    host.Step();
    Release();
  }
  /// Clicks an element once it is shown (windows fade in) and lets the interface settle.
  void Click(const std::string& name) {
    for (int frame = 0; frame < 600 && !Shown(name); ++frame) host.Step();
    ASSERT_TRUE(Ui().Click(name)) << name << " did not take the click";
    host.Steps(30);
  }
  /// A press of the game, mid-screen below the interface, where a thumb taps.
  void Press() { host.Press({960, 760}); }
  void Release() { host.Release({960, 760}); }
  /// Frames until the avatar is out of flight, at most `frames`; false if it never is.
  bool FramesUntilOutOfFlight(int frames) {
    for (int frame = 0; frame < frames && Avatar().IsSwinging; ++frame) host.Step();
    return !Avatar().IsSwinging;
  }
};

// The jump's tap, then a second press `delay` frames after it, held `hold` frames: a line thrown
// while the avatar is still over the start cliff pulls it back down there, without its ever leaving
// the start zone's trigger.
struct QuickPress {
  int delay, hold;
};

TEST_F(FirstGame, ASecondPressJustAfterTheJumpNeverLeavesTheAvatarStuckInFlightOnTheStartCliff) {
  Game g(Game::Level(1));
  g.Click("ContinueButton");
  ASSERT_TRUE(g.Manager().IsGameStarted);
  const engine::Vector2 start = g.AvatarAt();
  const QuickPress presses[] = {{2, 1},  {2, 10}, {3, 1}, {3, 3},  {3, 30}, {4, 1},
                                {4, 10}, {5, 1},  {5, 3}, {5, 30}, {5, 90}};
  for (const QuickPress& p : presses) {
    SCOPED_TRACE(testing::Message() << "second press " << p.delay << " frames after the jump, held " << p.hold);
    ASSERT_FALSE(g.Avatar().IsSwinging);
    g.Press();
    g.host.Step();
    ASSERT_TRUE(g.Avatar().IsSwinging) << "the tap did not jump";
    g.Release();
    g.host.Steps(p.delay - 1);
    g.Press();
    g.host.Steps(p.hold);
    g.Release();
    // Nothing more is pressed: the avatar must come back or fall; standing in flight is neither.
    ASSERT_TRUE(g.FramesUntilOutOfFlight(6 * 60))
        << "the avatar stays in flight at " << g.AvatarAt().x << ", " << g.AvatarAt().y;
    // Back on the start zone: put back where it started, alive, the game going on from 0 metres.
    EXPECT_TRUE(g.Manager().IsGameStarted);
    EXPECT_TRUE(g.Avatar().IsAlive);
    EXPECT_TRUE(g.results.empty());
    EXPECT_NEAR(g.AvatarAt().x, start.x, 0.05f);
    EXPECT_EQ(g.Manager().DistanceTraveled(), 0);
    g.host.Steps(10);
  }
  // And the next tap jumps on as the first did.
  g.Press();
  g.host.Step();
  g.Release();
  EXPECT_TRUE(g.Avatar().IsSwinging);
}

TEST_F(FirstGame, AnAvatarInFlightThatComesToRestOnSolidGroundIsPutBackOrHasFinished) {
  struct Landing {
    const char* where;
    float x;  ///< from the middle of the start cliff (3.8 m wide), or of the end platform (2 m)
    bool onEndPlatform;
  };
  // Dropped still inside the start zone's trigger it jumped in, or onto the edges and corners.
  const Landing landings[] = {{"start cliff, left end", -1.8f, false},
                              {"start cliff, middle", 0, false},
                              {"start cliff, right edge", 1.8f, false},
                              {"start cliff, right corner", 1.93f, false},
                              {"end platform, left corner", -1.05f, true},
                              {"end platform, left edge", -0.95f, true},
                              {"end platform, middle", 0, true}};
  for (const Landing& l : landings) {
    SCOPED_TRACE(l.where);
    {
      Game g(Game::Level(1));
      g.Click("ContinueButton");
      g.Press();
      g.host.Step();
      g.Release();
      ASSERT_TRUE(g.Avatar().IsSwinging);
      engine::RigidBody& body = *g.Avatar().Body();
      float x = g.host.scene.Find(l.onEndPlatform ? "EndPlatform" : "StartZone")->transform().position().x + l.x;
      body.Teleport({x, 0.5f});
      body.SetVelocity({0, 0});
      ASSERT_TRUE(g.FramesUntilOutOfFlight(3 * 60)) << "the avatar stands in flight at " << g.AvatarAt().x;
      // Back at the start the game goes on; on the end platform it has ended at the finish.
      EXPECT_EQ(g.Manager().IsGameStarted, !l.onEndPlatform);
      EXPECT_EQ(g.results.size(), l.onEndPlatform ? 1u : 0u);
    }
    gameplay_test::ResetSingletons();
  }
}

TEST_F(FirstGame, TheTutorialsWordsShowLargeAboveTheAvatarAndATapOnThemIsTheGames) {
  Game g(app::Options{});
  g.Click("StartButton");
  g.Click("FreeRunButton");
  g.Click("ContinueButton");
  ASSERT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step2Jump);

  engine::Camera& camera = *g.setup->world.camera;
  auto shownText = [&]() -> std::string {
    engine::GameObject* shown = g.Ui().FindShown("TutorialDescText");
    return shown ? shown->GetComponent<engine::Label>()->text : "";
  };
  // Where the player reads it: over the avatar's head, wide enough to span it, in large letters.
  auto expectAboveTheAvatar = [&] {
    engine::GameObject* shown = g.Ui().FindShown("TutorialDescText");
    ASSERT_NE(shown, nullptr);
    engine::UiRect rect = shown->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vector2 avatar = camera.WorldToScreen(g.AvatarAt());
    EXPECT_LT(rect.x, avatar.x);
    EXPECT_GT(rect.x + rect.width, avatar.x);
    EXPECT_LT(rect.y + rect.height, avatar.y - 40) << "the words cover the avatar";
    EXPECT_GT(rect.y, 130) << "the words are under the top bar";
    EXPECT_GE(shown->GetComponent<engine::Label>()->fontSize, 56);
  };

  g.host.Steps(2);
  EXPECT_EQ(shownText(), "Tap to jump");
  expectAboveTheAvatar();

  // A tap right on the words makes the jump: they take no press of their own.
  engine::GameObject* words = g.Ui().FindShown("TutorialDescText");
  ASSERT_NE(words, nullptr);
  engine::UiRect rect = words->GetComponent<engine::RectTransform>()->screenRect();
  g.Ui().Tap(rect.center());
  g.host.Steps(2);
  ASSERT_TRUE(g.Avatar().IsSwinging) << "a tap on the tutorial's words did not jump";
  EXPECT_EQ(shownText(), "");

  // A moment later the game stops and asks for the line.
  for (int frame = 0; frame < 120 && g.host.scene.time.timeScale != 0; ++frame) g.host.Step();
  ASSERT_EQ(g.host.scene.time.timeScale, 0);
  g.host.Steps(2);
  EXPECT_EQ(shownText(), "Tap and Hold to throw line");
  expectAboveTheAvatar();

  g.Press();
  g.host.Steps(2);
  EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step4TutorialFinished);
  EXPECT_EQ(shownText(), "");
  EXPECT_EQ(g.host.scene.time.timeScale, 1);
  g.Release();
}

/// The words on screen under that name, or "" when it is hidden.
std::string WordsOf(Game& g, const std::string& name) {
  engine::GameObject* shown = g.Ui().FindShown(name);
  return shown ? shown->GetComponent<engine::Label>()->text : "";
}

// How a player's press comes to be held when the game freezes for the line.
struct HeldPress {
  const char* how;
  std::function<void(Game&)> jumpAndHold;
  std::function<void(Game&)> letGo;
};

TEST_F(FirstGame, APressHeldIntoTheTutorialsFreezeThrowsTheLineAndTheFirstSwingTeachesTheRelease) {
  const HeldPress presses[] = {
      {"a press made after the jump",
       [](Game& g) {
         g.Tap();
         g.host.Steps(14);
         g.Press();
       },
       [](Game& g) { g.Release(); }},
      {"the jump's own press, never let go", [](Game& g) { g.Press(); }, [](Game& g) { g.Release(); }},
      {"Space held after the jump",
       [](Game& g) {
         g.Tap();
         g.host.Steps(14);
         g.host.scene.input.PressKey(engine::Key::Space);
       },
       [](Game& g) { g.host.scene.input.ReleaseKey(engine::Key::Space); }},
  };
  for (const HeldPress& press : presses) {
    SCOPED_TRACE(press.how);
    Fresh();
    Game g(app::Options{});
    g.IntoAFreeRun();
    press.jumpAndHold(g);
    g.host.Step();
    ASSERT_TRUE(g.Avatar().IsSwinging);
    // Nothing more is pressed: the freeze comes and the held press throws the line there.
    int frozenFrames = 0;
    for (int frame = 0; frame < 120 && !g.Rope().IsRopeAttached; ++frame) {
      g.host.Step();
      frozenFrames += g.host.scene.time.timeScale == 0;
    }
    ASSERT_TRUE(g.Rope().IsRopeAttached) << "the held press threw no line";
    EXPECT_LE(frozenFrames, 1) << "the game stayed frozen under a held press";
    EXPECT_EQ(g.host.scene.time.timeScale, 1);
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step4TutorialFinished);

    // Still held, the swing nears its forward top: the release is taught there, over the avatar's
    // way ahead, and goes as the player lets go.
    std::string words;
    for (int frame = 0; frame < 180 && g.Rope().IsRopeAttached && words.empty(); ++frame) {
      g.host.Step();
      words = WordsOf(g, "ReleaseHintText");
    }
    ASSERT_EQ(words, "Release to fly");
    ASSERT_FALSE(g.Rope().RopePositions().empty());
    engine::Vector2 hook = g.Rope().RopePositions().back();
    EXPECT_GT(g.AvatarAt().x, hook.x + 0.5f) << "shown before the swing came forward";
    EXPECT_GT(g.Avatar().Body()->velocity().y, 0) << "shown after the top";
    EXPECT_EQ(WordsOf(g, "TutorialDescText"), "");
    press.letGo(g);
    g.host.Step();
    EXPECT_FALSE(g.Rope().IsRopeAttached);
    EXPECT_EQ(WordsOf(g, "ReleaseHintText"), "");
    // Once: the next line held to the top of its swing is not told again.
    for (int frame = 0; frame < 240 && !g.Rope().IsRopeAttached && g.Avatar().IsSwinging; ++frame) {
      g.Press();
      g.host.Step();
      if (!g.Rope().IsRopeAttached) g.Release();
      g.host.Step();
    }
    for (int frame = 0; frame < 120 && g.Rope().IsRopeAttached; ++frame) {
      g.host.Step();
      EXPECT_EQ(WordsOf(g, "ReleaseHintText"), "") << "the release was taught twice";
    }
    g.Release();
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step4TutorialFinished);
  }
}

// Where a new player is in the tutorial when they leave the game for the main menu.
struct LeftAt {
  const char* moment;
  std::function<void(Game&)> reach;
};

TEST_F(FirstGame, LeavingAGameMidTutorialPutsTheTutorialBackAndTheAvatarAtTheStart) {
  const LeftAt moments[] = {
      {"with \"Tap to jump\" on screen", [](Game& g) { g.host.Steps(5); }},
      {"a moment after the jump, before the freeze",
       [](Game& g) {
         g.Tap();
         g.host.Steps(10);
       }},
      {"in the freeze for the line",
       [](Game& g) {
         g.Tap();
         for (int frame = 0; frame < 120 && g.host.scene.time.timeScale != 0; ++frame) g.host.Step();
         g.host.Steps(3);
         ASSERT_EQ(WordsOf(g, "TutorialDescText"), "Tap and Hold to throw line");
       }},
  };
  for (const LeftAt& left : moments) {
    SCOPED_TRACE(left.moment);
    Fresh();
    Game g(app::Options{});
    g.IntoAFreeRun();
    const engine::Vector2 start = g.AvatarAt();
    left.reach(g);
    if (HasFatalFailure()) return;
    // Quickly, so the tutorial's delayed step is still to come when the game is left.
    ASSERT_TRUE(g.Ui().Click("PauseButton"));
    g.host.Step();
    ASSERT_TRUE(g.Ui().Click("MainMenuButton"));
    // Past the tutorial's delay: nothing of it acts behind the menu.
    g.host.RunFor(1.5f);
    EXPECT_TRUE(g.Shown("MainMenuScreen"));
    EXPECT_EQ(WordsOf(g, "TutorialDescText"), "") << "the tutorial's words stay over the main menu";
    EXPECT_EQ(g.host.scene.time.timeScale, 1) << "the world froze behind the menu";
    EXPECT_EQ(g.Player().CurrentTutorialStep(), TutorialStep::Step1ShowTutorial);
    EXPECT_FALSE(g.Avatar().IsSwinging);
    EXPECT_NEAR(g.AvatarAt().x, start.x, 0.05f) << "the avatar flies on behind the menu";
    EXPECT_NEAR(g.AvatarAt().y, start.y, 0.05f);

    // The next game teaches the two gestures again, freeze included.
    g.Click("FreeRunButton");
    g.Click("ContinueButton");
    EXPECT_EQ(WordsOf(g, "TutorialDescText"), "Tap to jump");
    g.Tap();
    for (int frame = 0; frame < 120 && g.host.scene.time.timeScale != 0; ++frame) g.host.Step();
    EXPECT_EQ(g.host.scene.time.timeScale, 0) << "the next game never froze for the line";
    g.host.Steps(2);
    EXPECT_EQ(WordsOf(g, "TutorialDescText"), "Tap and Hold to throw line");
  }
}

TEST_F(FirstGame, ACoinTouchedAfterTheFinishNeitherCountsNorPutsTheAvatarBack) {
  // Level 2 asks for 8 coins; its last coin spots lie inside the finish.
  Game g(Game::Level(2));
  g.Click("ContinueButton");
  g.Press();
  g.host.Step();
  g.Release();
  ASSERT_TRUE(g.Avatar().IsSwinging);
  engine::RigidBody& body = *g.Avatar().Body();
  auto coins = [&] { return g.Manager().CurrentConditionsValues().At(LevelCompletionCondition::Coins); };
  std::vector<game::Coin*> laid = g.host.scene.FindObjectsOfType<game::Coin>();
  ASSERT_GE(laid.size(), 8u);

  // Seven coins on the way, one short of the target.
  for (int i = 0; i < 7; ++i) {
    body.Teleport(laid[i]->transform().position());
    body.SetVelocity({0, 0});
    g.host.Steps(2);
  }
  ASSERT_EQ(coins(), 7);
  ASSERT_TRUE(g.Manager().IsGameStarted);

  // Into the finish: the game ends and the avatar flies on behind the result.
  engine::Vector2 finish = g.host.scene.Find("FinishTrigger")->transform().position();
  body.Teleport({finish.x, finish.y + 2});
  body.SetVelocity({0, 0});
  g.host.Steps(2);
  ASSERT_FALSE(g.Manager().IsGameStarted);
  ASSERT_EQ(g.results.size(), 1u);

  // A coin there, touched after the end.
  game::Coin* last = laid[7];
  last->transform().SetPosition(g.Avatar().transform().position());
  g.host.Steps(3);
  EXPECT_EQ(coins(), 7);
  EXPECT_EQ(g.results.size(), 1u);
  EXPECT_FALSE(g.Manager().IsGameStarted);
  EXPECT_GT(g.AvatarAt().x, finish.x - 2) << "the avatar was put back at the start behind the result";
}

}  // namespace
