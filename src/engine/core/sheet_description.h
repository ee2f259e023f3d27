#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One named region of a sprite sheet's picture, in sheet pixels.
struct SheetRegion {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;        ///< where it is held, 0..1 from its bottom-left
  std::optional<std::array<int, 4>> border;  ///< 9-slice edges as written: left, bottom, right, top
};

/// A sprite sheet's JSON description: the picture file next to it and its named regions.
struct SheetDescription {
  std::string texture;  ///< file name beside the description
  float pixelsPerUnit = 100;
  std::vector<SheetRegion> sprites;
};

/// Reads a sheet description (`{"texture":..., "pixelsPerUnit":..., "sprites":[{"name","x","y","w","h",
/// "pivotX","pivotY","border"}]}`) after the size and nesting checks. Nothing, with `error` set to
/// "<file>: <field>: <problem>", when it is not one. `texture` defaults to `defaultTexture`.
std::optional<SheetDescription> ParseSheetDescription(std::string_view text, const std::string& file,
                                                      const std::string& defaultTexture, std::string& error);

}  // namespace engine
