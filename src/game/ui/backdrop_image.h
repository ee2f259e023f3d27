#pragma once
#include "engine/ui/image.h"

namespace game {

/// A window's full-screen backdrop: drawn whole as soon as its window shows at all, so a fading
/// window blends only its own panel, not every pixel of the screen.
class BackdropImage : public engine::ComponentOf<BackdropImage, engine::Image> {
 public:
  void Draw(const engine::UiDrawContext& context) override {
    if (context.alpha <= 0) return;
    engine::UiDrawContext whole = context;
    whole.alpha = 1;
    Image::Draw(whole);
  }
};

}  // namespace game
