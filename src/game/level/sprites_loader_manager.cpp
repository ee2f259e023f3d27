#include "game/level/sprites_loader_manager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/sprite_sheet.h"
#include "game/core/constants.h"

namespace game {

engine::SpritePtr SpritesLoaderManager::LoadIcon(const std::string& iconName) {
  return LoadSprite(std::string(Constants::RESOURCES_ICONS_FOLDER_NAME), iconName,
                    std::string(Constants::CURRENCY_ATLAS_NAME));
}

engine::SpritePtr SpritesLoaderManager::LoadSprite(const std::string& path, const std::string& spriteName,
                                                   const std::string& multipleSpriteName) {
  std::string id = path + "/" + multipleSpriteName + spriteName;
  if (auto it = _sprites.find(id); it != _sprites.end()) return it->second;
  // A single picture is a sheet of its own name holding one picture.
  std::string sheet = multipleSpriteName.empty() ? spriteName : multipleSpriteName;
  std::vector<engine::SheetSprite> loaded;
  try {
    loaded = engine::LoadSpriteSheet(path, sheet);
  } catch (const std::exception& e) {
    // A wrong sheet holds no picture: said with its field here, then refused as any missing one.
    engine::Log::Warning(std::string("[SpritesLoaderManager] ") + e.what());
  }
  ++_sheetReads;
  if (!loaded.empty()) {
    for (const auto& s : loaded) _sprites.try_emplace(path + "/" + multipleSpriteName + s.sprite->name, s.sprite);
    if (auto it = _sprites.find(id); it != _sprites.end()) return it->second;
  }
  throw std::runtime_error("There is no sprite with ID " + id);
}

}  // namespace game
