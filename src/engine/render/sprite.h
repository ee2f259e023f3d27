#pragma once
#include <memory>
#include <string>

#include "engine/render/graphics.h"

namespace engine {

/// A picture to draw: a region of a PNG asset (loaded and kept by Graphics on first draw).
struct Sprite {
  std::string name;
  std::string texturePath;  ///< under the assets folder
  TextureRegion region;     ///< width 0: the whole texture
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
