#include "engine/host/pointer_feed.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

Vector2 WindowToDrawable(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                         int drawableHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return windowPoint;
  return {windowPoint.x * float(drawableWidth) / float(windowWidth),
          windowPoint.y * float(drawableHeight) / float(windowHeight)};
}

void PointerFeed::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

Vector2 PointerFeed::FromWindow(float x, float y) const {
  return WindowToDrawable({x, y}, windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
}

// Touches arrive normalised to the window, which spans the whole drawing.
Vector2 PointerFeed::FromTouch(float x, float y) const {
  return {x * float(drawableWidth_), y * float(drawableHeight_)};
}

bool PointerFeed::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthesised mouse events; count each press once.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (owner_ == Owner::None) {
        owner_ = Owner::Mouse;
        input.Press(FromWindow(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (owner_ == Owner::Mouse) {
        owner_ = Owner::None;
        input.Release(FromWindow(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && owner_ != Owner::Finger)
        input.Move(FromWindow(float(e.motion.x), float(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      if (owner_ == Owner::None) {
        owner_ = Owner::Finger;
        touch_ = e.tfinger.touchId;
        finger_ = e.tfinger.fingerId;
        input.Press(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_FINGERUP:
      if (owner_ == Owner::Finger && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_) {
        owner_ = Owner::None;
        input.Release(FromTouch(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_FINGERMOTION:
      if (owner_ == Owner::None ||
          (owner_ == Owner::Finger && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_))
        input.Move(FromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    default: return false;
  }
}

void PointerFeed::Cancel(Input& input) {
  if (owner_ == Owner::None) return;
  owner_ = Owner::None;
  input.Release(input.pointerPosition());
}

}  // namespace engine
