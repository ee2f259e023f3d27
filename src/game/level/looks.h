#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// The content file that lists the looks, written by the art generator with their skies.
inline constexpr const char* LOOKS_FILE = "Sprites/Looks.json";

/// How a place looks: its sky, and the tints laid over the land, the platforms and the water under it.
struct Look {
  std::string name;
  /// The sky's picture, a path under the assets folder.
  std::string sky;
  engine::Color land, platforms, waterSurface;
  /// The water's depth is drawn in this colour itself.
  engine::Color waterDepth;
  /// The colour the sky passes through when a free run comes into this look.
  engine::Color veil;
};

/// The looks of `text`, in their order; throws ContentError naming `file` and the field.
std::vector<Look> ParseLooks(const std::string& text, const std::string& file);
std::vector<Look> LoadLooks();

}  // namespace game
