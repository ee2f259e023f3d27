#pragma once
#include "engine/core/math.h"

namespace engine {

/// The primary pointer (left mouse button or first finger): what happened to it in this frame.
class Input {
 public:
  /// True in the frame the pointer went down.
  bool GetPointerDown() const { return down_; }
  /// True in the frame the pointer was released.
  bool GetPointerUp() const { return up_; }
  /// True while the pointer is held.
  bool GetPointer() const { return held_; }
  /// Where the pointer is, in screen pixels from the top-left corner.
  Vector2 pointerPosition() const { return position_; }

  // Fed by the host between frames.
  void Press(Vector2 position) {
    position_ = position;
    if (held_) return;
    held_ = true;
    down_ = true;
  }
  void Release(Vector2 position) {
    position_ = position;
    if (!held_) return;
    held_ = false;
    up_ = true;
  }
  void Move(Vector2 position) { position_ = position; }
  /// Forgets this frame's went-down and released flags; called by the scene at the end of a frame.
  void EndFrame() { down_ = up_ = false; }

 private:
  bool down_ = false, up_ = false, held_ = false;
  Vector2 position_{};
};

}  // namespace engine
