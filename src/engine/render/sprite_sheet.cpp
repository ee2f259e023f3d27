/*
 * Turns a JSON sheet description into a list of shared sprites with pivots and world sizes. The
 * text is read with a size cap, parsed, then each region becomes one entry in the order described;
 * pixels are not loaded here, only the texture path is recorded.
 */
#include "engine/render/sprite_sheet.h"

#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/bounded_input.h"
#include "engine/core/log.h"
#include "engine/core/sheet_description.h"

namespace engine {

std::vector<SheetSprite> LoadSpriteSheet(const std::string& folder, const std::string& sheet) {
  std::vector<SheetSprite> out;
  std::string path = folder + "/" + sheet + ".json", error;
  auto text = ReadAsset(path, &error, BoundedInput::MAX_CONTENT_BYTES);
  // An unreadable sheet yields an empty list and its error text is dropped, so callers must accept
  // no sprites.
  if (!text) return out;
  auto description = ParseSheetDescription(*text, path, sheet + ".png", error);
  // A sheet that is there but wrong is an authoring fault to fix, not a picture to do without.
  if (!description) throw std::runtime_error(error);
  std::string texture = folder + "/" + description->texture;
  float ppu = description->pixelsPerUnit;
  for (const auto& region : description->sprites) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = region.name;
    sprite->texturePath = texture;
    sprite->region = {region.x, region.y, region.w, region.h};
    SheetSprite s;
    s.sprite = sprite;
    s.pivotX = region.pivotX;
    s.pivotY = region.pivotY;
    // Pixels become world units here: a region 64 wide at 32 pixels per unit is 2 units wide.
    s.widthUnits = sprite->region.width / ppu;
    s.heightUnits = sprite->region.height / ppu;
    out.push_back(s);
  }
  return out;
}

}  // namespace engine
