#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Actions handed over from other threads to run on the main thread: any thread posts, the main
/// thread runs what is pending once per frame.
class MainThreadDispatcher {
 public:
  /// Queues `action` for the main thread; safe from any thread.
  void Post(std::function<void()> action);
  /// Runs every action posted before this call, in posting order; on the main thread only.
  /// Actions posted while they run wait for the next call, so one frame never loops forever.
  void RunPending();
  /// How many actions wait to run.
  std::size_t pendingCount() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace engine
