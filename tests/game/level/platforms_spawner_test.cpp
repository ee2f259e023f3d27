#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/enums.h"
#include "game/gameplay/character.h"
#include "game/level/level_fixture.h"

namespace level_test {
namespace {

using game::Platform;
using game::PlatformsSegment;

struct Laid {
  std::vector<PlatformsSegment*> segments;  // left to right
};

struct PlatformsSpawnerTest : LevelTest {
  Laid Lay(int count) {
    platforms->SpawnSegments(count, 0);
    Laid laid;
    laid.segments = Active<PlatformsSegment>(segment);
    std::sort(laid.segments.begin(), laid.segments.end(),
              [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
    return laid;
  }
  static int Cracked(const PlatformsSegment& s) {
    int n = 0;
    for (const auto& p : s._platforms) n += p->IsCracked;
    return n;
  }
};

TEST_F(PlatformsSpawnerTest, ChainJoinsEndToStartAndTheFirstSegmentIsNeverCrackedOrMoved) {
  Build();
  engine::Vector3 first = segment->transform().position();
  int mirrored = 0, moved = 0;
  // Several lays reuse pooled segments, so an earlier mirroring must not stick.
  for (int round = 0; round < 4; ++round) {
    Laid laid = Lay(12);
    ASSERT_EQ(laid.segments.size(), 12u);
    const PlatformsSegment& head = *laid.segments.front();
    EXPECT_EQ(head.transform().position(), first);
    EXPECT_EQ(head.transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(Cracked(head), 0);
    for (std::size_t i = 1; i < laid.segments.size(); ++i) {
      const PlatformsSegment& prev = *laid.segments[i - 1];
      const PlatformsSegment& next = *laid.segments[i];
      engine::Vector3 start = next.transform().position();
      EXPECT_FLOAT_EQ(start.x, prev.EndPosition().x) << "segment " << i;
      EXPECT_EQ(start.z, 0);
      engine::Vector3 scale = next.transform().localScale();
      if (scale.y < 0) {
        ++mirrored;
        // Mirrored: kept at the height where the previous one ended.
        EXPECT_FLOAT_EQ(start.y, prev.EndPosition().y) << "segment " << i;
        EXPECT_FLOAT_EQ(next.EndPosition().y, start.y - endY);
      } else {
        ++moved;
        EXPECT_EQ(scale, (engine::Vector3{1, 1, 1}));
        EXPECT_GE(start.y, platforms->_minYPosition);
        EXPECT_LE(start.y, platforms->_maxYPosition);
      }
    }
    levelManager->ResetLevel();
    EXPECT_TRUE(Active<PlatformsSegment>(segment).empty());
  }
  // 44 coin flips: both kinds turn up.
  EXPECT_GT(mirrored, 0);
  EXPECT_GT(moved, 0);
}

struct CrackedCase {
  bool reinforced;
  int platforms;
  int most;
};

struct CrackedCountTest : PlatformsSpawnerTest, ::testing::WithParamInterface<CrackedCase> {};

TEST_P(CrackedCountTest, LaterSegmentsCrackOneToTheMostAllowed) {
  CrackedCase c = GetParam();
  platformsPerSegment = c.platforms;
  Build();
  if (c.reinforced) {
    auto& player = game::PlayerManager::Instance()->Player();
    player.GetSkill(game::SkillType::ReinforcedCrackedPlatforms)->UpgradeSkill();
    player.ActivateSkill(game::SkillType::ReinforcedCrackedPlatforms);
    ASSERT_TRUE(game::PlayerManager::Instance()->CanAttachRopeToCrackedPlatform());
  }
  Laid laid = Lay(40);
  int highest = 0;
  for (std::size_t i = 1; i < laid.segments.size(); ++i) {
    int n = Cracked(*laid.segments[i]);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, c.most);
    highest = std::max(highest, n);
  }
  EXPECT_GT(highest, 1);
}

// Without the skill up to 8, with it up to 4; a segment with fewer platforms may have all cracked.
INSTANTIATE_TEST_SUITE_P(Skill, CrackedCountTest,
                         ::testing::Values(CrackedCase{false, 10, 8}, CrackedCase{true, 10, 4},
                                           CrackedCase{false, 3, 3}));

TEST_F(PlatformsSpawnerTest, DestroyingBreaksOnlyCrackedPlatforms) {
  Build();
  Laid laid = Lay(2);
  for (const auto& p : laid.segments[1]->_platforms) {
    bool cracked = p->IsCracked;
    p->DestroyPlatform();
    EXPECT_EQ(p->gameObject().activeSelf(), !cracked);
  }
  // The next lay restores broken platforms.
  levelManager->ResetLevel();
  Laid again = Lay(2);
  for (auto* s : again.segments)
    for (const auto& p : s->_platforms) EXPECT_TRUE(p->gameObject().activeSelf());
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

struct EndlessTest : PlatformsSpawnerTest {
  void SetUp() override {
    PlatformsSpawnerTest::SetUp();
    Build();
    avatar = host.scene.CreateObject("Avatar");
    game::GameManager::Instance()->_character = avatar->AddComponent<game::Character>();
    host.Step();
  }
  std::size_t Made() { return segment->poolInstanceForTemplate->createdCount(); }
  /// The segments of the endless chain out of their pool, left to right.
  std::vector<PlatformsSegment*> Out(game::PooledObject* templ) {
    auto out = Active<PlatformsSegment>(templ);
    std::sort(out.begin(), out.end(),
              [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
    return out;
  }
  engine::GameObject* avatar = nullptr;
};

TEST_F(EndlessTest, LaysOneSegmentAFrameWhileTheNextStartIsWithinNineMetres) {
  // Nothing passed goes back here, so every segment laid is a new one.
  platforms->_distanceBehindToReturn = 1e9f;
  platforms->SpawnInfiniteSegments(nullptr);
  ASSERT_EQ(Made(), 1u);
  // The next segment starts at 1.5 + 20 = 21.5.
  avatar->transform().SetPosition({12.4f, 0, 0});
  host.Steps(3);
  EXPECT_EQ(Made(), 1u);
  avatar->transform().SetPosition({12.5f, 0, 0});
  host.Step();
  EXPECT_EQ(Made(), 2u);
  host.Step();
  EXPECT_EQ(Made(), 2u);
  // A long jump: one a frame until the look-ahead is met again (x 200 needs starts past 209).
  avatar->transform().SetPosition({200, 0, 0});
  for (std::size_t frame = 1; frame <= 10; ++frame) {
    host.Step();
    EXPECT_EQ(Made(), 2u + std::min<std::size_t>(frame, 9u)) << "frame " << frame;
  }
}

TEST_F(EndlessTest, APassedSegmentGoesBackOnceItsFarEndIsTheReturnDistanceBehindTheFurthestPointReached) {
  platforms->_distanceBehindToReturn = 40;
  platforms->SpawnInfiniteSegments(nullptr);
  PlatformsSegment* first = Out(segment).front();
  ASSERT_FLOAT_EQ(first->EndPosition().x, 21.5f);
  for (float x = 0; x <= 61.5f; x += 0.5f) {
    avatar->transform().SetPosition({x, 0, 0});
    host.Step();
  }
  EXPECT_FALSE(first->inPool()) << "its far end is exactly 40 behind";
  avatar->transform().SetPosition({61.6f, 0, 0});
  host.Step();
  EXPECT_TRUE(first->inPool());
  EXPECT_FALSE(first->gameObject().activeSelf());
  // A swing back brings nothing back out, and takes nothing else away.
  std::size_t out = Out(segment).size();
  avatar->transform().SetPosition({30, 0, 0});
  host.Steps(3);
  EXPECT_TRUE(first->inPool());
  EXPECT_EQ(Out(segment).size(), out);
  EXPECT_FLOAT_EQ(Out(segment).front()->transform().position().x, 21.5f);
  // A level reset returns the rest; the one already back stays listed once.
  levelManager->ResetLevel();
  auto& listed = segment->poolInstanceForTemplate->availableObjects;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), first), 1);
  EXPECT_TRUE(Out(segment).empty());
  host.Steps(3);
  EXPECT_TRUE(Out(segment).empty()) << "nothing is laid or returned after the reset";
}

TEST_F(EndlessTest, TheAvatarBackBehindWhatIsStillLaidGetsTheSameChainLaidAgainFromTheStart) {
  platforms->_distanceBehindToReturn = 40;
  int reported = 0;
  platforms->SpawnInfiniteSegments([&](const game::CoinPositions&) { ++reported; });
  struct Placed {
    float x, y, scaleY;
  };
  std::vector<Placed> firstPass;
  for (float x = 0; x <= 300; x += 2) {
    avatar->transform().SetPosition({x, 0, 0});
    host.Step();
    for (auto* s : Out(segment)) {
      engine::Vector3 p = s->transform().position();
      if (firstPass.empty() || p.x > firstPass.back().x) firstPass.push_back({p.x, p.y, s->transform().localScale().y});
    }
  }
  ASSERT_GT(Out(segment).front()->transform().position().x, 200);
  int reportedFirstPass = reported;
  // Trying the run again puts the avatar back at the start.
  avatar->transform().SetPosition({0, 0, 0});
  host.Steps(3);
  auto out = Out(segment);
  ASSERT_FALSE(out.empty());
  EXPECT_LT(out.back()->transform().position().x, 30) << "what was laid far ahead went back";
  EXPECT_EQ(Cracked(*out.front()), 0);
  for (float x = 0; x <= 200; x += 2) {
    avatar->transform().SetPosition({x, 0, 0});
    host.Step();
  }
  // Laid as before, segment for segment, and its coin spots are not reported a second time.
  std::size_t matched = 0;
  for (auto* s : Out(segment)) {
    engine::Vector3 p = s->transform().position();
    auto before = std::find_if(firstPass.begin(), firstPass.end(), [&](const Placed& f) { return f.x == p.x; });
    ASSERT_NE(before, firstPass.end()) << "a segment at " << p.x << " that was not there before";
    EXPECT_FLOAT_EQ(before->y, p.y);
    EXPECT_FLOAT_EQ(before->scaleY, s->transform().localScale().y);
    ++matched;
  }
  EXPECT_GT(matched, 2u);
  EXPECT_EQ(reported, reportedFirstPass);
}

// A campaign level lays its chain before the avatar is put back at the start, so it may still be
// where the last game ended, kilometres on.
TEST_F(EndlessTest, AnAvatarStillFarOnWhenTheChainIsLaidTakesNothingAwayOnceBackAtTheStart) {
  platforms->_distanceBehindToReturn = 40;
  avatar->transform().SetPosition({3000, 0, 0});
  platforms->SpawnInfiniteSegments(nullptr);
  avatar->transform().SetPosition({0, 0, 0});
  host.Steps(3);
  auto out = Out(segment);
  ASSERT_FALSE(out.empty());
  EXPECT_FLOAT_EQ(out.front()->transform().position().x, 1.5f);
}

TEST_F(EndlessTest, CampaignModeLaysNothingMoreHoweverFarTheAvatarGoes) {
  platforms->SpawnSegments(2, 0);
  avatar->transform().SetPosition({500, 0, 0});
  host.Steps(5);
  EXPECT_EQ(Made(), 2u);
}

}  // namespace
}  // namespace level_test
