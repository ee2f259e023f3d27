#include "engine/ads/delayed_task_thread.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

DelayedTaskThread::DelayedTaskThread() : thread_(Run, state_) {}

DelayedTaskThread::~DelayedTaskThread() { Stop(); }

void DelayedTaskThread::Schedule(float delaySeconds, std::function<void()> task) {
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(std::max(delaySeconds, 0.0f)));
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->tasks.push_back({Clock::now() + delay, state_->nextOrder++, std::move(task)});
  }
  state_->wake.notify_one();
}

bool DelayedTaskThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, timeout,
                               [this] { return state_->stopping || (state_->tasks.empty() && !state_->running); });
}

void DelayedTaskThread::Stop() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->tasks);
  }
  state_->wake.notify_all();
  state_->idle.notify_all();
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
  // Dropped tasks may own adverts whose release reaches back here; let them go unlocked.
  dropped.clear();
}

void DelayedTaskThread::Run(std::shared_ptr<State> state) {
  std::unique_lock lock(state->mutex);
  while (!state->stopping) {
    if (state->tasks.empty()) {
      state->idle.notify_all();
      state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
      continue;
    }
    auto next = std::min_element(state->tasks.begin(), state->tasks.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      // A copy: the queue may grow, and move its tasks, while this waits. Woken early by a new task
      // or a stop, it looks again.
      const Clock::time_point due = next->due;
      state->wake.wait_until(lock, due);
      continue;
    }
    std::function<void()> run = std::move(next->run);
    state->tasks.erase(next);
    state->running = true;
    lock.unlock();
    try {
      run();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
    // The task's captures may own adverts (even this thread's owner); release them unlocked.
    run = nullptr;
    lock.lock();
    state->running = false;
  }
  state->idle.notify_all();
}

}  // namespace engine
