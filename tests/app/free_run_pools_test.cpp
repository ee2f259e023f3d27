// A free run in the real scene hands what it has passed back to the pools: segments once they are a
// whole widest screen behind, with the water band whole on that screen frame by frame; the coins on
// them, but never a collected coin that has since been placed further on; and a cracked platform let
// go of before it breaks does not break its segment's next lay. The scene stays the same size however
// long the run, and trying the run again lays its chain again from the start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/gameplay/world_fixture.h"
#include "game/level/coin.h"
#include "game/level/debris_effect.h"
#include "game/level/object_pool.h"
#include "game/level/platform.h"
#include "game/level/platforms_segment.h"
#include "game/level/platforms_spawner.h"
#include "game/level/water.h"
#include "game/ui/level_finished_window.h"
#include "support/log_guard.h"
#include "support/real_scene_test.h"
#include "support/running_game.h"

namespace {

const engine::ScreenSize WIDEST{2520, 1080};  // 21:9, the widest phones

class FreeRunPools : public testing_support::RealSceneTest {};

/// The running game on a new player's profile, in a free run or the given campaign level.
struct Game : testing_support::RunningGame {
  explicit Game(int seed, int level = 0) : RunningGame(Options(seed, level), WIDEST) {}
  static app::Options Options(int seed, int level) {
    app::Options options;
    options.freeRun = level == 0;
    options.level = level;
    options.seed = seed;
    return options;
  }

  float AvatarX() { return Avatar().transform().position().x; }
  game::PlatformsSpawner& Platforms() { return *host.scene.FindObjectOfType<game::PlatformsSpawner>(true); }
  float ReturnDistance() { return Platforms()._distanceBehindToReturn; }

  /// Moves the avatar on by `dx` this frame, as fast as that takes at 60 frames a second.
  void Carry(float dx) {
    Glide({AvatarX() + dx, 1.5f}, {dx * 60, 0});
    host.Step(1 / 60.0f);
  }

  /// Segments made by the pools (not the templates), out or back.
  std::vector<game::LevelObject*> PooledSegments() {
    std::vector<game::LevelObject*> out;
    for (auto* s : host.scene.FindObjectsOfType<game::LevelObject>(true))
      if (s->Pool.Get()) out.push_back(s);
    return out;
  }
  std::vector<game::Coin*> PooledCoins() {
    std::vector<game::Coin*> out;
    for (auto* c : host.scene.FindObjectsOfType<game::Coin>(true))
      if (c->Pool.Get()) out.push_back(c);
    return out;
  }
  /// Where the switched-on water leaves the view bare, or the view's right edge when it is whole.
  float WaterCoveredTo(const engine::WorldRect& visible) {
    std::vector<std::pair<float, float>> spans;
    for (game::Water* w : host.scene.FindObjectsOfType<game::Water>())
      spans.emplace_back(w->transform().position().x, w->EndPosition().x);
    std::sort(spans.begin(), spans.end());
    float covered = visible.min.x;
    for (auto [from, to] : spans)
      if (from <= covered + 1e-3f) covered = std::max(covered, to);
    return covered;
  }
  /// Every pool lists each of its instances once, and only instances that are switched off.
  void ExpectPoolsListEachInstanceOnce(int frame) {
    for (auto* pool : host.scene.FindObjectsOfType<game::ObjectPool>(true)) {
      std::set<game::PooledObject*> listed(pool->availableObjects.begin(), pool->availableObjects.end());
      EXPECT_EQ(listed.size(), pool->availableObjects.size()) << "frame " << frame << ": " << pool->gameObject().name;
      for (auto* o : listed)
        EXPECT_FALSE(o->gameObject().activeSelf()) << "frame " << frame << ": " << o->gameObject().name;
    }
  }
};

TEST_F(FreeRunPools, PassedSegmentsGoBackToTheirPoolsAWidestScreenBehindWhileTheWaterStaysWholeInView) {
  Game g(11);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  g.Glide({g.AvatarX(), 1.5f}, {14, 0});
  const float times[] = {1 / 90.0f, 1 / 45.0f, 1 / 60.0f};
  const float behind = g.ReturnDistance();
  float furthest = g.AvatarX();
  std::set<const game::LevelObject*> returned;
  for (int frame = 0; frame < 2400 && !HasFailure(); ++frame) {
    float before = g.AvatarX();
    g.host.Step(times[frame % 3]);
    // The spawners see the avatar before this frame's physics moves it on.
    furthest = std::max(furthest, before);
    engine::WorldRect visible = g.Camera().visibleRect();
    float covered = g.WaterCoveredTo(visible);
    EXPECT_GE(covered, visible.max.x) << "frame " << frame << ": no water from " << covered << " in a view of "
                                      << visible.min.x << " to " << visible.max.x;
    for (game::LevelObject* segment : g.PooledSegments()) {
      float from = segment->transform().position().x, to = segment->EndPosition().x;
      bool inView = from < visible.max.x && to > visible.min.x;
      if (segment->inPool()) {
        returned.insert(segment);
        EXPECT_FALSE(segment->gameObject().activeSelf()) << "frame " << frame << ": " << segment->gameObject().name;
        EXPECT_FALSE(inView) << "frame " << frame << ": " << segment->gameObject().name << " from " << from << " to "
                             << to << " is back in its pool while in view";
      } else {
        EXPECT_TRUE(segment->gameObject().activeSelf())
            << "frame " << frame << ": " << segment->gameObject().name << " is out of its pool but switched off";
        EXPECT_GE(to, furthest - behind) << "frame " << frame << ": " << segment->gameObject().name << " ending at "
                                         << to << " is still out a widest screen behind " << furthest;
      }
    }
    g.ExpectPoolsListEachInstanceOnce(frame);
  }
  EXPECT_GT(g.AvatarX(), 400) << "the run was not long";
  EXPECT_GT(returned.size(), 4u) << "segments returned to their pools";
  EXPECT_FALSE(g.ended) << "the avatar died on the way";
}

TEST_F(FreeRunPools, TwentyKilometresOfAFreeRunHoldAsManySceneObjectsAsTheFirstOne) {
  Game g(7);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  std::size_t atOneKm = 0, most = 0;
  for (int frame = 0; frame < 6000 && g.AvatarX() < 20000; ++frame) {
    g.Carry(5);
    if (!atOneKm && g.AvatarX() >= 1000) atOneKm = g.host.scene.objectCount();
    if (atOneKm) most = std::max(most, g.host.scene.objectCount());
  }
  ASSERT_GE(g.AvatarX(), 20000) << "the run ended early";
  ASSERT_GT(atOneKm, 0u);
  // The pools may still grow by the odd instance while the chance mix of segments settles.
  EXPECT_LE(most, atOneKm + atOneKm / 10) << "scene objects at 1 km: " << atOneKm;
  std::size_t coinsOut = 0;
  for (game::Coin* c : g.PooledCoins()) coinsOut += !c->inPool();
  EXPECT_LE(coinsOut, 60u) << "coins still out of their pool";
}

// The endless level with coins is the campaign's coin hunt; the free run lays none.
TEST_F(FreeRunPools, CoinsGoBackWithTheirSegmentButACollectedCoinPlacedFurtherOnStaysWhereItIs) {
  Game g(5, 7);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  g.Glide({g.AvatarX(), 1.5f}, {14, 0});
  const float behind = g.ReturnDistance();
  float furthest = g.AvatarX();
  int collected = 0, returnedWithSegment = 0, touchedCount = 0;
  std::map<game::Coin*, engine::Vector3> outBefore;  // coins out of their pool at the end of the last frame
  game::Coin* touched = nullptr;
  for (int frame = 0; frame < 3000 && !HasFailure(); ++frame) {
    touched = nullptr;
    // Now and then the avatar goes through the next coin ahead, as a player collects them.
    if (frame % 40 == 0 && collected < 6) {
      game::Coin* next = nullptr;
      for (auto [coin, at] : outBefore)
        if (at.x > g.AvatarX() + 1 && at.x < g.AvatarX() + 8 && (!next || at.x < outBefore[next].x)) next = coin;
      if (next) {
        ++touchedCount;
        touched = next;
        engine::Vector3 at = outBefore[next];
        g.Glide({at.x, at.y}, {14, 0});
      }
    }
    float before = g.AvatarX();
    engine::Vector3 from = g.Avatar().transform().position();
    g.host.Step(1 / 60.0f);
    engine::Vector3 to = g.Avatar().transform().position();
    if (g.ended) break;  // twenty coins win the level, and its coins then go back whatever their spot
    furthest = std::max(furthest, before);
    // A coin the avatar passed through this frame (the gliding path crosses some too).
    auto onPath = [&](engine::Vector3 at) {
      for (float t = 0; t <= 1.0f; t += 0.125f) {
        engine::Vector3 p = from + (to - from) * t;
        if ((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) < 1.5f * 1.5f) return true;
      }
      return false;
    };
    if (!touched) g.Glide({g.AvatarX(), 1.5f}, {14, 0});
    std::map<game::Coin*, engine::Vector3> out;
    for (game::Coin* c : g.PooledCoins())
      if (!c->inPool()) out[c] = c->transform().position();
    for (auto [coin, at] : outBefore) {
      auto now = out.find(coin);
      if (now != out.end() && now->second == at) continue;  // still where it was
      // Gone from its spot: collected, or returned with its passed segment; nothing else takes it.
      if (coin == touched || onPath(at)) {
        ++collected;
        continue;
      }
      EXPECT_LE(at.x, furthest - behind + 1e-3f)
          << "frame " << frame << ": the coin at " << at.x << " went from its spot with the avatar at " << furthest;
      ++returnedWithSegment;
    }
    for (auto [coin, at] : out)
      EXPECT_GE(at.x, furthest - behind - 25)
          << "frame " << frame << ": a coin at " << at.x << " is still out long after its segment was passed";
    outBefore = std::move(out);
    g.ExpectPoolsListEachInstanceOnce(frame);
  }
  EXPECT_GT(collected, 5) << "coins the avatar went through, of " << touchedCount;
  EXPECT_GT(returnedWithSegment, 20) << "coins returned with their segments, up to " << furthest << " m";
}

TEST_F(FreeRunPools, ACrackedPlatformLetGoOfBeforeItBreaksBreaksNothingOnceItsSegmentIsPassedAndLaidAgain) {
  Game g(3);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  game::RopeSystem& rope = *g.setup->world.rope;
  // A cracked platform well ahead, hooked from below along the line's aim.
  game::Platform* cracked = nullptr;
  for (int tries = 0; tries < 200 && !cracked; ++tries) {
    for (auto* p : g.host.scene.FindObjectsOfType<game::Platform>())
      if (p->IsCracked && p->transform().position().x > g.AvatarX() + 6 &&
          p->gameObject().GetComponentInParent<game::LevelObject>()->Pool.Get())
        cracked = p;
    if (!cracked) g.Carry(1);
  }
  ASSERT_NE(cracked, nullptr) << "no cracked platform ahead";
  engine::Vector3 aim = rope.AimDirection();
  engine::Vector3 target = cracked->transform().position();
  g.Glide({target.x - aim.x * 2.5f, target.y - aim.y * 2.5f}, {0, 0});
  g.host.Step();
  unsigned lay = cracked->LayCount();
  g.host.Press();
  g.host.Step();
  ASSERT_TRUE(rope.IsRopeAttached) << "the line did not hook the cracked platform";
  g.host.Release();
  g.host.Step();
  ASSERT_FALSE(rope.IsRopeAttached);
  // Before the break is due (2 s), carry the avatar so far on that the segment is returned and laid
  // again ahead with that platform cracked once more; then wait there, in view of it, past the break.
  auto debrisOut = [&] {
    int n = 0;
    for (auto* d : g.host.scene.FindObjectsOfType<game::DebrisEffect>(true)) n += d->Pool.Get() && !d->inPool();
    return n;
  };
  auto* segment = cracked->gameObject().GetComponentInParent<game::LevelObject>();
  bool waiting = false;
  for (int frame = 0; frame < 180; ++frame) {
    if (!waiting && frame < 105) {
      g.Carry(8);
      waiting = cracked->LayCount() != lay && cracked->IsCracked && !segment->inPool() &&
                cracked->transform().position().x > g.AvatarX() + 2;
    } else {
      g.Glide({g.AvatarX(), 1.5f}, {0.5f, 0});
      g.host.Step(1 / 60.0f);
    }
  }
  ASSERT_TRUE(waiting) << "the hooked platform's segment was not laid again, cracked, before the break was due";
  EXPECT_TRUE(cracked->gameObject().activeSelf()) << "the platform broke on its segment's next lay";
  EXPECT_EQ(debrisOut(), 0) << "a platform broke although no line held one";
}

// The line holds the avatar within its length of the hook, well inside the distance at which a
// segment goes back: what lies within its reach stays out, switched on, for as long as the line holds
// (here until a cracked platform breaks under it, two seconds on).
TEST_F(FreeRunPools, SegmentsWithinTheLinesReachStayOutWhileTheLineIsHooked) {
  Game g(4);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  game::RopeSystem& rope = *g.setup->world.rope;
  for (int frame = 0; frame < 400; ++frame) g.Carry(1);
  g.host.scene.Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
  g.Body().SetVelocity({8, 4});
  game::LevelObject* hooked = nullptr;
  for (int frame = 0; frame < 120 && !hooked; ++frame) {
    g.host.Press();
    g.host.Step();
    if (rope.IsRopeAttached) {
      // The segment under the hook: the one whose span holds the hook's x.
      for (auto* s : g.host.scene.FindObjectsOfType<game::PlatformsSegment>())
        if (s->Pool.Get() && s->transform().position().x <= g.AvatarX() + 12 && s->EndPosition().x >= g.AvatarX())
          hooked = s;
    } else {
      g.host.Release();
      g.host.Step();
    }
  }
  ASSERT_NE(hooked, nullptr) << "the line never hooked";
  int held = 0;
  for (int frame = 0; frame < 600 && rope.IsRopeAttached && !g.ended; ++frame, ++held) {
    g.host.Step();
    for (auto* s : g.host.scene.FindObjectsOfType<game::PlatformsSegment>(true)) {
      if (!s->Pool.Get() || s->EndPosition().x < g.AvatarX() - 15 || s->transform().position().x > g.AvatarX() + 15)
        continue;
      // Everything within a line's reach of the avatar is out and switched on.
      EXPECT_FALSE(s->inPool()) << "frame " << frame << ": a segment from " << s->transform().position().x
                                << " went back with the avatar at " << g.AvatarX();
      EXPECT_TRUE(s->gameObject().activeSelf()) << "frame " << frame;
    }
  }
  EXPECT_GE(held, 100) << "frames the line held; the game ended: " << g.ended;
  g.host.Release();
  g.host.Step();
}

TEST_F(FreeRunPools, TryingAFreeRunAgainAfterALongWayLaysItAgainAtTheStart) {
  Game g(9);
  g.StartPlaying();
  if (HasFatalFailure()) return;
  float start = g.AvatarX();
  for (int frame = 0; frame < 1000 && g.AvatarX() < 3000; ++frame) g.Carry(5);
  ASSERT_GE(g.AvatarX(), 3000);
  // Into the water.
  g.host.scene.Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
  float waterY = g.host.scene.FindObjectsOfType<game::Water>().front()->transform().position().y;
  g.Body().Teleport({g.AvatarX(), waterY}, 0);
  g.Body().SetVelocity({0, -5});
  for (int frame = 0; frame < 600 && !g.Ui().FindShown("TryAgainButton"); ++frame) g.host.Step();
  ASSERT_TRUE(g.ended) << "the avatar did not die in the water";
  ASSERT_TRUE(g.Ui().Click("TryAgainButton"));
  for (int frame = 0; frame < 30; ++frame) {
    g.host.Step();
    engine::WorldRect visible = g.Camera().visibleRect();
    EXPECT_GE(g.WaterCoveredTo(visible), visible.max.x)
        << "frame " << frame << " after trying again, the view from " << visible.min.x << " to " << visible.max.x;
  }
  EXPECT_LT(g.AvatarX(), start + 20) << "the avatar is not back at the start";
  int platformsInView = 0;
  engine::WorldRect visible = g.Camera().visibleRect();
  for (auto* s : g.host.scene.FindObjectsOfType<game::PlatformsSegment>())
    platformsInView +=
        s->Pool.Get() && s->transform().position().x < visible.max.x && s->EndPosition().x > visible.min.x;
  EXPECT_GT(platformsInView, 0) << "no platforms at the start";
}

}  // namespace
