/*
 * Builds a table of named pictures from a sheet's JSON description. Load reads and parses the
 * text, then makes one shared sprite for each region, all naming the same image file; no pixels
 * are read here. When reading or parsing fails the sheet stays empty, so Find gives null and
 * BorderOf gives zeros.
 */
#include "engine/ui/ui_sheet.h"

#include "engine/core/assets.h"
#include "engine/core/bounded_input.h"
#include "engine/core/sheet_description.h"
#include "engine/core/log.h"

namespace engine {

UiSheet UiSheet::Load(const std::string& relativeJsonPath) {
  UiSheet sheet;
  std::string error;
  auto text = ReadAsset(relativeJsonPath, &error, BoundedInput::MAX_CONTENT_BYTES);
  if (!text) {
    Log::Warning("Cannot read sprite sheet " + relativeJsonPath + ": " + error);
    return sheet;
  }
  // For "ui/icons.json" this is "icons.json", and the parser is handed "icons.png". Without a
  // slash, npos + 1 wraps to 0 and the whole path is kept.
  std::string name = relativeJsonPath.substr(relativeJsonPath.find_last_of('/') + 1);
  auto description = ParseSheetDescription(*text, relativeJsonPath, name.substr(0, name.rfind('.')) + ".png", error);
  if (!description) {
    Log::Warning("Malformed sprite sheet " + error);
    return sheet;
  }
  std::string folder = relativeJsonPath.substr(0, relativeJsonPath.find_last_of('/') + 1);
  std::string texture = AssetsRoot() + "/" + folder + description->texture;
  for (const auto& region : description->sprites) {
    auto sprite = std::make_shared<UiSprite>();
    sprite->name = region.name;
    sprite->path = texture;
    sprite->x = region.x;
    sprite->y = region.y;
    sprite->width = region.w;
    sprite->height = region.h;
    sprite->placeholder = PlaceholderColor(sprite->name);
    if (region.border) {
      // The sheet lists left, bottom, right, top; the interface works top-down.
      const auto& b = *region.border;
      sheet._borders[sprite->name] = {b[0], b[3], b[2], b[1]};
    }
    // A later region of the same name replaces the earlier picture.
    sheet._sprites[sprite->name] = std::move(sprite);
  }
  return sheet;
}

UiSpritePtr UiSheet::Find(const std::string& name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

UiSheet::Border UiSheet::BorderOf(const std::string& name) const {
  auto it = _borders.find(name);
  return it == _borders.end() ? Border{0, 0, 0, 0} : it->second;
}

}  // namespace engine
