/*
 * Finds a picture by an ID made of folder, sheet and picture name, first in the shared map and
 * then by reading the sheet. A read puts all pictures of the sheet into the map, so its other
 * pictures later come from there without another read. A name found in neither place throws.
 */
#include "game/level/sprites_loader_manager.h"

#include <stdexcept>

#include "engine/ui/ui_sheet.h"
#include "game/core/constants.h"

namespace game {

engine::UiSpritePtr SpritesLoaderManager::LoadIcon(const std::string& iconName) {
  return LoadSprite(std::string(Constants::RESOURCES_ICONS_FOLDER_NAME), iconName,
                    std::string(Constants::CURRENCY_ATLAS_NAME));
}

engine::UiSpritePtr SpritesLoaderManager::LoadSprite(const std::string& path, const std::string& spriteName,
                                                     const std::string& multipleSpriteName) {
  // Sheet and picture names are joined with nothing between them: "Icons", "CurrencyAtlas" and
  // "Gems" give "Icons/CurrencyAtlasGems".
  std::string id = path + "/" + multipleSpriteName + spriteName;
  if (auto it = _sprites.find(id); it != _sprites.end()) return it->second;
  // A single picture is a sheet of its own name holding one picture.
  std::string sheet = multipleSpriteName.empty() ? spriteName : multipleSpriteName;
  engine::UiSheet loaded = engine::UiSheet::Load(path + "/" + sheet + ".json");
  ++_sheetReads;
  if (loaded.size() > 0) {
    for (const auto& [name, sprite] : loaded.sprites())
      _sprites.try_emplace(path + "/" + multipleSpriteName + name, sprite);
    if (auto it = _sprites.find(id); it != _sprites.end()) return it->second;
  }
  throw std::runtime_error("There is no sprite with ID " + id);
}

}  // namespace game
