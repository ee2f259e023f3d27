/*
 * Collects callbacks under a mutex and runs them in batches on whichever thread calls RunPending.
 */
#include "engine/ads/main_thread_dispatcher.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> action) {
  std::lock_guard lock(_mutex);
  _pending.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    // Emptying the list and releasing the lock before anything runs lets an action call Post
    // without deadlocking on this mutex.
    batch.swap(_pending);
  }
  for (auto& action : batch) {
    // One failing action must not swallow the ones queued behind it.
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  }
}

std::size_t MainThreadDispatcher::pendingCount() const {
  std::lock_guard lock(_mutex);
  return _pending.size();
}

}  // namespace engine
