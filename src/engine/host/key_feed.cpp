/*
 * Matches keys by scancode, so their physical place counts and not the layout: a full-screen
 * request goes back to the caller as an action, while Space, Enter and Back go straight into the
 * input.
 */
#include "engine/host/key_feed.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

KeyFeed::Action KeyFeed::Handle(const SDL_Event& e, Input& input) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return Action::None;
  bool down = e.type == SDL_KEYDOWN;
  SDL_Scancode code = e.key.keysym.scancode;
  bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  // Tested before the Enter branch, so Alt+Enter going down does not press Key::Enter as well.
  if (down && (code == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0)))
    return e.key.repeat ? Action::None : Action::ToggleFullScreen;
  // A held key repeats its down event; it is one press.
  if (down && e.key.repeat) return Action::None;
  if (code == SDL_SCANCODE_SPACE) {
    down ? input.PressKey(Key::Space) : input.ReleaseKey(Key::Space);
  } else if (enter) {
    down ? input.PressKey(Key::Enter) : input.ReleaseKey(Key::Enter);
  } else if ((code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) && down) {
    input.PressKey(Key::Back);
  }
  return Action::None;
}

}  // namespace engine
