/*
 * Merges mouse and touch events into one stream of Press, Move and Release in drawing pixels. A
 * left button or finger going down claims the pointer only while `_owner` is None, and a matching
 * release or Cancel frees it. Positions are scaled by the sizes last given to SetSizes, so set
 * those before feeding events.
 */
#include "engine/host/pointer_feed.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

Vector2 WindowToDrawable(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                         int drawableHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return windowPoint;
  // A 1280 by 720 window drawn at 2560 by 1440 turns (100, 50) into (200, 100).
  return {windowPoint.x * float(drawableWidth) / float(windowWidth),
          windowPoint.y * float(drawableHeight) / float(windowHeight)};
}

void PointerFeed::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  _windowWidth = windowWidth;
  _windowHeight = windowHeight;
  _drawableWidth = drawableWidth;
  _drawableHeight = drawableHeight;
}

Vector2 PointerFeed::FromWindow(float x, float y) const {
  return WindowToDrawable({x, y}, _windowWidth, _windowHeight, _drawableWidth, _drawableHeight);
}

// Touches arrive normalised to the window, which spans the whole drawing.
Vector2 PointerFeed::FromTouch(float x, float y) const {
  return {x * float(_drawableWidth), y * float(_drawableHeight)};
}

bool PointerFeed::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthesised mouse events; count each press once.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (_owner == Owner::None) {
        _owner = Owner::Mouse;
        input.Press(FromWindow(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      // A button let go while a finger owns the pointer, or after Cancel, releases nothing.
      if (_owner == Owner::Mouse) {
        _owner = Owner::None;
        input.Release(FromWindow(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && _owner != Owner::Finger)
        input.Move(FromWindow(float(e.motion.x), float(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      if (_owner == Owner::None) {
        _owner = Owner::Finger;
        // Both ids are kept, since later events must match the device and the finger to count as
        // this press.
        _touch = e.tfinger.touchId;
        _finger = e.tfinger.fingerId;
        input.Press(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_FINGERUP:
      if (_owner == Owner::Finger && e.tfinger.touchId == _touch && e.tfinger.fingerId == _finger) {
        _owner = Owner::None;
        input.Release(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_FINGERMOTION:
      // With no owner, a finger that was ignored or cancelled still moves the pointer, but without
      // a press.
      if (_owner == Owner::None ||
          (_owner == Owner::Finger && e.tfinger.touchId == _touch && e.tfinger.fingerId == _finger))
        input.Move(FromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    default: return false;
  }
}

void PointerFeed::Cancel(Input& input) {
  // With nothing held no Release is sent, so a second call does nothing.
  if (_owner == Owner::None) return;
  // Once the owner is cleared, a real release that arrives later after all is ignored, so the
  // press ends once.
  _owner = Owner::None;
  input.Release(input.pointerPosition());
}

}  // namespace engine
