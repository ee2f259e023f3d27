#pragma once
#include <string>
#include <unordered_map>

#include "engine/ui/ui_sprite.h"
#include "game/core/singleton.h"

namespace game {

/// Loads pictures from the resource folders on demand and keeps them; a sheet is read once.
class SpritesLoaderManager : public Singleton<SpritesLoaderManager> {
 public:
  /// A picture of the currency sheet ("Icons/CurrencyAtlas"), e.g. LoadIcon("Gems").
  engine::UiSpritePtr LoadIcon(const std::string& iconName);
  /// A picture `spriteName` of sheet `multipleSpriteName` in folder `path` (or a single picture
  /// stored under its own name when the sheet name is empty). Throws "There is no sprite with ID ".
  engine::UiSpritePtr LoadSprite(const std::string& path, const std::string& spriteName,
                                 const std::string& multipleSpriteName);
  /// How many times a sheet has been read from storage.
  int sheetReads() const { return _sheetReads; }

 private:
  std::unordered_map<std::string, engine::UiSpritePtr> _sprites;
  int _sheetReads = 0;
};

}  // namespace game
