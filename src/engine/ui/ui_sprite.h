#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// A picture for the interface: a region of an image file, or (with no file, until art exists)
/// a flat placeholder colour. Textures are made when first drawn and kept by the interface.
struct UiSprite {
  std::string name;
  std::string path;                         ///< image file; empty draws the placeholder
  int x = 0, y = 0, width = 0, height = 0;  ///< region in the file; width 0 takes the whole file
  Color placeholder{1, 0, 1, 1};
};

using UiSpritePtr = std::shared_ptr<const UiSprite>;
/// Finds the picture of an inline sprite tag by name; null when there is none.
using UiSpriteLookup = std::function<UiSpritePtr(const std::string& name)>;

/// A placeholder colour for a sprite name, the same every run, so unknown names tell apart.
Color PlaceholderColor(const std::string& name);

}  // namespace engine
