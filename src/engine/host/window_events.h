#pragma once
#include "engine/host/key_feed.h"
#include "engine/host/pointer_feed.h"

union SDL_Event;

namespace engine {

class Scene;

/// What the events of a window do to its scene: the pointer, the keys and the keyboard's focus.
class WindowEvents {
 public:
  enum class Action { None, ToggleFullScreen };
  /// The window's size and the size of what is drawn in it.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    _pointer.SetSizes(windowWidth, windowHeight, drawableWidth, drawableHeight);
  }
  /// Feeds one event to the scene; says when the host has something to do.
  Action Handle(const SDL_Event& event, Scene& scene);
  /// Lets go of whatever is held (the application went away, the window lost the keyboard).
  void Cancel(Scene& scene);

 private:
  PointerFeed _pointer;
  KeyFeed _keys;
};

}  // namespace engine
