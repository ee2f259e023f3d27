#pragma once
#include <optional>
#include <vector>

#include "engine/core/random.h"

namespace game {

/// Single random draws of the level construction; each reseeds the shared generator first.
struct Randomizer {
  /// Reseeds the shared generator from the hash of a fresh unique identifier.
  static void InitRandomSeed() { engine::Random::InitState(engine::Random::Hash(engine::Random::NewGuid())); }

  /// Uniform integer in [min, max), the upper bound excluded.
  static int GetRandomNumber(int min, int max) {
    InitRandomSeed();
    return engine::Random::Range(min, max);
  }

  /// Uniform float in [min, max], both ends included.
  static float GetRandomNumber(float min, float max) {
    InitRandomSeed();
    return engine::Random::Range(min, max);
  }

  /// An element at a uniformly drawn index; the type's default for an empty list.
  template <class T>
  static T GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(GetRandomNumber(0, static_cast<int>(list.size())))];
  }
};

}  // namespace game
