#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A thread of its own that runs tasks once their delay has passed, earliest first and, at equal
/// times, in the order they were given. Stopping drops what has not run yet. It may be destroyed
/// from one of its own tasks (a task can hold the last owner): the thread then ends by itself.
class DelayedTaskThread {
 public:
  DelayedTaskThread();
  ~DelayedTaskThread();
  DelayedTaskThread(const DelayedTaskThread&) = delete;
  DelayedTaskThread& operator=(const DelayedTaskThread&) = delete;

  /// Runs `task` on the thread after `delaySeconds` (0: as soon as it is free); safe from any thread.
  void Schedule(float delaySeconds, std::function<void()> task);
  /// Waits until no task is queued or running, or until `timeout` passed; true when idle.
  /// For tests and shutdown; the game never waits on it.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  /// Ends the thread after the task it is running; later Schedule calls are ignored.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    unsigned long order;
    std::function<void()> run;
  };
  // Owned by the thread as well, so that it outlives this object when destroyed from a task.
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Task> tasks;
    unsigned long nextOrder = 0;
    bool running = false;
    bool stopping = false;
  };
  static void Run(std::shared_ptr<State> state);

  std::shared_ptr<State> _state = std::make_shared<State>();
  std::thread _thread;
};

}  // namespace engine
