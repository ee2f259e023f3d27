#include "engine/host/lifecycle.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/scene/scene.h"

namespace engine {
namespace {

Event<>& BackgroundFlushes() {
  static Event<> flushes;
  return flushes;
}
std::mutex& FlushLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

struct Lifecycle::State {
  Scene& scene;
  std::thread::id mainThread = std::this_thread::get_id();
  // What the system last said, and what the scene was last told.
  std::atomic<int> wanted{0};  // 0: unknown, 1: background, 2: foreground
  bool scenePaused = false;
  SDL_EventFilter previousFilter = nullptr;
  void* previousData = nullptr;
  Subscription ticker;
};

Lifecycle::Lifecycle(Scene& scene) : state_(new State{scene, std::this_thread::get_id(), {0}, false, nullptr, nullptr, {}}) {
  SDL_GetEventFilter(&state_->previousFilter, &state_->previousData);
  SDL_SetEventFilter(
      [](void* data, SDL_Event* event) -> int {
        auto* self = static_cast<Lifecycle*>(data);
        self->Handle(event->type);
        return self->state_->previousFilter ? self->state_->previousFilter(self->state_->previousData, event) : 1;
      },
      this);
  state_->ticker = scene.AddFrameTicker([this] { Deliver(); });
}

Lifecycle::~Lifecycle() {
  SDL_SetEventFilter(state_->previousFilter, state_->previousData);
  delete state_;
}

Subscription Lifecycle::OnBackgroundFlush(std::function<void()> flush) {
  std::lock_guard guard(FlushLock());
  // Unsubscribing takes the lock too, so a flush running on another thread finishes before its owner goes.
  auto inner = std::make_shared<Subscription>(BackgroundFlushes().Subscribe(std::move(flush)));
  return Subscription([inner] {
    std::lock_guard guard(FlushLock());
    inner->Reset();
  });
}

bool Lifecycle::Handle(unsigned int type) {
  bool background = type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND;
  bool foreground = type == SDL_APP_DIDENTERFOREGROUND;
  if (!background && !foreground) return false;
  state_->wanted = background ? 1 : 2;
  if (std::this_thread::get_id() == state_->mainThread) {
    Deliver();
  } else if (background) {
    std::lock_guard guard(FlushLock());
    BackgroundFlushes().Invoke();
  }
  return true;
}

void Lifecycle::Deliver() {
  int wanted = state_->wanted.load();
  if (wanted == 0) return;
  bool paused = wanted == 1;
  if (paused == state_->scenePaused) return;
  state_->scenePaused = paused;
  // The host may have told the scene already (a minimised window goes away too).
  if (paused == state_->scene.applicationPaused()) return;
  state_->scene.SetApplicationPaused(paused);
}

}  // namespace engine
