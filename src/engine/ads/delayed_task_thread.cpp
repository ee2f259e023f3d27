#include "engine/ads/delayed_task_thread.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build: the same tasks, run by the host between frames on its one thread.
DelayedTaskThread::DelayedTaskThread() = default;

DelayedTaskThread::~DelayedTaskThread() { Stop(); }

void DelayedTaskThread::Schedule(float delaySeconds, std::function<void()> task) {
  if (_state->stopping) return;
  web::RunBetweenFrames(_state.get(), delaySeconds, std::move(task));
}

bool DelayedTaskThread::WaitUntilIdle(std::chrono::milliseconds) {
  return _state->stopping || !web::HasTasksOf(_state.get());
}

void DelayedTaskThread::Stop() {
  _state->stopping = true;
  web::CancelTasksOf(_state.get());
}
#else
DelayedTaskThread::DelayedTaskThread() : _thread(Run, _state) {}

DelayedTaskThread::~DelayedTaskThread() { Stop(); }

void DelayedTaskThread::Schedule(float delaySeconds, std::function<void()> task) {
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(std::max(delaySeconds, 0.0f)));
  {
    std::lock_guard lock(_state->mutex);
    if (_state->stopping) return;
    _state->tasks.push_back({Clock::now() + delay, _state->nextOrder++, std::move(task)});
  }
  _state->wake.notify_one();
}

bool DelayedTaskThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(_state->mutex);
  return _state->idle.wait_for(lock, timeout,
                               [this] { return _state->stopping || (_state->tasks.empty() && !_state->running); });
}

void DelayedTaskThread::Stop() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(_state->mutex);
    _state->stopping = true;
    dropped.swap(_state->tasks);
  }
  _state->wake.notify_all();
  _state->idle.notify_all();
  if (!_thread.joinable()) return;
  if (_thread.get_id() == std::this_thread::get_id())
    _thread.detach();
  else
    _thread.join();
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

#endif

}  // namespace engine
