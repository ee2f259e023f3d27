#pragma once
#include <array>

#include "engine/ui/image.h"
#include "engine/ui/ui_sheet.h"

namespace game {

/// An image whose picture keeps its corners and edges at their drawn size while the middle
/// stretches (panels, buttons, bars drawn at any size).
class SlicedImage : public engine::ComponentOf<SlicedImage, engine::Image> {
 public:
  /// Left, top, right, bottom edges of the picture in its sheet's pixels; zeros stretch it whole.
  engine::UiSheet::Border border{0, 0, 0, 0};
  /// Canvas units per sheet pixel for the edges.
  float borderScale = 1;

  void Draw(const engine::UiDrawContext& context) override;

 private:
  const engine::UiSprite* _cachedFor = nullptr;
  std::array<engine::UiSprite, 9> _cells;
};

}  // namespace game
