// The pause of the real scene and the keys a desktop player reaches for: the pause button, Escape,
// a window losing focus and the application going away all stop the world behind the pause overlay
// and leave the time scale in force (the tutorial's freeze, a slow motion) as it was; Space and Enter
// hold like a press; Escape goes back; the sky follows a window resized while playing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/host.h"
#include "engine/host/lifecycle.h"
#include "engine/host/test_host.h"
#include "engine/host/window_events.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "game/ui/game_pause.h"
#include "game/ui/settings_screen.h"
#include "game/ui/level_finished_window.h"
#include "support/real_scene_test.h"

namespace {

class PauseAndKeys : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // No advert comes up over the game in these runs.
    ::setenv("SKYHOOK_ADS_FILL", "0", 1);
  }
  void TearDown() override {
    ::unsetenv("SKYHOOK_ADS_FILL");
    RealSceneTest::TearDown();
  }
};

SDL_Event PauseWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event PauseMouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

/// Level 1 of the real scene fed as a window's events feed it (engine::WindowEvents, the host's).
struct PausableLevel {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;
  engine::WindowEvents events;
  std::vector<bool> pauses;
  engine::Subscription pauseChanged;
  bool ended = false;
  engine::Subscription shown;

  explicit PausableLevel(bool pastTutorial = true, int level = 1) {
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.level = level;
    options.seed = 3;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    events.SetSizes(1920, 1080, 1920, 1080);
    if (pastTutorial)
      while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
      }
    pauseChanged = Pause().OnPauseChanged.Subscribe([this](bool paused) { pauses.push_back(paused); });
    shown = host.scene.FindObjectOfType<game::LevelFinishedWindow>(true)->OnShown.Subscribe(
        [this](const game::GameResult&) { ended = true; });
    // The screens take their buttons' clicks once they have started.
    host.Steps(10);
  }

  engine::Scene& Scene() { return host.scene; }
  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::GamePause& Pause() { return *game::GamePause::Instance(); }
  game::Character& Avatar() { return *setup->world.character; }
  game::RopeSystem& Rope() { return *setup->world.rope; }
  game::GameManager& Manager() { return *setup->world.gameManager; }
  int Lives() { return game::PlayerManager::Instance()->Player().Lives(); }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  void Feed(const SDL_Event& e) { events.Handle(e, host.scene); }
  void HoldKey(engine::Key key, bool down) { down ? Scene().input.PressKey(key) : Scene().input.ReleaseKey(key); }
  void TapKey(engine::Key key) {
    HoldKey(key, true);
    host.Step();
    HoldKey(key, false);
    host.Step();
  }
  void ClickNow(const std::string& name) {
    if (!Ui().Click(name)) throw std::runtime_error(name + " took no click");
    host.Step();
  }

  void ToTheStartZone() {
    for (int i = 0; i < 120 && !Shown("ContinueButton"); ++i) host.Step();
    ClickNow("ContinueButton");
    host.Steps(40);
    if (!Manager().IsGameStarted) throw std::runtime_error("the game did not start");
  }
  bool WouldHook() {
    engine::Vector2 p = Avatar().transform().position();
    engine::Vector3 aim = Rope().AimDirection();
    float reach = game::PlayerManager::Instance()->GetRopeLength();
    auto hits = Scene().Service<engine::PhysicsWorld>().CircleCastAll(p, Rope()._ropeCastWidth, {aim.x, aim.y}, reach,
                                                                      game::Layers::HookMask);
    for (const auto& hit : hits)
      if (engine::Vector2::Distance(p, hit.point) > Rope()._minRopeLength + 0.2f) return true;
    return false;
  }
  /// Jumps off the start zone with Space and waits for a platform in reach.
  void InFlight() {
    ToTheStartZone();
    TapKey(engine::Key::Space);
    if (!Avatar().IsSwinging) throw std::runtime_error("Space did not jump off the start zone");
    // Clear of the start zone, so a swing does not land back on it.
    host.Steps(30);
    for (int i = 0; i < 120 && !WouldHook(); ++i) host.Step();
    if (!WouldHook()) throw std::runtime_error("no platform came in reach");
  }
  /// In flight, the line thrown with the mouse held down on the world.
  void Swinging() {
    InFlight();
    Feed(PauseMouseButton(true, 960, 540));
    host.Steps(5);
    if (!Rope().IsRopeAttached) throw std::runtime_error("the line did not hook");
  }
};

// What pauses the game, and what takes the player back into it.
struct PauseWay {
  const char* name;
  std::function<void(PausableLevel&)> pause;
  std::function<void(PausableLevel&)> comeBack;  // the return from away, before the player resumes
  std::function<void(PausableLevel&)> resume;
};

const PauseWay BY_BUTTON{"the pause button", [](PausableLevel& l) { l.ClickNow("PauseButton"); }, [](PausableLevel&) {},
                         [](PausableLevel& l) { l.ClickNow("ResumeButton"); }};
const PauseWay BY_ESCAPE{"Escape", [](PausableLevel& l) { l.TapKey(engine::Key::Back); }, [](PausableLevel&) {},
                         [](PausableLevel& l) { l.TapKey(engine::Key::Back); }};
const PauseWay BY_FOCUS{"a focus loss", [](PausableLevel& l) { l.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); },
                        [](PausableLevel& l) { l.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)); },
                        [](PausableLevel& l) { l.ClickNow("ResumeButton"); }};

/// The time scale in force when the world was paused, and how the moment is reached.
struct PauseMoment {
  const char* name;
  float timeScale;
  std::function<void(PausableLevel&)> reach;
};

void ExpectFrozenThenRestored(PausableLevel& l, const PauseWay& way, float timeScale) {
  ASSERT_EQ(l.Scene().time.timeScale, timeScale) << "the moment was not reached";
  int lives = l.Lives();
  way.pause(l);
  ASSERT_TRUE(l.Shown("PauseOverlay")) << "nothing paused";
  EXPECT_FALSE(l.Shown("PauseButton")) << "the pause button stays over the overlay";
  engine::Vector2 at = l.Avatar().transform().position();
  double gameTime = l.Scene().time.time;
  // Ten seconds paused: long enough to fall into the water many times over.
  l.host.Steps(600);
  way.comeBack(l);
  l.host.Steps(60);
  EXPECT_TRUE(l.Shown("PauseOverlay")) << "the game did not wait for the player";
  EXPECT_NEAR(l.Scene().time.time, gameTime, 1e-6);
  EXPECT_LT(engine::Vector2::Distance(l.Avatar().transform().position(), at), 1e-4f);
  EXPECT_TRUE(l.Avatar().IsAlive);
  EXPECT_EQ(l.Lives(), lives);
  EXPECT_EQ(l.Scene().time.timeScale, timeScale) << "the pause changed the time scale";
  way.resume(l);
  EXPECT_FALSE(l.Shown("PauseOverlay"));
  EXPECT_FALSE(l.Scene().time.paused);
  EXPECT_EQ(l.Scene().time.timeScale, timeScale) << "resuming did not restore the time scale in force";
  EXPECT_EQ(l.pauses, (std::vector<bool>{true, false})) << "the pause and the resume were not told once each";
  l.host.Steps(20);
  if (timeScale > 0) {
    EXPECT_GT(l.Scene().time.time, gameTime) << "the world did not go on";
  } else {
    EXPECT_NEAR(l.Scene().time.time, gameTime, 1e-6) << "the tutorial's freeze was lifted by the pause";
  }
}

TEST_F(PauseAndKeys, PausingFreezesTheWorldAndResumingRestoresTheTimeScaleInForce) {
  const PauseMoment moments[] = {
      {"in flight", 1.0f, [](PausableLevel& l) { l.InFlight(); }},
      {"in the tutorial's freeze", 0.0f,
       [](PausableLevel& l) {
         // A new player's first game, from the start screen.
         l.ClickNow("StartButton");
         l.host.Steps(40);
         l.ClickNow("FreeRunButton");
         l.ToTheStartZone();
         l.TapKey(engine::Key::Space);
         for (int i = 0; i < 120 && l.Scene().time.timeScale != 0; ++i) l.host.Step();
       }},
      {"in slow motion", game::RopeSystem::SLOW_MOTION_TIME_SCALE,
       [](PausableLevel& l) {
         l.InFlight();
         game::PlayerManager::Instance()->ActivateBoost(game::BoostType::SlowMotion);
         // The line held with Space, which the pause then takes over.
         l.HoldKey(engine::Key::Space, true);
         l.host.Steps(3);
       }},
  };
  for (const PauseMoment& moment : moments)
    for (const PauseWay* way : {&BY_BUTTON, &BY_ESCAPE, &BY_FOCUS}) {
      // The slow motion lasts while the line is held: the held key cannot click the button, and a
      // focus loss lets go of it (what the resume then does is ALineHeldIntoAPauseFollowsThePointer...).
      if (moment.timeScale != 0 && moment.timeScale != 1 && way != &BY_ESCAPE) continue;
      SCOPED_TRACE(std::string(way->name) + " " + moment.name);
      Fresh();
      PausableLevel level(moment.timeScale != 0, moment.timeScale != 0 ? 1 : 0);
      moment.reach(level);
      if (HasFatalFailure()) return;
      ExpectFrozenThenRestored(level, *way, moment.timeScale);
      if (moment.timeScale != 0 && moment.timeScale != 1) {
        // Held through the pause, the line still holds, and the key's release lets go of it.
        EXPECT_TRUE(level.Rope().IsRopeAttached);
        level.HoldKey(engine::Key::Space, false);
        level.host.Step();
        EXPECT_FALSE(level.Rope().IsRopeAttached);
        EXPECT_EQ(level.Scene().time.timeScale, 1.0f);
      }
    }
}

TEST_F(PauseAndKeys, GoingToTheBackgroundPausesAndTheGameWaitsForThePlayerAfterwards) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale == 0 ? "in the tutorial's freeze" : "in flight");
    Fresh();
    PausableLevel level(timeScale != 0, timeScale != 0 ? 1 : 0);
    engine::Lifecycle lifecycle(level.Scene());
    if (timeScale == 0) {
      level.ClickNow("StartButton");
      level.host.Steps(40);
      level.ClickNow("FreeRunButton");
      level.ToTheStartZone();
      level.TapKey(engine::Key::Space);
      for (int i = 0; i < 120 && level.Scene().time.timeScale != 0; ++i) level.host.Step();
    } else {
      level.InFlight();
    }
    PauseWay background{"the background", [&](PausableLevel&) { lifecycle.Handle(SDL_APP_WILLENTERBACKGROUND); },
                        [&](PausableLevel&) { lifecycle.Handle(SDL_APP_DIDENTERFOREGROUND); },
                        [](PausableLevel& l) { l.ClickNow("ResumeButton"); }};
    ExpectFrozenThenRestored(level, background, timeScale);
  }
}

TEST_F(PauseAndKeys, AFocusLossInTheMiddleOfASwingLosesNoLife) {
  PausableLevel level;
  level.Swinging();
  int lives = level.Lives();
  // The player clicks into another window with the button still down; its release goes there.
  level.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  level.host.Steps(60 * 30);
  level.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  level.host.Steps(60);
  ASSERT_TRUE(level.Shown("PauseOverlay"));
  EXPECT_TRUE(level.Avatar().IsAlive);
  EXPECT_FALSE(level.ended) << "the game ended while the player was away";
  EXPECT_EQ(level.Lives(), lives);
  EXPECT_TRUE(level.Rope().IsRopeAttached) << "the line was let go while the player was away";
  // Back in the game the button is up (its release went to the other window): the line lets go as
  // the game goes on, and the avatar flies on from where it was, still alive.
  level.ClickNow("ResumeButton");
  EXPECT_FALSE(level.Rope().IsRopeAttached);
  EXPECT_TRUE(level.Avatar().IsAlive);
  EXPECT_TRUE(level.Avatar().IsSwinging);
  EXPECT_EQ(level.Lives(), lives);
}

// Where the player stands when they choose Main menu on the pause overlay, and how they answer.
struct Leaving {
  const char* what;
  bool freeRun;
  bool inFlight;
  std::function<void(PausableLevel&)> answer;  // the question's answer; none when nothing is asked
  bool left;
  int livesLost;
};

TEST_F(PauseAndKeys, MainMenuFromThePauseCostsALifeInACampaignLevelInFlightAndAsksFirst) {
  auto leave = [](PausableLevel& l) { l.ClickNow("YesNoPopupWindow/ConfirmButton"); };
  auto stay = [](PausableLevel& l) { l.ClickNow("YesNoPopupWindow/DeclineButton"); };
  auto escape = [](PausableLevel& l) { l.TapKey(engine::Key::Back); };
  auto enter = [](PausableLevel& l) { l.TapKey(engine::Key::Enter); };
  const Leaving cases[] = {
      {"campaign in flight, Leave", false, true, leave, true, 1},
      {"campaign in flight, Enter leaves", false, true, enter, true, 1},
      {"campaign in flight, Stay", false, true, stay, false, 0},
      {"campaign in flight, Escape stays", false, true, escape, false, 0},
      {"campaign before the first jump", false, false, nullptr, true, 0},
      {"free run in flight", true, true, nullptr, true, 0},
  };
  for (const Leaving& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    PausableLevel level(true, c.freeRun ? 0 : 1);
    if (c.freeRun) {
      level.ClickNow("StartButton");
      level.host.Steps(40);
      level.ClickNow("FreeRunButton");
    }
    if (c.inFlight) {
      level.Swinging();
      // Let go over the water: a fall the pause must not undo.
      level.Feed(PauseMouseButton(false, 960, 540));
      level.host.Step();
    } else {
      level.ToTheStartZone();
    }
    int lives = level.Lives();
    level.ClickNow("PauseButton");
    level.ClickNow("MainMenuButton");
    level.host.Steps(40);
    bool asked = level.Shown("YesNoPopupWindow");
    EXPECT_EQ(asked, c.answer != nullptr);
    if (asked) {
      auto* popup = level.Ui().FindShown("YesNoPopupWindow");
      auto text = [&](const char* name) {
        engine::GameObject* found = level.Ui().FindShown(std::string("YesNoPopupWindow/") + name);
        return found ? found->GetComponentInChildren<engine::Label>()->text : "(hidden)";
      };
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(text("PopupTitleText"), "Leave the level?");
      EXPECT_EQ(text("PopupBodyText"), "You will lose a life.");
      EXPECT_EQ(text("ConfirmButton"), "Leave");
      EXPECT_EQ(text("DeclineButton"), "Stay");
      EXPECT_TRUE(level.Scene().time.paused) << "the world went on under the question";
      EXPECT_EQ(level.Lives(), lives) << "the life went before the answer";
      c.answer(level);
      level.host.Steps(60);
      EXPECT_FALSE(level.Shown("YesNoPopupWindow"));
    }
    EXPECT_EQ(level.Lives(), lives - c.livesLost);
    EXPECT_FALSE(level.ended) << "leaving showed a result";
    if (c.left) {
      EXPECT_TRUE(level.Shown("MainMenuScreen"));
      EXPECT_FALSE(level.Shown("PauseOverlay"));
      EXPECT_FALSE(level.Manager().IsGameStarted);
      EXPECT_FALSE(level.Scene().time.paused);
      EXPECT_EQ(level.Scene().time.timeScale, 1.0f);
      EXPECT_FALSE(level.Avatar().IsSwinging) << "the avatar flies on behind the menu";
    } else {
      // Back on the overlay, the game waits as it was; Resume takes the player back into it.
      EXPECT_TRUE(level.Shown("PauseOverlay"));
      EXPECT_TRUE(level.Manager().IsGameStarted);
      EXPECT_TRUE(level.Avatar().IsSwinging);
      level.ClickNow("ResumeButton");
      EXPECT_FALSE(level.Scene().time.paused);
      EXPECT_EQ(level.Lives(), lives);
    }
  }
}

// A line hooked before the pause, and what the player's pointer does until the game resumes.
struct HeldIntoThePause {
  const char* what;
  bool slowMotion;
  std::function<void(PausableLevel&)> hook;
  std::function<void(PausableLevel&)> whilePaused;
  std::function<void(PausableLevel&)> resume;
  bool heldAfter;                             // the pointer is still down as the game goes on
  std::function<void(PausableLevel&)> letGo;  // for a line still held: the release after resuming
};

TEST_F(PauseAndKeys, ALineHeldIntoAPauseFollowsThePointerOnResume) {
  auto byMouse = [](PausableLevel& l) { l.Swinging(); };
  auto bySpace = [](PausableLevel& l) {
    l.InFlight();
    l.HoldKey(engine::Key::Space, true);
    l.host.Steps(3);
  };
  const HeldIntoThePause cases[] = {
      {"mouse let go over the overlay, Resume clicked", false, byMouse,
       [](PausableLevel& l) { l.Feed(PauseMouseButton(false, 960, 540)); },
       [](PausableLevel& l) { l.ClickNow("ResumeButton"); }, false, nullptr},
      {"Space let go while paused, Escape resumes", false, bySpace,
       [](PausableLevel& l) { l.HoldKey(engine::Key::Space, false); },
       [](PausableLevel& l) { l.TapKey(engine::Key::Back); }, false, nullptr},
      {"Space held through the pause, Escape resumes", false, bySpace, [](PausableLevel&) {},
       [](PausableLevel& l) { l.TapKey(engine::Key::Back); }, true,
       [](PausableLevel& l) { l.HoldKey(engine::Key::Space, false); }},
      {"slow motion, Space let go by a focus loss, Resume clicked", true, bySpace,
       [](PausableLevel& l) {
         l.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
         l.host.Steps(30);
         l.Feed(PauseWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
       },
       [](PausableLevel& l) { l.ClickNow("ResumeButton"); }, false, nullptr},
  };
  for (const HeldIntoThePause& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    PausableLevel level;
    if (c.slowMotion) game::PlayerManager::Instance()->ActivateBoost(game::BoostType::SlowMotion);
    c.hook(level);
    ASSERT_TRUE(level.Rope().IsRopeAttached);
    level.TapKey(engine::Key::Back);
    ASSERT_TRUE(level.Shown("PauseOverlay"));
    c.whilePaused(level);
    level.host.Steps(10);
    EXPECT_TRUE(level.Rope().IsRopeAttached) << "the line changed while paused";
    c.resume(level);
    ASSERT_FALSE(level.Shown("PauseOverlay"));
    EXPECT_EQ(level.Rope().IsRopeAttached, c.heldAfter);
    EXPECT_EQ(level.Scene().time.timeScale, c.slowMotion && c.heldAfter ? 0.5f : 1.0f);
    level.host.Steps(5);
    EXPECT_EQ(level.Rope().IsRopeAttached, c.heldAfter);
    if (c.letGo) {
      c.letGo(level);
      level.host.Step();
      EXPECT_FALSE(level.Rope().IsRopeAttached) << "the release after resuming let go of nothing";
    }
  }
}

TEST_F(PauseAndKeys, TheSettingsButtonOpensTheSettingsScreenOverThePauseAndShowsOnlyWhereThereIsOne) {
  {
    // A scene built without a settings screen offers no way to one.
    PausableLevel level;
    ASSERT_NE(game::SettingsScreen::Instance(), nullptr);
    level.Scene().DestroyImmediate(&game::SettingsScreen::Instance()->gameObject());
    level.InFlight();
    level.ClickNow("PauseButton");
    EXPECT_FALSE(level.Shown("SettingsButton"));
  }
  Fresh();
  PausableLevel level;
  level.InFlight();
  level.ClickNow("PauseButton");
  ASSERT_TRUE(level.Shown("SettingsButton"));
  level.ClickNow("SettingsButton");
  EXPECT_TRUE(level.Shown(game::GamePause::SETTINGS_SCREEN_NAME));
  // Over the overlay, its toggles take the taps.
  level.ClickNow("SoundToggleButton");
  EXPECT_TRUE(level.Scene().time.paused);
  // The back key there is the settings screen's own; the game stays paused.
  level.TapKey(engine::Key::Back);
  EXPECT_FALSE(level.Shown(game::GamePause::SETTINGS_SCREEN_NAME));
  EXPECT_TRUE(level.Shown("PauseOverlay"));
  EXPECT_TRUE(level.Scene().time.paused);
  level.TapKey(engine::Key::Back);
  EXPECT_FALSE(level.Shown("PauseOverlay"));
  EXPECT_FALSE(level.Scene().time.paused);
}

TEST_F(PauseAndKeys, AKeyHeldOverTheInterfaceNeverReachesTheGame) {
  // Over the boosts window, Space is the interface's: it presses Continue, and never jumps.
  PausableLevel level;
  for (int i = 0; i < 120 && !level.Shown("ContinueButton"); ++i) level.host.Step();
  level.HoldKey(engine::Key::Space, true);
  level.host.Steps(40);
  EXPECT_TRUE(level.Manager().IsGameStarted) << "Space did not press Continue";
  EXPECT_FALSE(level.Shown("BoostsWindow"));
  level.HoldKey(engine::Key::Space, false);
  level.host.Steps(5);
  EXPECT_FALSE(level.Avatar().IsSwinging) << "a key held over the window jumped once it closed";
  // Over the pause overlay likewise: held there and let go after resuming, it throws no line.
  level.TapKey(engine::Key::Enter);
  ASSERT_TRUE(level.Avatar().IsSwinging) << "Enter did not jump";
  for (int i = 0; i < 120 && !level.WouldHook(); ++i) level.host.Step();
  level.ClickNow("PauseButton");
  level.HoldKey(engine::Key::Space, true);
  level.host.Step();
  level.ClickNow("ResumeButton");
  level.host.Steps(3);
  EXPECT_FALSE(level.Rope().IsRopeAttached) << "a key pressed over the overlay threw the line";
  level.HoldKey(engine::Key::Space, false);
  level.host.Step();
  // Pressed in play, it is the game's.
  level.HoldKey(engine::Key::Space, true);
  level.host.Steps(3);
  EXPECT_TRUE(level.Rope().IsRopeAttached) << "Space held in play threw no line";
}

TEST_F(PauseAndKeys, EscapeGoesBackOneScreenOrClosesAWindow) {
  struct Case {
    const char* what;
    std::vector<const char*> clicks;
    const char* shownAfter;
    const char* goneAfter;
  } cases[] = {
      {"the level list", {"StartButton", "CampaignButton"}, "MainMenuScreen", "LevelSelectionScreen"},
      {"the skills", {"StartButton", "SkillsButton"}, "MainMenuScreen", "SkillsScreen"},
      {"the shop", {"StartButton", "ShopButton"}, "MainMenuScreen", "ShopScreen"},
      {"the boosts window", {"StartButton", "FreeRunButton"}, "PauseButton", "BoostsWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    PausableLevel level(true, 0);
    for (const char* name : c.clicks) {
      for (int i = 0; i < 120 && !level.Shown(name); ++i) level.host.Step();
      level.ClickNow(name);
      level.host.Steps(40);
    }
    ASSERT_TRUE(level.Shown(c.goneAfter));
    level.TapKey(engine::Key::Back);
    level.host.Steps(60);
    EXPECT_FALSE(level.Shown(c.goneAfter));
    EXPECT_TRUE(level.Shown(c.shownAfter));
  }
}

TEST_F(PauseAndKeys, SpaceAndEscapeDriveAWholeGameInAnInputScript) {
  // The real headless host replays the keys: Escape closes the boosts window, Space jumps, holds
  // the line and lets go; Escape pauses and resumes; the avatar falls; Escape leaves the result.
  std::filesystem::create_directories(folder);
  std::string script = (folder / "keys.txt").string();
  std::ofstream(script) << "20 key Escape down\n21 key Escape up\n"
                           "60 key Space down\n70 key Space up\n"
                           "100 key Space down\n160 key Space up\n"
                           "170 key Escape down\n171 key Escape up\n"
                           "240 key Escape down\n241 key Escape up\n"
                           "480 key Escape down\n481 key Escape up\n";
  std::string trace = (folder / "trace.jsonl").string();
  engine::Scene scene;
  app::Options options;
  options.headless = true;
  options.level = 1;
  options.seed = 3;
  options.frames = 560;
  options.width = 640;
  options.height = 360;
  options.inputScript = script;
  options.trace = trace;
  std::string error;
  auto setup = app::SetUpGame(scene, options, error);
  ASSERT_TRUE(setup) << error;
  while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
  }
  std::vector<bool> pauses;
  auto pauseChanged = game::GamePause::Instance()->OnPauseChanged.Subscribe([&](bool p) { pauses.push_back(p); });
  std::vector<double> gameTimes(600, -1);
  engine::HostSettings settings = setup->HostSettingsFor(options);
  auto scripted = settings.beforeFrame;
  settings.beforeFrame = [&](engine::Scene& s, long frame) {
    scripted(s, frame);
    gameTimes[std::size_t(frame)] = s.time.time;
  };
  ASSERT_EQ(engine::RunHost(scene, settings), 0);
  auto& ui = scene.Service<engine::UiSystem>();
  EXPECT_TRUE(ui.FindShown("MainMenuScreen")) << "Escape did not leave the result for the main menu";
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  // Paused from the frame after Escape until the frame after the second.
  EXPECT_NEAR(gameTimes[180], gameTimes[239], 1e-6);
  EXPECT_GT(gameTimes[260], gameTimes[239]);
  std::ifstream lines(trace);
  std::string line, text;
  while (std::getline(lines, line)) text += line + "\n";
  EXPECT_NE(text.find("\"event\":\"hooked\""), std::string::npos) << "Space held threw no line";
  EXPECT_NE(text.find("\"event\":\"released\""), std::string::npos) << "Space let go of nothing";
  EXPECT_NE(text.find("\"event\":\"died\""), std::string::npos);
  pauseChanged.Reset();
  setup.reset();
}

TEST_F(PauseAndKeys, TheSkyFillsAWindowResizedWhilePlaying) {
  for (engine::ScreenSize resized :
       {engine::ScreenSize{2520, 1080}, engine::ScreenSize{1600, 1200}, engine::ScreenSize{3000, 900}}) {
    SCOPED_TRACE(std::to_string(resized.width) + "x" + std::to_string(resized.height));
    Fresh();
    PausableLevel level;
    level.InFlight();
    level.Scene().screen = resized;
    level.host.Steps(2);
    auto* sky = level.Scene().Find("Background");
    ASSERT_NE(sky, nullptr);
    engine::Camera& camera = *level.setup->world.camera;
    float viewWidth = 2 * camera.orthographicSize * camera.aspect();
    float viewHeight = 2 * camera.orthographicSize;
    engine::Vector3 scale = sky->transform().localScale();
    EXPECT_GE(scale.x, viewWidth) << "black bars beside the sky";
    EXPECT_GE(scale.y, viewHeight);
  }
}

}  // namespace

namespace {

/// The one window the host has open.
SDL_Window* PauseTestWindow() {
  for (Uint32 id = 1; id < 4096; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

TEST_F(PauseAndKeys, InAWindowF11TogglesFullScreenAndALiveResizeIsFollowedByTheSky) {
  // The real loop in a window (the dummy video driver, or a display under xvfb-run).
  engine::Scene scene;
  app::Options options;
  options.level = 1;
  options.seed = 3;
  options.width = 640;
  options.height = 360;
  options.frames = 90;
  const char* shot = std::getenv("SKYHOOK_RESIZE_SCREENSHOT");
  if (shot) options.screenshot = shot;
  std::string error;
  auto setup = app::SetUpGame(scene, options, error);
  ASSERT_TRUE(setup) << error;
  engine::HostSettings settings = setup->HostSettingsFor(options);
  bool fullAfterF11 = false, windowedAfterSecondF11 = false;
  engine::ScreenSize resizedTo{};
  float skyWidth = 0, viewWidth = 0;
  auto key = [](SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  };
  settings.beforeFrame = [&](engine::Scene& s, long frame) {
    SDL_Window* window = PauseTestWindow();
    if (!window) return;
    // Into play: Escape closes the boosts window.
    if (frame == 5) {
      key(SDL_SCANCODE_ESCAPE, true);
      key(SDL_SCANCODE_ESCAPE, false);
    }
    if (frame == 10 || frame == 20) {
      key(SDL_SCANCODE_F11, true);
      key(SDL_SCANCODE_F11, false);
    }
    if (frame == 15) fullAfterF11 = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (frame == 25) windowedAfterSecondF11 = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
    if (frame == 30) SDL_SetWindowSize(window, 960, 300);
    if (frame == 80) {
      EXPECT_TRUE(setup->world.gameManager->IsGameStarted) << "Escape did not close the boosts window";
      resizedTo = s.screen;
      engine::Camera& camera = *setup->world.camera;
      viewWidth = 2 * camera.orthographicSize * camera.aspect();
      skyWidth = s.Find("Background")->transform().localScale().x;
    }
  };
  ASSERT_EQ(engine::RunHost(scene, settings), 0);
  EXPECT_TRUE(fullAfterF11) << "F11 did not make the window full screen";
  EXPECT_TRUE(windowedAfterSecondF11) << "a second F11 did not bring the window back";
  EXPECT_EQ(resizedTo.width * 300, resizedTo.height * 960) << resizedTo.width << "x" << resizedTo.height;
  EXPECT_GE(skyWidth, viewWidth) << "black bars beside the sky";
  setup.reset();
}

}  // namespace
