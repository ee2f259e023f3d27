#pragma once
#include "engine/core/event.h"
#include "game/core/singleton.h"

namespace game {

/// Tells the game when the application goes to the background and comes back.
class TimeWatcher : public Singleton<TimeWatcher> {
 public:
  static inline engine::Event<> OnAppGoPause;
  static inline engine::Event<> OnAppGoUnpause;

  void OnApplicationPause(bool paused) override {
    if (paused) {
      OnAppGoPause.Invoke();
    } else {
      OnAppGoUnpause.Invoke();
    }
  }
};

}  // namespace game
