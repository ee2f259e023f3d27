#pragma once
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/random.h"

namespace game {

struct CollectionsExtensions {
  /// min(itemCount, size) distinct elements drawn at random, in random order; the source is unchanged.
  template <class T>
  static std::vector<T> GetNRandomItems(const std::vector<T>& list, int itemCount) {
    // A private generator, seeded like the shared one, orders the list by one draw per element.
    engine::Pcg32 generator(engine::Random::Hash(engine::Random::NewGuid()));
    std::vector<std::pair<std::uint32_t, std::size_t>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keys.emplace_back(generator(), i);
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T> out;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(itemCount, 0)), list.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(list[keys[i].second]);
    return out;
  }

  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
};

}  // namespace game
