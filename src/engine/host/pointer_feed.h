#pragma once
#include <cstdint>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class Input;

/// A point in window coordinates mapped into drawing pixels. On a high-density display the window
/// is measured in points and what is drawn in pixels (twice as many at a scale of 2); a size of 0
/// leaves the point as it is.
Vector2 WindowToDrawable(Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

/// Turns SDL's mouse and touch events into the scene's one primary pointer, in drawing pixels.
/// The left mouse button or the first finger down owns the pointer until it lets go; other fingers,
/// and the mouse while a finger holds (and the other way round), are ignored, so a second finger
/// tapping elsewhere neither lets go of what the first holds nor starts a press of its own.
class PointerFeed {
 public:
  /// The window's size and the size of what is drawn in it; call when either changes.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  /// Feeds one event into `input`; true when it was a mouse or touch event.
  bool Handle(const SDL_Event& event, Input& input);
  /// Lets go of a held press whose release may never come (the application went away).
  void Cancel(Input& input);

 private:
  enum class Owner { None, Mouse, Finger };
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromTouch(float x, float y) const;
  Owner _owner = Owner::None;
  std::int64_t _touch = 0, _finger = 0;
  int _windowWidth = 0, _windowHeight = 0, _drawableWidth = 0, _drawableHeight = 0;
};

}  // namespace engine
