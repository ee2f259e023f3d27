// What the camera shows in the real scene, frame by frame: the avatar as it is drawn, followed at any
// frame times; a high flight kept in view below the top bar, with the water back in view when the
// avatar is low; and the water whole across the widest screen in a long free run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/data_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/world_fixture.h"
#include "support/log_guard.h"
#include "game/services/sound_director.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"
#include "game/level/level_object.h"
#include "game/level/water.h"
#include "game/ui/level_finished_window.h"

namespace {

const engine::ScreenSize WIDE{1920, 1080};    // 16:9
const engine::ScreenSize WIDEST{2520, 1080};  // 21:9, the widest phones

class CameraView : public testing_support::RealSceneTest {};

/// The running game on a new player's profile, started as the options say.
struct Game : testing_support::RunningGame {
  using RunningGame::RunningGame;

  engine::SpriteRenderer& AvatarPicture() {
    return *Avatar().gameObject().GetComponentInChildren<engine::SpriteRenderer>();
  }
  float CameraX() { return Camera().transform().position().x; }
  float DrawnX() { return engine::DrawPosition(Avatar().gameObject()).x; }

  /// Where the interface covers the top of the screen: the lowest edge of its top bar (and of the free
  /// run's target line), in screen pixels.
  float TopBarBottom() {
    float bottom = 0;
    for (const char* name : {"TopBar", "NextTargetDistanceText"})
      if (engine::GameObject* shown = Ui().FindShown(name)) {
        engine::UiRect r = shown->GetComponent<engine::RectTransform>()->screenRect();
        bottom = std::max(bottom, r.y + r.height);
      }
    return bottom;
  }
  /// The height of the water's surface line.
  float WaterY() { return host.scene.FindObjectsOfType<game::Water>().front()->transform().position().y; }
};

struct FramePattern {
  const char* name;
  std::vector<float> frameTimes;  // repeated in turn
};

void PrintTo(const FramePattern& p, std::ostream* out) { *out << p.name; }

class CameraFollowsTheDrawnAvatar : public CameraView, public ::testing::WithParamInterface<FramePattern> {};

// With frame times that do not match the physics step, some frames have no step and others two; the
// view must still move on with the avatar as it is drawn, every frame, by as much as the avatar does.
TEST_P(CameraFollowsTheDrawnAvatar, SoTheWorldNeverStandsStillWhileTheAvatarMoves) {
  app::Options options;
  options.freeRun = true;
  options.seed = 7;
  Game g(options, WIDE);
  // The lean into a fast flight moves the view on its own, eased (the swing's feel tests it): here the
  // view follows the avatar alone.
  game::GameSettings still = g.setup->sound->settings();
  still.reduceMotion = true;
  g.setup->sound->ChangeSettings(still);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  const float speed = 9;
  g.Glide({g.Avatar().transform().position().x + 20, 1.5f}, {speed, 0});
  g.host.Steps(10);
  const auto& times = GetParam().frameTimes;
  float offset = g.DrawnX() - g.CameraX();
  float cameraBefore = g.CameraX(), drawnBefore = g.DrawnX();
  int frozen = 0;
  for (int frame = 0; frame < 240; ++frame) {
    float dt = times[static_cast<std::size_t>(frame) % times.size()];
    g.host.Step(dt);
    float camera = g.CameraX(), drawn = g.DrawnX();
    ASSERT_GT(drawn, drawnBefore) << "frame " << frame;
    EXPECT_NEAR(drawn - camera, offset, 2e-3f) << "the avatar jumped on screen at frame " << frame;
    EXPECT_NEAR(camera - cameraBefore, speed * dt, 2e-3f) << "frame " << frame;
    frozen += camera == cameraBefore;
    cameraBefore = camera;
    drawnBefore = drawn;
  }
  EXPECT_EQ(frozen, 0) << "frames in which the world stood still";
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, CameraFollowsTheDrawnAvatar,
    ::testing::Values(FramePattern{"Steady60", {1 / 60.0f}}, FramePattern{"Alternating90And45", {1 / 90.0f, 1 / 45.0f}},
                      FramePattern{"Steady144", {1 / 144.0f}}, FramePattern{"Steady30", {1 / 30.0f}},
                      FramePattern{"Uneven", {1 / 60.0f, 1 / 41.0f, 1 / 118.0f, 1 / 75.0f, 1 / 52.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

/// Checks what a player sees of the avatar this frame; returns false after a failed check.
struct ViewChecker {
  Game& g;
  float lastCameraY = 0, lastDrawnY = 0;
  bool first = true;  // no frame to compare the view's movement with
  int lowFrames = 0;

  bool Check(int frame) {
    const engine::CameraView view = g.Camera().view();
    const engine::WorldRect visible = view.visible();
    const engine::WorldRect avatar = g.AvatarPicture().WorldBounds();
    float cameraY = g.Camera().transform().position().y;
    float drawnY = engine::DrawPosition(g.Avatar().gameObject()).y;
    // Wholly in view, and its top below the top bar.
    EXPECT_GE(avatar.min.x, visible.min.x) << "frame " << frame;
    EXPECT_LE(avatar.max.x, visible.max.x) << "frame " << frame;
    EXPECT_GE(avatar.min.y, visible.min.y) << "frame " << frame;
    EXPECT_LE(avatar.max.y, visible.max.y) << "frame " << frame << ": the avatar at " << drawnY << " is above the view";
    float topOnScreen = view.WorldToScreen({0, avatar.max.y}).y;
    float barBottom = g.TopBarBottom();
    EXPECT_GT(barBottom, 0) << "frame " << frame << ": no top bar in play";
    EXPECT_GT(topOnScreen, barBottom) << "frame " << frame << ": the avatar at " << drawnY << " is behind the top bar";
    // Low down (below the middle of the view at rest), the water is in view.
    if (drawnY < 0.6f) {
      ++lowFrames;
      EXPECT_LT(visible.min.y, g.WaterY()) << "frame " << frame << ": no water in view below the avatar at " << drawnY;
    }
    // The view never jumps: it moves up or down no faster than the avatar, give or take its ease back.
    if (!first) {
      EXPECT_LE(std::abs(cameraY - lastCameraY), std::abs(drawnY - lastDrawnY) + 0.06f) << "frame " << frame;
    }
    first = false;
    lastCameraY = cameraY;
    lastDrawnY = drawnY;
    return !::testing::Test::HasFailure();
  }
};

struct Launch {
  float upward;
  engine::ScreenSize screen;
};

void PrintTo(const Launch& l, std::ostream* out) {
  *out << l.upward << " m/s up at " << l.screen.width << "x" << l.screen.height;
}

class CameraRisesWithTheAvatar : public CameraView, public ::testing::WithParamInterface<Launch> {};

// Thrown up from among the platforms at a range of speeds (the highest well above any swing's), the
// avatar stays wholly in view below the top bar all the way up and back down into the water.
TEST_P(CameraRisesWithTheAvatar, KeepingItBelowTheTopBarAndTheWaterInViewWhenItIsLow) {
  app::Options options;
  options.level = 9;
  options.seed = 3;
  Game g(options, GetParam().screen);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  g.Body().Teleport({g.Avatar().transform().position().x + 10, 1.0f}, 0);
  g.Body().SetVelocity({8, GetParam().upward});
  ViewChecker checker{g};
  float highest = -1e9f;
  for (int frame = 0; frame < 600 && g.Avatar().IsAlive; ++frame) {
    g.host.Step();
    if (!g.Avatar().IsAlive) break;
    highest = std::max(highest, g.Avatar().transform().position().y);
    if (!checker.Check(frame)) return;
  }
  EXPECT_FALSE(g.Avatar().IsAlive) << "the avatar never came back down into the water";
  EXPECT_GT(checker.lowFrames, 0);
  std::printf("launched at %.0f m/s: up to %.1f m\n", GetParam().upward, highest);
}

INSTANTIATE_TEST_SUITE_P(Launches, CameraRisesWithTheAvatar,
                         ::testing::Values(Launch{5, WIDE}, Launch{8, WIDE}, Launch{11, WIDE}, Launch{14, WIDE},
                                           Launch{8, WIDEST}, Launch{14, WIDEST}));

struct AutoplayedGame {
  int level;
  unsigned long long seed;
  engine::ScreenSize screen;
};

void PrintTo(const AutoplayedGame& g, std::ostream* out) {
  *out << "level " << g.level << ", seed " << g.seed << " at " << g.screen.width << "x" << g.screen.height;
}

class CameraInAutoplayedGames : public CameraView, public ::testing::WithParamInterface<AutoplayedGame> {};

// The built-in player's games, some of which fly higher than 6 m: every frame of play shows the
// avatar in view below the top bar.
TEST_P(CameraInAutoplayedGames, ShowTheAvatarBelowTheTopBarEveryFrame) {
  app::Options options;
  options.level = GetParam().level;
  options.seed = GetParam().seed;
  options.autoplay = true;
  Game g(options, GetParam().screen);
  ViewChecker checker{g};
  float highest = -1e9f;
  // Several games, one after another as the built-in player restarts them.
  for (int frame = 0; frame < 60 * 100; ++frame) {
    g.setup->autoplayer->BeforeFrame(g.host.scene);
    bool wasPlaying = g.setup->world.gameManager->IsGameStarted && g.Avatar().IsAlive;
    g.host.Step();
    // The frame a game starts, the avatar was put back at the start after the view was placed.
    if (!wasPlaying || !g.setup->world.gameManager->IsGameStarted || !g.Avatar().IsAlive) {
      checker.first = true;
      continue;
    }
    highest = std::max(highest, g.Avatar().transform().position().y);
    if (!checker.Check(static_cast<int>(frame))) return;
  }
  std::printf("level %d, seed %llu: up to %.1f m\n", GetParam().level, GetParam().seed, highest);
}

INSTANTIATE_TEST_SUITE_P(Campaign, CameraInAutoplayedGames,
                         ::testing::Values(AutoplayedGame{4, 3, WIDE}, AutoplayedGame{7, 1, WIDE},
                                           AutoplayedGame{9, 3, WIDEST}, AutoplayedGame{6, 1, WIDEST}));

// A long free run on the widest screen, carried at a steady speed through uneven frames: every frame
// the view has water across its whole width, and no segment of either chain that was laid is
// switched off while any of it is in view.
TEST_F(CameraView, TheWidestScreenShowsTheWaterWholeThroughALongFreeRun) {
  app::Options options;
  options.freeRun = true;
  options.seed = 11;
  Game g(options, WIDEST);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  g.Glide({g.Avatar().transform().position().x, 1.5f}, {14, 0});
  const float times[] = {1 / 90.0f, 1 / 45.0f, 1 / 60.0f};
  std::set<const game::LevelObject*> laid;
  int gaps = 0;
  for (int frame = 0; frame < 2400 && !HasFailure(); ++frame) {
    g.host.Step(times[frame % 3]);
    engine::WorldRect visible = g.Camera().visibleRect();
    // The water pieces switched on, as spans along x, must cover the view without a hole.
    std::vector<std::pair<float, float>> spans;
    for (game::Water* w : g.host.scene.FindObjectsOfType<game::Water>())
      spans.emplace_back(w->transform().position().x, w->EndPosition().x);
    std::sort(spans.begin(), spans.end());
    float covered = visible.min.x;
    for (auto [from, to] : spans)
      if (from <= covered + 1e-3f) covered = std::max(covered, to);
    if (covered < visible.max.x) {
      ++gaps;
      ADD_FAILURE() << "frame " << frame << ": no water from " << covered << " in a view of " << visible.min.x << " to "
                    << visible.max.x;
    }
    for (auto* segment : g.host.scene.FindObjectsOfType<game::LevelObject>(true)) {
      if (segment->gameObject().activeInHierarchy()) {
        laid.insert(segment);
        continue;
      }
      if (!laid.count(segment)) continue;
      float from = segment->transform().position().x, to = segment->EndPosition().x;
      EXPECT_FALSE(from < visible.max.x && to > visible.min.x)
          << "frame " << frame << ": " << segment->gameObject().name << " from " << from << " to " << to
          << " is off in view";
    }
  }
  EXPECT_GT(g.Avatar().transform().position().x, 400) << "the run was not long";
  EXPECT_EQ(gaps, 0);
}

}  // namespace
