/*
 * Turns SDL application and window events into went-away and came-back changes. Each reason for
 * being away has its own bit, and the application is back only once all bits are clear.
 */
#include "engine/host/away_watch.h"

#include <SDL.h>

namespace engine {

AwayWatch::Change AwayWatch::Handle(const SDL_Event& e) {
  bool wasAway = away();
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: _reasons |= BACKGROUND; break;
    case SDL_APP_DIDENTERFOREGROUND: _reasons &= ~unsigned(BACKGROUND); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: _reasons |= MINIMISED; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: _reasons &= ~unsigned(MINIMISED); break;
        case SDL_WINDOWEVENT_HIDDEN: _reasons |= HIDDEN; break;
        case SDL_WINDOWEVENT_SHOWN: _reasons &= ~unsigned(HIDDEN); break;
        // A window the player types or clicks into is on screen, whatever a window manager forgot to say.
        case SDL_WINDOWEVENT_FOCUS_GAINED: _reasons &= ~unsigned(MINIMISED | HIDDEN); break;
        default: break;
      }
      break;
    default: break;
  }
  // Overlapping reasons report once: after minimising and then entering the background, restoring
  // the window gives None because BACKGROUND is still set.
  if (away() == wasAway) return Change::None;
  return away() ? Change::WentAway : Change::CameBack;
}

}  // namespace engine
