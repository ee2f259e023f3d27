#pragma once
#include "engine/core/math.h"

namespace engine {

/// The keys the game listens to. Space and Enter hold like the pointer; Back is Escape or a phone's
/// back key; FullScreen (F11, Alt+Enter) is the host's own.
enum class Key { Space, Enter, Back };

/// The primary pointer (left mouse button or first finger): what happened to it in this frame.
///
/// The interface sees every press first, at the start of the frame, and takes the ones that land on
/// it (TakeForInterface). The game's view (GetPointerDown, GetPointerUp, GetPointer) leaves out a
/// press the interface took, from its going down to its release, so one press has one owner.
class Input {
 public:
  /// True in the frame the pointer went down on the game (not on the interface).
  bool GetPointerDown() const { return _down && !_taken; }
  /// True in the frame a press of the game's was released.
  bool GetPointerUp() const { return _up && !_upTaken; }
  /// True while a press of the game's is held.
  bool GetPointer() const { return _held && !_taken; }
  /// Where the pointer is, in screen pixels from the top-left corner.
  Vector2 pointerPosition() const { return _position; }

  /// Every press and release of this frame, whoever owns them: for the interface, which sorts them.
  bool PointerWentDown() const { return _down; }
  bool PointerWentUp() const { return _up; }
  /// Gives this frame's press (and so its release, whenever it comes) to the interface.
  void TakeForInterface() {
    if (!_down) return;
    _taken = true;
    if (_upEndsThisFramesPress) _upTaken = true;
  }
  /// True while the latest press is the interface's.
  bool TakenByInterface() const { return _taken; }
  /// True while the pointer (or a key standing for it) is held, whoever owns the press.
  bool PointerHeld() const { return _held; }
  /// Gives the held press back to the game, so that the game sees its release (a pause took it and
  /// is over).
  void GiveHeldToGame() {
    if (_held) _taken = false;
  }

  // Fed by the host between frames.
  void Press(Vector2 position) {
    _position = position;
    if (_held) return;
    _held = true;
    _down = true;
    _taken = false;
  }
  void Release(Vector2 position) {
    _position = position;
    // A key's press ends with its key, not with a mouse button let go meanwhile.
    if (_heldKey >= 0) return;
    LetGo();
  }
  void Move(Vector2 position) { _position = position; }

  /// A key went down or up. Space and Enter are a press of the pointer's where it is, without
  /// moving it; the interface never clicks with them, and takes them whole while keys are not for
  /// the game (keysForGame), so one press still has one owner. The first held key owns the press.
  void PressKey(Key key) {
    if (key == Key::Back) {
      _backDown = true;
      return;
    }
    if (_held) return;
    Press(_position);
    _heldKey = int(key);
  }
  void ReleaseKey(Key key) {
    if (key == Key::Back || _heldKey != int(key)) return;
    LetGo();
  }
  /// Lets go of a key's press whose key-up may never come (the window lost the keyboard).
  void CancelKeys() {
    if (_heldKey >= 0) LetGo();
  }
  /// True when this frame's press came from a key.
  bool PressFromKey() const { return _heldKey >= 0 || _keyUp; }
  /// True in the frame Escape or the back key went down, until someone acts on it.
  bool BackWentDown() const { return _backDown; }
  /// Acts on this frame's back key, so nothing else does.
  void TakeBack() { _backDown = false; }
  /// Whether a key press is the game's (true) or the interface's (false); the game says which.
  bool keysForGame = true;
  /// Gives the held press (and its coming release) to the interface: the game sees it let go of
  /// nothing, as when the game stops listening with a press held (a pause).
  void TakeHeldForInterface() {
    if (_held) _taken = true;
    if (_up) _upTaken = true;
  }

  /// Forgets this frame's went-down and released flags; called by the scene at the end of a frame.
  void EndFrame() { _down = _up = _upTaken = _upEndsThisFramesPress = _backDown = _keyUp = false; }

 private:
  void LetGo() {
    if (!_held) return;
    _held = false;
    _up = true;
    _keyUp = _heldKey >= 0;
    _heldKey = -1;
    // A press and its release in one frame (a quick tap) share their owner, decided later this frame.
    _upEndsThisFramesPress = _down;
    _upTaken = _taken;
  }
  bool _down = false, _up = false, _held = false;
  bool _taken = false;                  // the latest press belongs to the interface
  bool _upTaken = false;                // this frame's release ends a press of the interface's
  bool _upEndsThisFramesPress = false;  // this frame's release came after this frame's press
  Vector2 _position{};
  int _heldKey = -1;    // the key holding the press, or -1 for the pointer
  bool _keyUp = false;  // this frame's release let go of a key's press
  bool _backDown = false;
};

}  // namespace engine
