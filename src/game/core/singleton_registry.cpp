#include "game/core/singleton_registry.h"

#include <mutex>
#include <vector>

namespace game {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<SingletonRegistry::Reset>& Resets() {
  static std::vector<SingletonRegistry::Reset> resets;
  return resets;
}

}  // namespace

void SingletonRegistry::Add(Reset reset) {
  std::lock_guard lock(Lock());
  Resets().push_back(reset);
}

void SingletonRegistry::ResetAll() {
  std::vector<Reset> resets;
  {
    std::lock_guard lock(Lock());
    resets = Resets();
  }
  // Newest first, as a scene tears down. A destroy hook that reads another singleton makes it again
  // in a living scene, so rounds go on until one destroys nothing.
  for (int round = 0; round < 8; ++round) {
    bool destroyed = false;
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) destroyed |= (*it)();
    if (!destroyed) return;
  }
}

}  // namespace game
