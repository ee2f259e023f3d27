#pragma once
#include <string>
#include <vector>

#include "game/core/currency_data.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/level/level_data.h"

namespace game {

/// Holds the authored content: campaign levels, shop offers and icon maps. Never changed at run time.
class GameResourcesDatabase : public Singleton<GameResourcesDatabase> {
 public:
  std::vector<LevelData> _levelsData;

  /// The first level in list order with this number, or null.
  static const LevelData* GetLevelData(int id);
  static const std::vector<LevelData>& GetAllLevelsData();
};

}  // namespace game
