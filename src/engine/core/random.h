#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

/// A 128-bit unique identifier.
using Guid = std::array<std::uint8_t, 16>;

/// A small, fast generator (PCG32) that can be reseeded for next to nothing; the level code
/// reseeds before every draw, so a generator with a large state would cost more to seed than to use.
class Pcg32 {
 public:
  using result_type = std::uint32_t;
  explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL) { _seed(seed); }
  void seed(std::uint64_t seed) { _seed(seed); }
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xffffffffu; }
  result_type operator()() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

 private:
  void _seed(std::uint64_t seed) {
    _state = 0;
    (*this)();
    _state += seed;
    (*this)();
  }
  std::uint64_t _state = 0;
};

/// The shared seedable generator and unique identifiers. Identifiers are random unless a
/// run seed is set (for reproducible tests), in which case they follow from it.
class Random {
 public:
  static Pcg32& Shared();
  static void InitState(std::uint32_t seed) { Shared().seed(seed); }
  /// Uniform integer in [min, max): the upper bound is excluded.
  static int Range(int min, int max);
  /// Uniform float in [min, max]: both ends included.
  static float Range(float min, float max);

  static Guid NewGuid();
  /// 32-bit hash of an identifier (FNV-1a).
  static std::uint32_t Hash(const Guid& guid);
  /// Makes every later identifier, and so every reseeded draw, follow from this seed.
  static void SetRunSeed(std::optional<std::uint64_t> seed);

  /// While alive, identifiers (and so every reseeded draw) come from `stream`, which goes on from
  /// where it was left last time; then the run's own identifiers go on where they stopped. A null
  /// stream changes nothing.
  class StreamScope {
   public:
    explicit StreamScope(std::mt19937_64* stream);
    ~StreamScope();
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

   private:
    std::mt19937_64* _stream;
    std::optional<std::mt19937_64> _saved;
  };
};

}  // namespace engine
