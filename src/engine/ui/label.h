#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_block.h"

namespace engine {

/// A rich-text label (see ParseRichText) drawn in the DejaVu fonts inside its rectangle, wrapped at
/// its width. Its picture is rendered once and kept until its text, style or size changes; fades
/// and moves never render it again. Labels do not catch the pointer unless `raycastTarget` is set.
class Label : public ComponentOf<Label, Graphic> {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  /// Font size in canvas units.
  float fontSize = 36;
  bool bold = false;
  TextAlign alignment = TextAlign::Left;
  TextVAlign verticalAlignment = TextVAlign::Top;
  bool wrap = true;

  void Draw(const UiDrawContext& context) override;
  const TextBlock& block() const { return _block; }

 private:
  TextBlock _block;
};

}  // namespace engine
