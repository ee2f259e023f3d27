#pragma once
#include <cstdint>
#include <string>

#include "engine/render/graphics.h"
#include "engine/ui/image.h"

namespace engine {

/// Marks an element (and what lies under it in the tree) that stays live over a backdrop's still: it
/// is drawn above the still instead of frozen into it, so what it shows (a balance, a countdown)
/// keeps changing while a window is open.
class KeptLive : public ComponentOf<KeptLive> {};

/// A full-screen backdrop: the scene behind, dimmed by the image's colour over the element's own
/// rectangle. While frozen (its window open, its screen shown) it draws a still of what lies beneath,
/// taken once and dimmed once, as an opaque copy over the whole screen: the interface then draws
/// neither the world nor the elements beneath it (they are in the still), only the ones kept live,
/// above it. Thawed (its window fading out) it is a translucent fill over the live scene again.
class BackdropImage : public ComponentOf<BackdropImage, Image> {
 public:
  /// Frozen from the moment it is switched on, as a menu screen's backdrop is (the world behind the
  /// menus does not move); a window's backdrop is frozen and thawed by its window instead.
  bool frozenWhileShown = false;
  /// Frames shown under the fill over the live scene before the still is taken, for a scene that may
  /// lay itself out a frame late; 0 takes it in the first frame shown, over a scene that is settled.
  int fillsBeforeStill = 2;

  /// The window opens: the next draw takes a fresh still of what lies beneath.
  void Freeze() {
    _frozen = true;
    _stale = true;
    _fillsLeft = fillsBeforeStill;
  }
  /// The window closes: back to the fill, which fades with the window.
  void Thaw() { _frozen = false; }
  bool frozen() const { return _frozen; }
  /// Its still, up to date, will be drawn over the whole of `graphics`: nothing beneath need be.
  bool StillReady(const Graphics& graphics) const {
    return _frozen && _still && !_stale && _madeWith == &graphics && graphics.width() == _width &&
           graphics.height() == _height;
  }
  /// Lets go of the still (the interface calls it once the backdrop is no longer drawn).
  void LetGo(Graphics& graphics) {
    // A still made, or its memory readied for it.
    if (_holds) graphics.ForgetTexture(Name());
    _holds = false;
    _still = nullptr;
    _stale = true;
  }

  void OnEnable() override {
    if (frozenWhileShown) Freeze();
  }
  void OnDisable() override {
    if (frozenWhileShown) Thaw();
  }

  void Draw(const UiDrawContext& context) override;

 private:
  std::string Name() const { return "BackdropStill#" + std::to_string(reinterpret_cast<std::uintptr_t>(this)); }

  /// The dim as a fill, whole from the first frame the window shows in.
  void DrawFill(const UiDrawContext& context) {
    UiDrawContext whole = context;
    whole.alpha = 1;
    Image::Draw(whole);
  }

  bool _frozen = false;
  bool _stale = true;
  int _fillsLeft = 0;
  const Texture* _still = nullptr;
  const Graphics* _madeWith = nullptr;
  bool _holds = false;
  int _width = 0, _height = 0;
};

}  // namespace engine
