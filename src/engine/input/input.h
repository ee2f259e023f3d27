#pragma once
#include "engine/core/math.h"

namespace engine {

/// The primary pointer (left mouse button or first finger): what happened to it in this frame.
///
/// The interface sees every press first, at the start of the frame, and takes the ones that land on
/// it (TakeForInterface). The game's view (GetPointerDown, GetPointerUp, GetPointer) leaves out a
/// press the interface took, from its going down to its release, so one press has one owner.
class Input {
 public:
  /// True in the frame the pointer went down on the game (not on the interface).
  bool GetPointerDown() const { return down_ && !taken_; }
  /// True in the frame a press of the game's was released.
  bool GetPointerUp() const { return up_ && !upTaken_; }
  /// True while a press of the game's is held.
  bool GetPointer() const { return held_ && !taken_; }
  /// Where the pointer is, in screen pixels from the top-left corner.
  Vector2 pointerPosition() const { return position_; }

  /// Every press and release of this frame, whoever owns them: for the interface, which sorts them.
  bool PointerWentDown() const { return down_; }
  bool PointerWentUp() const { return up_; }
  /// Gives this frame's press (and so its release, whenever it comes) to the interface.
  void TakeForInterface() {
    if (!down_) return;
    taken_ = true;
    if (upEndsThisFramesPress_) upTaken_ = true;
  }
  /// True while the latest press is the interface's.
  bool TakenByInterface() const { return taken_; }

  // Fed by the host between frames.
  void Press(Vector2 position) {
    position_ = position;
    if (held_) return;
    held_ = true;
    down_ = true;
    taken_ = false;
  }
  void Release(Vector2 position) {
    position_ = position;
    if (!held_) return;
    held_ = false;
    up_ = true;
    // A press and its release in one frame (a quick tap) share their owner, decided later this frame.
    upEndsThisFramesPress_ = down_;
    upTaken_ = taken_;
  }
  void Move(Vector2 position) { position_ = position; }
  /// Forgets this frame's went-down and released flags; called by the scene at the end of a frame.
  void EndFrame() { down_ = up_ = upTaken_ = upEndsThisFramesPress_ = false; }

 private:
  bool down_ = false, up_ = false, held_ = false;
  bool taken_ = false;                  // the latest press belongs to the interface
  bool upTaken_ = false;                // this frame's release ends a press of the interface's
  bool upEndsThisFramesPress_ = false;  // this frame's release came after this frame's press
  Vector2 position_{};
};

}  // namespace engine
