#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

/// A 128-bit unique identifier.
using Guid = std::array<std::uint8_t, 16>;

/// The shared seedable generator and unique identifiers. Identifiers are random unless a
/// run seed is set (for reproducible tests), in which case they follow from it.
class Random {
 public:
  static std::mt19937& Shared();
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
};

}  // namespace engine
