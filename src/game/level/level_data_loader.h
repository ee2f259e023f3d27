#pragma once
#include <string>
#include <vector>

#include "game/level/level_data.h"

namespace game {

/// Reads the campaign levels from their JSON text; throws ContentError naming `fileName` and the field.
std::vector<LevelData> ParseLevels(const std::string& text, const std::string& fileName);

/// Reads assets/levels/levels.json.
std::vector<LevelData> LoadLevels();

}  // namespace game
