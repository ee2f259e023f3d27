#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One piece of rich text with one style: text, or an inline sprite when `sprite` is set.
struct RichRun {
  std::string text;
  Color color;
  bool bold = false;
  std::string sprite;
  bool operator==(const RichRun&) const = default;
};

/// Splits rich text into styled runs. Understood: <color=NAME>, <color=#rrggbb>, <color=#rrggbbaa>,
/// <color=#rgb> (the value may be quoted) closed by </color>; <b>..</b>, nestable; and
/// <sprite name="NAME">. Tag names are case-blind. Unknown or malformed tags stay in the text as
/// written, so a typo shows on screen; a closing tag with nothing open is dropped.
std::vector<RichRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold = false);

/// Reads a colour name (green, orange, ...) or a #rrggbb, #rrggbbaa or #rgb form; false if neither.
bool ParseRichColor(std::string_view value, Color& out);

}  // namespace engine
