#include "game/level/game_resources_database.h"

namespace game {

const LevelData* GameResourcesDatabase::GetLevelData(int id) {
  GameResourcesDatabase* db = Instance();
  if (!db) return nullptr;
  for (const auto& level : db->_levelsData)
    if (level.levelID == id) return &level;
  return nullptr;
}

const std::vector<LevelData>& GameResourcesDatabase::GetAllLevelsData() {
  static const std::vector<LevelData> none;
  GameResourcesDatabase* db = Instance();
  return db ? db->_levelsData : none;
}

}  // namespace game
