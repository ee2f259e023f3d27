// Where a player's press goes in the real scene: a press on the interface is the interface's alone,
// a press on the world the game's; the host maps the pointer into drawing pixels; and nothing moves
// while the game is away.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/host/lifecycle.h"
#include "engine/host/pointer_feed.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/data_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/world_fixture.h"
#include "game/profile/player_manager.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"

namespace {

using game::LevelCompletionCondition;

class InputRouting : public testing_support::RealSceneTest {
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

/// Level 6 (it counts the lines thrown) of the real scene, with the tutorial behind the player.
struct Level {
  engine::TestHost host;
  std::unique_ptr<app::GameSetup> setup;

  explicit Level(app::Options options = {}) {
    host.scene.screen = {1920, 1080};
    if (options.level == 0) options.level = 6;
    options.seed = 101;
    std::string error;
    setup = app::SetUpGame(host.scene, options, error);
    if (!setup) throw std::runtime_error(error);
    while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
    }
  }

  engine::Scene& Scene() { return host.scene; }
  engine::UiSystem& Ui() { return host.scene.Service<engine::UiSystem>(); }
  game::GameManager& Manager() { return *setup->world.gameManager; }
  game::Character& Avatar() { return *setup->world.character; }
  game::RopeSystem& Rope() { return *setup->world.rope; }
  bool Shown(const std::string& name) { return Ui().FindShown(name) != nullptr; }
  bool ShopShown() { return Shown("ShopScreen"); }
  float LinesLeft() { return *Manager().CurrentConditionsValues().Find(LevelCompletionCondition::RopeUseLimit); }

  engine::Vector2 Centre() { return {960, 540}; }
  /// The middle of a shown interface element, in screen pixels.
  engine::Vector2 MiddleOf(const std::string& name) {
    engine::GameObject* element = Ui().FindShown(name);
    if (!element) throw std::runtime_error(name + " is not shown");
    engine::UiRect r = element->GetComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  /// Past the boosts window, on the start zone, the game started.
  void ToTheStartZone() {
    for (int i = 0; i < 120 && !Shown("ContinueButton"); ++i) host.Step();
    if (!Ui().Click("ContinueButton")) throw std::runtime_error("ContinueButton took no click");
    host.Steps(40);
    if (!Manager().IsGameStarted) throw std::runtime_error("the game did not start");
  }
  /// Would a line thrown now hook something (as the rope system casts)?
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
  /// Jumps off the start zone with a tap on the world, then waits until a throw would hook.
  void InFlightWithAHookInReach() {
    ToTheStartZone();
    host.Press(Centre());
    host.Step();
    host.Release(Centre());
    host.Step();
    if (!Avatar().IsSwinging) throw std::runtime_error("the tap on the world did not jump");
    for (int i = 0; i < 120 && !WouldHook(); ++i) host.Step();
    if (!WouldHook()) throw std::runtime_error("no platform came in reach");
  }
};

TEST_F(InputRouting, APressOnATopBarPanelInFlightOpensTheShopAndThrowsNoLine) {
  struct Case {
    const char* panel;
    bool quickTap;  // press and release within one frame, else held for a while
  } cases[] = {{"LivesPanel", true},  {"ArtifactsPanel", true},  {"GemsPanel", true},
               {"LivesPanel", false}, {"ArtifactsPanel", false}, {"GemsPanel", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + (c.quickTap ? ", tapped" : ", held"));
    gameplay_test::ResetSingletons();
    Level level;
    level.InFlightWithAHookInReach();
    float lines = level.LinesLeft();
    engine::Vector2 panel = level.MiddleOf(c.panel);
    level.host.Press(panel);
    if (c.quickTap) {
      level.host.Release(panel);
      level.host.Step();
    } else {
      for (int i = 0; i < 12; ++i) {
        level.host.Step();
        ASSERT_FALSE(level.Rope().IsRopeAttached) << "a line hooked on frame " << i << " of the press";
      }
      level.host.Release(panel);
      level.host.Step();
    }
    level.host.Step();
    EXPECT_EQ(level.LinesLeft(), lines) << "the press threw a line";
    EXPECT_FALSE(level.Rope().IsRopeAttached);
    EXPECT_TRUE(level.ShopShown()) << "the panel did not open the shop";
    EXPECT_TRUE(level.Avatar().IsAlive);
  }
}

// The shop covers the game it was opened over: the world waits behind it, and the avatar does not
// drown unseen (a campaign life with it); back from the shop, the flight goes on from where it was.
TEST_F(InputRouting, TheShopOpenedMidFlightHoldsTheWorldUntilItCloses) {
  Level level;
  level.InFlightWithAHookInReach();
  int lives = game::PlayerManager::Instance()->Player().Lives();
  engine::Vector2 panel = level.MiddleOf("GemsPanel");
  level.host.Press(panel);
  level.host.Release(panel);
  level.host.Step();
  ASSERT_TRUE(level.ShopShown());
  engine::Vector2 at = level.Avatar().transform().position();
  double gameTime = level.Scene().time.time;
  // Ten seconds behind the shop: long enough to fall into the water many times over.
  level.host.Steps(600);
  EXPECT_TRUE(level.Avatar().IsAlive);
  EXPECT_TRUE(level.Manager().IsGameStarted);
  EXPECT_EQ(game::PlayerManager::Instance()->Player().Lives(), lives);
  EXPECT_LT(engine::Vector2::Distance(level.Avatar().transform().position(), at), 0.01f);
  EXPECT_NEAR(level.Scene().time.time, gameTime, 1e-6);
  EXPECT_EQ(level.Scene().time.timeScale, 1.0f) << "the hold is not the game's own time scale";

  // A second tap on the panel closes the shop, and the world moves on.
  level.host.Press(panel);
  level.host.Release(panel);
  level.host.Steps(30);
  ASSERT_FALSE(level.ShopShown());
  EXPECT_FALSE(level.Scene().time.paused);
  EXPECT_GT(level.Scene().time.time, gameTime);
  EXPECT_GT(engine::Vector2::Distance(level.Avatar().transform().position(), at), 0.05f);
}

TEST_F(InputRouting, AThrowOnTheWorldAtTheSameMomentHooks) {
  // The counterpart of the panel presses above: the moment they were made at, a press on the world hooks.
  Level level;
  level.InFlightWithAHookInReach();
  float lines = level.LinesLeft();
  level.host.Press(level.Centre());
  level.host.Step();
  EXPECT_TRUE(level.Rope().IsRopeAttached);
  EXPECT_EQ(level.LinesLeft(), lines - 1);
  EXPECT_FALSE(level.ShopShown());
}

TEST_F(InputRouting, ATapOnAPanelOnTheStartZoneMakesNoJump) {
  Level level;
  level.ToTheStartZone();
  level.Ui().Tap({1760, 61});  // the gems panel in the 1920x1080 layout, as an input script taps it
  level.host.Steps(30);
  EXPECT_FALSE(level.Avatar().IsSwinging) << "the tap on the gems panel jumped";
  EXPECT_TRUE(level.ShopShown());
}

TEST_F(InputRouting, AWorldPressLetGoOverAPanelLetsGoOfTheLineAndOpensNothing) {
  Level level;
  level.InFlightWithAHookInReach();
  level.host.Press(level.Centre());
  level.host.Steps(3);
  ASSERT_TRUE(level.Rope().IsRopeAttached);
  level.host.Release(level.MiddleOf("GemsPanel"));
  level.host.Step();
  EXPECT_FALSE(level.Rope().IsRopeAttached) << "the line stayed hooked after the release";
  level.host.Steps(5);
  EXPECT_FALSE(level.ShopShown());
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, engine::Vector2 pixel) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = pixel.x / 1920;
  e.tfinger.y = pixel.y / 1080;
  return e;
}

TEST_F(InputRouting, ASecondFingerOnAPanelNeitherLetsGoOfTheHeldLineNorOpensTheShop) {
  Level level;
  engine::PointerFeed feed;
  feed.SetSizes(1920, 1080, 1920, 1080);
  level.InFlightWithAHookInReach();
  engine::Vector2 panel = level.MiddleOf("GemsPanel");
  feed.Handle(FingerEvent(SDL_FINGERDOWN, 1, level.Centre()), level.Scene().input);
  level.host.Step();
  ASSERT_TRUE(level.Rope().IsRopeAttached);
  feed.Handle(FingerEvent(SDL_FINGERDOWN, 2, panel), level.Scene().input);
  level.host.Step();
  feed.Handle(FingerEvent(SDL_FINGERUP, 2, panel), level.Scene().input);
  level.host.Step();
  EXPECT_TRUE(level.Rope().IsRopeAttached) << "the second finger let go of the line";
  EXPECT_FALSE(level.ShopShown());
  feed.Handle(FingerEvent(SDL_FINGERUP, 1, level.Centre()), level.Scene().input);
  level.host.Step();
  EXPECT_FALSE(level.Rope().IsRopeAttached);
}

TEST_F(InputRouting, AMouseClickOnAHighDensityDisplayLandsWhereItIsAimed) {
  // A 960x540 window drawing 1920x1080 pixels: the mouse reports window points.
  Level level;
  engine::PointerFeed feed;
  feed.SetSizes(960, 540, 1920, 1080);
  level.ToTheStartZone();
  engine::Vector2 panel = level.MiddleOf("GemsPanel");
  SDL_Event e{};
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = int(panel.x / 2);
  e.button.y = int(panel.y / 2);
  e.type = SDL_MOUSEBUTTONDOWN;
  feed.Handle(e, level.Scene().input);
  level.host.Step();
  e.type = SDL_MOUSEBUTTONUP;
  feed.Handle(e, level.Scene().input);
  level.host.Steps(30);
  EXPECT_TRUE(level.ShopShown()) << "the click missed the gems panel";
  EXPECT_FALSE(level.Avatar().IsSwinging) << "the click went to the game";
}

/// Records what the components are told of the application's pauses.
struct PauseProbe : engine::ComponentOf<PauseProbe> {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(InputRouting, AMinimisedWindowStopsTheWorldAndItComesBackWithoutATimeStep) {
  // The real loop in a window (the dummy video driver, or a display under xvfb-run), the built-in
  // player holding its line when the window is minimised for 0.4 s.
  {
    engine::Scene scene;
    engine::Lifecycle lifecycle(scene);
    app::Options options;
    options.autoplay = true;
    options.level = 1;
    options.seed = 101;
    options.width = 640;
    options.height = 360;
    // Long enough for a loaded machine's uneven frames; the run stops soon after the return.
    options.frames = 1200;
    std::string error;
    auto setup = app::SetUpGame(scene, options, error);
    ASSERT_TRUE(setup) << error;
    while (game::PlayerManager::Instance()->Player().NextTutorialStep()) {
    }
    auto* probe = scene.CreateObject("PauseProbe")->AddComponent<PauseProbe>();
    engine::HostSettings settings = setup->HostSettingsFor(options);

    struct Moment {
      long frame = -1;
      std::chrono::steady_clock::time_point real;
      double unscaledTime = 0, time = 0;
      engine::Vector2 avatar, velocity;
      bool ropeAttached = false, alive = false;
    };
    Moment atMinimise, atReturn, afterReturn;
    std::thread restorer;
    // When the restorer sent the window back: the loop cannot have started its clock again before then.
    std::atomic<std::chrono::steady_clock::time_point> restoreSent{};
    auto playerFrame = settings.beforeFrame;
    game::Character* avatar = setup->world.character;
    game::RopeSystem* rope = setup->world.rope;
    settings.beforeFrame = [&](engine::Scene& s, long frame) {
      playerFrame(s, frame);
      Moment now{frame,
                 std::chrono::steady_clock::now(),
                 s.time.unscaledTime,
                 s.time.time,
                 avatar->transform().position(),
                 avatar->Body() ? avatar->Body()->velocity() : engine::Vector2{},
                 rope->IsRopeAttached,
                 avatar->IsAlive};
      if (atReturn.frame >= 0 && afterReturn.frame < 0) afterReturn = now;
      if (atMinimise.frame >= 0 && atReturn.frame < 0) atReturn = now;
      if (atReturn.frame >= 0 && frame > atReturn.frame + 20) engine::RequestQuit(0);
      if (atMinimise.frame < 0 && frame > 30 && rope->IsRopeAttached) {
        atMinimise = now;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&e);
        restorer = std::thread([&restoreSent] {
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
          restoreSent = std::chrono::steady_clock::now();
          SDL_Event back{};
          back.type = SDL_WINDOWEVENT;
          back.window.event = SDL_WINDOWEVENT_RESTORED;
          SDL_PushEvent(&back);
        });
      }
    };
    int code = engine::RunHost(scene, settings);
    if (restorer.joinable()) restorer.join();
    EXPECT_EQ(code, 0);
    ASSERT_GE(atMinimise.frame, 0) << "the built-in player never held a line";
    ASSERT_EQ(atReturn.frame, atMinimise.frame + 1);
    EXPECT_GE(atReturn.real - atMinimise.real, std::chrono::milliseconds(350)) << "the loop did not wait while away";
    // The first frame after the return counts the time since the return at most, however long a loaded
    // machine made it: not the 0.4 s away before it (1 ms for the two clocks' rounding).
    ASSERT_EQ(afterReturn.frame, atReturn.frame + 1);
    double firstFrame = afterReturn.unscaledTime - atReturn.unscaledTime;
    double sinceReturn = std::chrono::duration<double>(afterReturn.real - restoreSent.load()).count();
    EXPECT_LE(firstFrame, sinceReturn + 0.001) << "the time away reached the world";
    EXPECT_LE(afterReturn.time - atReturn.time, firstFrame + 1e-6);
    double frameTime = atReturn.unscaledTime - atMinimise.unscaledTime;
    // The avatar moved as far as one frame carries it, not 0.4 s further.
    float speed = atMinimise.velocity.Length();
    EXPECT_LT(engine::Vector2::Distance(atReturn.avatar, atMinimise.avatar),
              (speed + 2) * (frameTime + 1.0f / 60) + 0.1f);
    EXPECT_TRUE(atReturn.ropeAttached) << "the line was let go while away";
    EXPECT_TRUE(atReturn.alive);
    // Told of the pause once (the profile saves then), of the return once, and of the quit.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true}));
  }
  engine::ShutdownHost();
}

}  // namespace
