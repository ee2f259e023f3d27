#pragma once
#include <string>
#include <vector>

#include "game/level/level_data.h"
#include "game/level/looks.h"
#include "game/level/segment_layouts.h"

namespace game {

/// The longest level that may be authored, in metres: every segment of a finite level is laid when it
/// starts, so a typo of a few more digits must not become minutes of work per frame.
constexpr int MAX_LEVEL_LENGTH = 10000;

/// Reads the campaign levels from their JSON text; throws ContentError naming `fileName` and the field.
/// The list must hold each level from 1 to MAX_LEVEL_ID once.
std::vector<LevelData> ParseLevels(const std::string& text, const std::string& fileName);

/// Throws ContentError naming `fileName` and the field when a finite level is shorter than one platform
/// segment or one water piece of `layouts` (read from `layoutsFileName`): it could not be laid.
void CheckLevelLengths(const std::vector<LevelData>& levels, const std::string& fileName, const SegmentLayouts& layouts,
                       const std::string& layoutsFileName);

/// Throws ContentError naming `fileName` and the field when a level names a look `looks` lacks.
void CheckLevelLooks(const std::vector<LevelData>& levels, const std::string& fileName, const std::vector<Look>& looks);

/// Reads assets/levels/levels.json.
std::vector<LevelData> LoadLevels();
/// Reads assets/levels/levels.json and checks its levels against the segment layouts.
std::vector<LevelData> LoadLevels(const SegmentLayouts& layouts);

}  // namespace game
