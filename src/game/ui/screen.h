#pragma once
#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "game/core/singleton.h"

namespace game {

/// A full screen that is either on (its object active) or off.
template <class T>
class Screen : public Singleton<T> {
 public:
  engine::Event<> OnScreenOpened;
  engine::Event<> OnScreenClosed;

  /// Brings the screen to the front of its canvas, then activates its object and raises
  /// OnScreenOpened; a screen already on only comes to the front.
  virtual void TurnOnScreen() {
    engine::GameObject& object = this->gameObject();
    // What opened last is what the player asked for: a window opened from another one (the shop
    // from the no-lives window over the level's end) is drawn over it and takes the presses.
    object.SetAsLastSibling();
    if (object.activeSelf()) return;
    object.SetActive(true);
    OnScreenOpened.Invoke();
  }
  /// Deactivates the screen's object and raises OnScreenClosed; nothing when it is already off.
  virtual void TurnOffScreen() {
    engine::GameObject& object = this->gameObject();
    if (!object.activeSelf()) return;
    object.SetActive(false);
    OnScreenClosed.Invoke();
  }
  /// The screen's own back button; every concrete screen says where it leads.
  virtual void OnBack() {}
};

}  // namespace game
