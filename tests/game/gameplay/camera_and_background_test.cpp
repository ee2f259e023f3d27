/*
 * Checks what the player sees at the edges of the world: that water and platforms reach past the
 * visible area, that the frame following the avatar stops at the level borders, and that the
 * background scrolls with time and movement. The camera tests place the avatar by hand, step the
 * host so the frame and the laid segments catch up, and then compare positions. The scrolling
 * arithmetic is tested apart, on a bare host with one quad.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/quad_renderer.h"
#include "game/gameplay/background_scrolling.h"
#include "game/gameplay/bounds_controller.h"
#include "game/gameplay/world_fixture.h"
#include "game/level/platforms_segment.h"
#include "game/level/water.h"

namespace gameplay_test {
namespace {

struct CameraTest : WorldTest {
  game::BoundsController* Bounds() { return host.scene.FindObjectsOfType<game::BoundsController>(true).front(); }

  // The far end of the chain of T laid so far.
  template <class T>
  float ChainEnd() {
    // Starts far to the left, so a chain with no end point fails the comparisons instead of
    // passing them.
    float end = -1e9f;
    for (T* segment : host.scene.FindObjectsOfType<T>())
      if (segment->_endPoint) end = std::max(end, segment->_endPoint->transform().position().x);
    return end;
  }
};

// The width follows from the tuning's widest aspect, so these tests keep up when that value
// changes.
const engine::ScreenSize WIDEST_SCREEN{static_cast<int>(1080 * app::WorldTuning{}.widestAspect), 1080};

struct LevelEndTest : CameraTest, ::testing::WithParamInterface<int> {};

TEST_P(LevelEndTest, TheWaterRunsPastWhatTheWidestScreenShowsAtTheFinish) {
  const game::LevelData* level = game::GameResourcesDatabase::GetLevelData(GetParam());
  ASSERT_TRUE(level);
  if (level->IsInfiniteLevel()) GTEST_SKIP() << "an endless level has no finish";
  NoGravity();
  host.scene.screen = WIDEST_SCREEN;
  StartLevel(GetParam());
  // Far past the finish, so the frame comes to rest against the right border, the furthest view a
  // finite level gives.
  Place({1e4f, 5});
  host.Step();
  EXPECT_GE(ChainEnd<game::Water>(), world.camera->visibleRect().max.x);
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelEndTest, ::testing::Range(1, 11));

TEST_F(CameraTest, TheFreeRunIsLaidAheadOfWhatTheWidestScreenShows) {
  NoGravity();
  host.scene.screen = WIDEST_SCREEN;
  manager->StartFreeRunLevel();
  host.Step();
  for (int frame = 0; frame < 300; ++frame) {
    // Moves 1.5 units a frame, about 450 over the run, so new segments have to be laid
    // continually. Checking every frame catches a gap that a later segment would hide.
    Place({avatar->transform().position().x + 1.5f, 5});
    host.Step();
    float seen = world.camera->visibleRect().max.x;
    ASSERT_GE(ChainEnd<game::Water>(), seen) << "frame " << frame;
    ASSERT_GE(ChainEnd<game::PlatformsSegment>(), seen) << "frame " << frame;
  }
}

TEST_F(CameraTest, FrameStaysWithinTheBordersOfAFiniteLevelAndOnlyTheLeftOneOfAnEndlessLevel) {
  NoGravity();
  game::BoundsController* bounds = Bounds();
  // Borders limit the edges of the frame, not its centre, so the centre can come no closer to
  // either than half the frame's width.
  float half = bounds->transform().localScale().x / 2;
  float left = bounds->_leftBorder->transform().position().x + half;
  float right = bounds->_rightBorder->transform().position().x - half;
  ASSERT_LT(left, right);
  struct Case {
    bool endless;
    float avatarX, frameX;
  } cases[] = {{false, 1000, right},
               {false, -100, left},
               {false, (left + right) / 2, (left + right) / 2},
               {true, 1000, 1000},
               {true, -100, left}};
  float y = bounds->transform().position().y;
  for (auto c : cases) {
    // Switching the flag by hand lets one set of borders serve both kinds of level.
    bounds->IsInfinteLevel = c.endless;
    Place({c.avatarX, 5});
    host.Step();
    EXPECT_FLOAT_EQ(bounds->transform().position().x, c.frameX) << "endless " << c.endless << ", x " << c.avatarX;
    EXPECT_EQ(bounds->transform().position().y, y);
  }
}

TEST(BackgroundScrollingTest, OffsetWrapsEveryFourSecondsAtAQuarterAndStopsWithTheAvatar) {
  engine::TestHost host;
  engine::GameObject* quadObject = host.scene.CreateObject("Background");
  auto* quad = quadObject->AddComponent<engine::QuadRenderer>();
  auto* scrolling = quadObject->AddComponent<game::BackgroundScrolling>();
  scrolling->_meshRenderer = quad;
  scrolling->_scrollingSpeed = 0.25f;
  host.Step(0.0f);
  struct Case {
    // Each run adds to the offset left by the one before: 1 s at 0.25 gives 0.25, 2 s more give
    // 0.75, and another second reaches 1 and wraps to 0.
    float runFor, offset;
  } cases[] = {{1, 0.25f}, {2, 0.75f}, {1, 0}, {1.5f, 0.375f}, {4, 0.375f}};
  for (auto c : cases) {
    host.RunFor(c.runFor, 0.05f);
    float offset = quad->textureOffset.x;
    EXPECT_GE(offset, 0);
    EXPECT_LT(offset, 1);
    // Close to the expected value, or to 1 when that value is 0.
    EXPECT_NEAR(std::fmod(offset + 0.5f, 1.0f), std::fmod(c.offset + 0.5f, 1.0f), 1e-3f) << c.runFor;
  }
  // Slow motion slows it.
  host.scene.time.timeScale = 0.5f;
  // Two seconds at half speed add 0.25 to the 0.375 left by the last case.
  host.RunFor(2, 0.05f);
  EXPECT_NEAR(quad->textureOffset.x, 0.625f, 1e-3f);
}

TEST_F(CameraTest, BackgroundStandsStillWhileTheAvatarDoes) {
  NoGravity();
  Place({0, 5});
  host.Step();
  auto* quad = host.scene.FindObjectsOfType<engine::QuadRenderer>(true).front();
  float before = quad->textureOffset.x;
  host.Steps(30);
  EXPECT_EQ(quad->textureOffset.x, before);
  body->SetVelocity({-2, 0});
  host.Steps(30);
  EXPECT_NE(quad->textureOffset.x, before);
}

}  // namespace
}  // namespace gameplay_test
