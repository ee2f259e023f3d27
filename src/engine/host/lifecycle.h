#pragma once
#include <functional>

#include "engine/core/event.h"

namespace engine {

class Scene;

/// Tells the scene when the system sends the app to the background (SDL's will- and did-enter-background,
/// what Android sends from its pause) and when it comes back, from an SDL event filter, since the
/// system may give the app no time after those events.
///
/// The filter runs on the thread that raised the event. On the main thread the scene is paused at once
/// (Scene::SetApplicationPaused, so the game saves). On another thread (Android's) no game code runs
/// there: only the thread-safe background flushes run, which put what the game has already saved on
/// disk, and the pause itself reaches the scene at its next frame.
class Lifecycle {
 public:
  /// Installs the filter for `scene`; call it on the main thread, before or after SDL starts.
  explicit Lifecycle(Scene& scene);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  /// Adds work that must reach the disk before the app may be killed in the background. It runs on
  /// whichever thread the system used, so it must be thread-safe (a writer's Flush).
  [[nodiscard]] static Subscription OnBackgroundFlush(std::function<void()> flush);

  /// Handles one SDL event type as the filter does; for tests. True when it was a lifecycle event.
  bool Handle(unsigned int sdlEventType);

 private:
  void Deliver();
  struct State;
  State* _state;
};

}  // namespace engine
