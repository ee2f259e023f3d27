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

Lifecycle::Lifecycle(Scene& scene)
    : _state(new State{scene, std::this_thread::get_id(), {0}, false, nullptr, nullptr, {}}) {
  SDL_GetEventFilter(&_state->previousFilter, &_state->previousData);
  SDL_SetEventFilter(
      [](void* data, SDL_Event* event) -> int {
        auto* self = static_cast<Lifecycle*>(data);
        self->Handle(event->type);
        return self->_state->previousFilter ? self->_state->previousFilter(self->_state->previousData, event) : 1;
      },
      this);
  _state->ticker = scene.AddFrameTicker([this] { Deliver(); });
}

Lifecycle::~Lifecycle() {
  SDL_SetEventFilter(_state->previousFilter, _state->previousData);
  delete _state;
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
  _state->wanted = background ? 1 : 2;
  if (std::this_thread::get_id() == _state->mainThread) {
    Deliver();
  } else if (background) {
    std::lock_guard guard(FlushLock());
    BackgroundFlushes().Invoke();
  }
  return true;
}

void Lifecycle::Deliver() {
  int wanted = _state->wanted.load();
  if (wanted == 0) return;
  bool paused = wanted == 1;
  if (paused == _state->scenePaused) return;
  _state->scenePaused = paused;
  // The host may have told the scene already (a minimised window goes away too).
  if (paused == _state->scene.applicationPaused()) return;
  _state->scene.SetApplicationPaused(paused);
}

}  // namespace engine
