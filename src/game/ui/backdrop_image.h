#pragma once
#include <cstdint>
#include <string>

#include "engine/render/graphics.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace game {

/// A window's full-screen backdrop: the scene behind, dimmed by the image's colour. While its window
/// is open it draws a still copy of that scene taken as the window first shows and dimmed once, so a
/// frame costs a plain copy instead of a blend of every pixel; while the window fades out it is a
/// translucent fill fading with it over the live scene again.
class BackdropImage : public engine::ComponentOf<BackdropImage, engine::Image> {
 public:
  /// The window opens: the next draw takes a fresh still of what lies beneath.
  void Freeze() {
    _frozen = true;
    _stale = true;
    _fillsBeforeStill = FILLS_BEFORE_STILL;
  }
  /// The window closes: back to the fill, which fades with the window.
  void Thaw() { _frozen = false; }
  bool frozen() const { return _frozen; }

  void Draw(const engine::UiDrawContext& context) override {
    if (context.alpha <= 0 || context.ui.preparing()) return;
    engine::Graphics& graphics = context.graphics;
    if (!_frozen) {
      LetGo(graphics);
      Image::Draw(context);
      return;
    }
    int width = graphics.width(), height = graphics.height();
    bool outdated = _stale || _madeWith != &graphics || width != _width || height != _height;
    // What opened the window may lay out the scene beneath a frame late: the first frames show it
    // live under the fill, and the still is taken once it has settled.
    if (outdated && _fillsBeforeStill > 0) {
      --_fillsBeforeStill;
      DrawFill(context);
      return;
    }
    if (outdated) {
      // A window shown over another keeps the one beneath in its still, as it was.
      engine::Color dim{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
      _still = graphics.MakeDimmedCopy(Name(), dim);
      _madeWith = &graphics;
      _width = width;
      _height = height;
      _stale = false;
    }
    if (_still) {
      graphics.DrawTexture(*_still, {}, 0, 0, float(_width), float(_height));
      return;
    }
    DrawFill(context);
  }

 private:
  std::string Name() const { return "BackdropStill#" + std::to_string(reinterpret_cast<std::uintptr_t>(this)); }
  static constexpr int FILLS_BEFORE_STILL = 2;

  /// The dim as a fill, whole from the first frame the window shows in.
  void DrawFill(const engine::UiDrawContext& context) {
    engine::UiDrawContext whole = context;
    whole.alpha = 1;
    Image::Draw(whole);
  }
  void LetGo(engine::Graphics& graphics) {
    if (_still && _madeWith == &graphics) graphics.ForgetTexture(Name());
    _still = nullptr;
  }

  bool _frozen = false;
  bool _stale = true;
  int _fillsBeforeStill = FILLS_BEFORE_STILL;
  const engine::Texture* _still = nullptr;
  const engine::Graphics* _madeWith = nullptr;
  int _width = 0, _height = 0;
};

}  // namespace game
