#include "engine/host/web/between_frames.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "engine/core/log.h"

namespace engine::web {
namespace {

using Clock = std::chrono::steady_clock;
struct Task {
  Clock::time_point due;
  unsigned long order;
  const void* owner;
  std::function<void()> run;
};
std::vector<Task> g_tasks;
unsigned long g_nextOrder = 0;

}  // namespace

// A negative delay counts as zero, which makes the task due at the next RunDueTasks.
void RunBetweenFrames(const void* owner, float delaySeconds, std::function<void()> task) {
  auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(std::max(delaySeconds, 0.0f)));
  g_tasks.push_back({Clock::now() + delay, g_nextOrder++, owner, std::move(task)});
}

// A task that is already running has left the list, so it is not counted here.
bool HasTasksOf(const void* owner) {
  return std::any_of(g_tasks.begin(), g_tasks.end(), [&](const Task& t) { return t.owner == owner; });
}

void CancelTasksOf(const void* owner) {
  std::vector<Task> dropped;
  for (auto it = g_tasks.begin(); it != g_tasks.end();) {
    if (it->owner == owner) {
      dropped.push_back(std::move(*it));
      it = g_tasks.erase(it);
    } else {
      ++it;
    }
  }
  // Their captures may reach back into the queue as they go.
  dropped.clear();
}

void RunDueTasks() {
  // Only what was due as this began: a task that queues another does not keep the frame waiting.
  const Clock::time_point now = Clock::now();
  // Tasks queued from here on get this number or a higher one and wait for the next call, even
  // with no delay. That bounds the loop: each pass removes one older task.
  const unsigned long last = g_nextOrder;
  for (;;) {
    auto next = g_tasks.end();
    for (auto it = g_tasks.begin(); it != g_tasks.end(); ++it)
      if (it->due <= now && it->order < last &&
          (next == g_tasks.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == g_tasks.end()) return;
    std::function<void()> run = std::move(next->run);
    // The task leaves the list before it runs, because it may queue or cancel tasks itself and so
    // move the vector's elements.
    g_tasks.erase(next);
    try {
      run();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  }
}

void PersistSaves() {
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  EM_ASM({
    if (Module.skyhookPersist) Module.skyhookPersist();
  });
  // clang-format on
}

bool CopyingSaves() {
  // The script inside is JavaScript, which clang-format would break.
  // clang-format off
  return EM_ASM_INT({ return Module.skyhookCopying && Module.skyhookCopying() ? 1 : 0; }) != 0;
  // clang-format on
}

}  // namespace engine::web
