// The ghost file: what it keeps of a path, how small it is, and that nothing but our own whole file
// of the same game is ever read as a ghost.
#include "game/gameplay/ghost_track.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using game::GhostFrame;
using game::GhostKey;
using game::GhostTrack;

// A swing and a flight, as the avatar flies them: a pendulum under a hook, then a throw under gravity.
GhostTrack SwingAndFly(GhostKey key, int frames) {
  GhostTrack track;
  track.key = key;
  track.distance = 123;
  engine::Vector2 hook{3.07f, 2.61f};
  for (int n = 0; n < frames; ++n) {
    float t = static_cast<float>(n) / 60.0f;
    GhostFrame f;
    if (n % 120 < 70) {
      float a = 0.9f * std::sin(2.1f * t);
      f.position = {hook.x + 3.1f * std::sin(a), hook.y - 3.1f * std::cos(a)};
      f.lineOut = true;
      f.lineEnd = hook;
    } else {
      float s = static_cast<float>(n % 120 - 70) / 60.0f;
      f.position = {hook.x + 2.0f + 7.5f * s, hook.y - 1.0f + 5.0f * s - 4.5f * s * s};
    }
    if (n % 120 == 119) hook.x += 9.73f;
    track.frames.push_back(f);
  }
  return track;
}

TEST(GhostTrack, KeepsEveryFrameWithinHalfACentimetreAndItsLine) {
  GhostTrack track = SwingAndFly({0}, 1200);
  auto read = GhostTrack::Decode(track.Encode(), {0});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->distance, 123);
  ASSERT_EQ(read->frames.size(), track.frames.size());
  for (std::size_t n = 0; n < track.frames.size(); ++n) {
    const GhostFrame &a = track.frames[n], &b = read->frames[n];
    ASSERT_NEAR(a.position.x, b.position.x, 0.0051f) << "frame " << n;
    ASSERT_NEAR(a.position.y, b.position.y, 0.0051f) << "frame " << n;
    ASSERT_EQ(a.lineOut, b.lineOut) << "frame " << n;
    if (a.lineOut) {
      ASSERT_NEAR(a.lineEnd.x, b.lineEnd.x, 0.0051f) << "frame " << n;
      ASSERT_NEAR(a.lineEnd.y, b.lineEnd.y, 0.0051f) << "frame " << n;
    }
  }
  // Written again, what was read is the same file: the rounding does not drift.
  EXPECT_EQ(read->Encode(), track.Encode());
}

TEST(GhostTrack, TakesAFewBytesAFrame) {
  GhostTrack track = SwingAndFly({0}, 6000);
  double perFrame = static_cast<double>(track.Encode().size()) / 6000.0;
  EXPECT_LT(perFrame, 4.0);
}

TEST(GhostTrack, FramesBetweenKeptOnesLieBetweenThem) {
  GhostTrack track;
  track.frames = {{{0, 0}}, {{1, 2}}};
  EXPECT_FLOAT_EQ(track.At(0.5)->position.x, 0.5f);
  EXPECT_FLOAT_EQ(track.At(0.5)->position.y, 1.0f);
  // On a kept frame within rounding it is that frame; past the end there is none.
  EXPECT_FLOAT_EQ(track.At(1.0004)->position.x, 1.0f);
  EXPECT_FALSE(track.At(2));
  EXPECT_FALSE(track.At(-1));
}

TEST(GhostTrack, RefusesWhatIsDamagedForeignOrOfAnotherGame) {
  const std::vector<std::uint8_t> good = SwingAndFly({3}, 300).Encode();
  ASSERT_TRUE(GhostTrack::Decode(good, {3}));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    GhostKey key;
  };
  auto flipped = [&](std::size_t at) {
    auto b = good;
    b[at] ^= 0x10;
    return b;
  };
  auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
  auto grown = good;
  grown.push_back(0);
  std::vector<std::uint8_t> newer = good;
  newer[4] = 2;
  const std::string text = R"({"lives":10})";
  std::vector<Case> cases = {
      {"empty", {}, {3}},
      {"torn in half", cut(good.size() / 2), {3}},
      {"one byte short", cut(good.size() - 1), {3}},
      {"a byte more", grown, {3}},
      {"a bit flipped in the path", flipped(good.size() / 2), {3}},
      {"a bit flipped in the checksum", flipped(good.size() - 3), {3}},
      {"a newer format", newer, {3}},
      {"another level's", good, {4}},
      {"the level's read as the free run's", good, {0}},
      {"a text file", std::vector<std::uint8_t>(text.begin(), text.end()), {3}},
      {"zeros", std::vector<std::uint8_t>(4096, 0), {3}},
  };
  for (const Case& c : cases) EXPECT_FALSE(GhostTrack::Decode(c.bytes, c.key)) << c.what;
}

TEST(GhostTrack, NamesAFileForEachGame) {
  EXPECT_EQ(GhostKey{0}.FileName(), "ghost-free-run.bin");
  EXPECT_EQ(GhostKey{7}.FileName(), "ghost-level-7.bin");
}

}  // namespace
