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
    frozen_ = true;
    stale_ = true;
    fillsBeforeStill_ = kFillsBeforeStill;
  }
  /// The window closes: back to the fill, which fades with the window.
  void Thaw() { frozen_ = false; }
  bool frozen() const { return frozen_; }

  void Draw(const engine::UiDrawContext& context) override {
    if (context.alpha <= 0 || context.ui.preparing()) return;
    engine::Graphics& graphics = context.graphics;
    if (!frozen_) {
      LetGo(graphics);
      Image::Draw(context);
      return;
    }
    int width = graphics.width(), height = graphics.height();
    bool outdated = stale_ || madeWith_ != &graphics || width != width_ || height != height_;
    // What opened the window may lay out the scene beneath a frame late: the first frames show it
    // live under the fill, and the still is taken once it has settled.
    if (outdated && fillsBeforeStill_ > 0) {
      --fillsBeforeStill_;
      DrawFill(context);
      return;
    }
    if (outdated) {
      // A window shown over another keeps the one beneath in its still, as it was.
      engine::Color dim{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
      still_ = graphics.MakeDimmedCopy(Name(), dim);
      madeWith_ = &graphics;
      width_ = width;
      height_ = height;
      stale_ = false;
    }
    if (still_) {
      graphics.DrawTexture(*still_, {}, 0, 0, float(width_), float(height_));
      return;
    }
    DrawFill(context);
  }

 private:
  std::string Name() const { return "BackdropStill#" + std::to_string(reinterpret_cast<std::uintptr_t>(this)); }
  static constexpr int kFillsBeforeStill = 2;

  /// The dim as a fill, whole from the first frame the window shows in.
  void DrawFill(const engine::UiDrawContext& context) {
    engine::UiDrawContext whole = context;
    whole.alpha = 1;
    Image::Draw(whole);
  }
  void LetGo(engine::Graphics& graphics) {
    if (still_ && madeWith_ == &graphics) graphics.ForgetTexture(Name());
    still_ = nullptr;
  }

  bool frozen_ = false;
  bool stale_ = true;
  int fillsBeforeStill_ = kFillsBeforeStill;
  const engine::Texture* still_ = nullptr;
  const engine::Graphics* madeWith_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace game
