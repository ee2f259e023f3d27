#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

/// One picture of a sheet, with where it is held (0..1 from its bottom-left) and its world size.
struct SheetSprite {
  SpritePtr sprite;
  float pivotX = 0.5f, pivotY = 0.5f;
  float widthUnits = 1, heightUnits = 1;  ///< size in world units at the sheet's pixels per unit
};

/// Every picture of the sheet `<folder>/<sheet>.json` under the assets folder (a PNG with a JSON
/// list of named regions); empty when the sheet cannot be read. Read once per call: cache the result.
std::vector<SheetSprite> LoadSpriteSheet(const std::string& folder, const std::string& sheet);

}  // namespace engine
