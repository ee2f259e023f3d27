/*
 * Routes one window event to the scene's input: pointer first, then keys, then focus. An event the
 * pointer feed claims goes no further.
 */
#include "engine/host/window_events.h"

#include <SDL.h>

#include "engine/scene/scene.h"

namespace engine {

WindowEvents::Action WindowEvents::Handle(const SDL_Event& e, Scene& scene) {
  if (_pointer.Handle(e, scene.input)) return Action::None;
  if (_keys.Handle(e, scene.input) == KeyFeed::Action::ToggleFullScreen) return Action::ToggleFullScreen;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // The release of what is held may go to another window.
    Cancel(scene);
    scene.SetFocused(false);
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    scene.SetFocused(true);
  }
  return Action::None;
}

// CancelKeys only ends a press held by a key, so calling this with nothing held does no harm to
// the key state.
void WindowEvents::Cancel(Scene& scene) {
  _pointer.Cancel(scene.input);
  scene.input.CancelKeys();
}

}  // namespace engine
