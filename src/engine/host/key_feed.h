#pragma once

union SDL_Event;

namespace engine {

class Input;

/// Turns SDL's key events into the scene's keys: Space and Enter hold like the pointer, Escape and
/// a phone's back key go back. F11 and Alt+Enter ask the host to toggle full screen.
class KeyFeed {
 public:
  enum class Action { None, ToggleFullScreen };
  /// Feeds one event into `input`; says when the host has something to do.
  Action Handle(const SDL_Event& event, Input& input);
};

}  // namespace engine
