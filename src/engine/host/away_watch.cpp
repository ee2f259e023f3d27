#include "engine/host/away_watch.h"

#include <SDL.h>

namespace engine {

AwayWatch::Change AwayWatch::Handle(const SDL_Event& e) {
  bool wasAway = away();
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: reasons_ |= kBackground; break;
    case SDL_APP_DIDENTERFOREGROUND: reasons_ &= ~unsigned(kBackground); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: reasons_ |= kMinimised; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: reasons_ &= ~unsigned(kMinimised); break;
        case SDL_WINDOWEVENT_HIDDEN: reasons_ |= kHidden; break;
        case SDL_WINDOWEVENT_SHOWN: reasons_ &= ~unsigned(kHidden); break;
        // A window the player types or clicks into is on screen, whatever a window manager forgot to say.
        case SDL_WINDOWEVENT_FOCUS_GAINED: reasons_ &= ~unsigned(kMinimised | kHidden); break;
        default: break;
      }
      break;
    default: break;
  }
  if (away() == wasAway) return Change::None;
  return away() ? Change::WentAway : Change::CameBack;
}

}  // namespace engine
