#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The published minimal PCG32 (pcg32_srandom_r / pcg32_random_r), with its stream as a parameter.
struct ReferencePcg32 {
  std::uint64_t state = 0, inc = 0;
  ReferencePcg32(std::uint64_t initState, std::uint64_t initSeq) : inc((initSeq << 1u) | 1u) {
    Next();
    state += initState;
    Next();
  }
  std::uint32_t Next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
};

// Our generator runs PCG32's default stream: increment 1442695040888963407 = (seq << 1) | 1.
constexpr std::uint64_t DEFAULT_STREAM = 1442695040888963407ULL >> 1;

TEST(Pcg32Test, TheReferenceGivesThePublishedOutputsForSeed42Stream54) {
  ReferencePcg32 reference(42, 54);
  std::vector<std::uint32_t> out;
  for (int i = 0; i < 6; ++i) out.push_back(reference.Next());
  EXPECT_EQ(out,
            (std::vector<std::uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}));
}

TEST(Pcg32Test, DrawsFollowTheReferenceOnTheDefaultStreamForEverySeed) {
  for (std::uint64_t seed : {0ULL, 1ULL, 42ULL, 54ULL, 0x853c49e6748fea9bULL, ~0ULL}) {
    SCOPED_TRACE(seed);
    Pcg32 ours(seed);
    ReferencePcg32 reference(seed, DEFAULT_STREAM);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), reference.Next()) << "draw " << i;
  }
}

TEST(Pcg32Test, ReseedingStartsTheSameSequenceAgainAndTheDefaultSeedIsFixed) {
  Pcg32 generator(42);
  std::uint32_t first = generator();
  generator();
  generator.seed(42);
  EXPECT_EQ(generator(), first);
  // Pinned so a change to the generator shows here, not as levels that quietly come out different.
  Pcg32 byDefault;
  ReferencePcg32 reference(0x853c49e6748fea9bULL, DEFAULT_STREAM);
  EXPECT_EQ(byDefault(), reference.Next());
}

}  // namespace
}  // namespace engine
