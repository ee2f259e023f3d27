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
  /// Unwrapped, a text wider than the label is drawn at the largest size that fits its width.
  bool shrinkToFit = false;

  void Draw(const UiDrawContext& context) override;
  const TextBlock& block() const { return _block; }

 private:
  /// The pixel size `text` fits `boxWidth` pixels at, at most `pixelSize`; kept for the same asking.
  int FittedSize(UiSystem& ui, int pixelSize, int boxWidth);

  TextBlock _block;
  std::string _fittedText;
  int _fittedFrom = 0, _fittedBox = 0, _fitted = 0;
  bool _fittedBold = false;
};

}  // namespace engine
