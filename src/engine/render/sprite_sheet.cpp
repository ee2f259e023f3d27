#include "engine/render/sprite_sheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

std::vector<SheetSprite> LoadSpriteSheet(const std::string& folder, const std::string& sheet) {
  std::vector<SheetSprite> out;
  std::string path = folder + "/" + sheet + ".json", error;
  auto text = ReadAsset(path, &error);
  if (!text) return out;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    Log::Warning("Sprite sheet " + path + " is not a sheet description");
    return out;
  }
  std::string texture = folder + "/" + json.value("texture", sheet + ".png");
  float ppu = json.value("pixelsPerUnit", 100.0f);
  if (ppu <= 0) ppu = 100;
  for (const auto& entry : json["sprites"]) {
    if (!entry.is_object() || !entry.contains("name")) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry.value("name", "");
    sprite->texturePath = texture;
    sprite->region = {entry.value("x", 0), entry.value("y", 0), entry.value("w", 0), entry.value("h", 0)};
    SheetSprite s;
    s.sprite = sprite;
    s.pivotX = entry.value("pivotX", 0.5f);
    s.pivotY = entry.value("pivotY", 0.5f);
    s.widthUnits = sprite->region.width / ppu;
    s.heightUnits = sprite->region.height / ppu;
    out.push_back(s);
  }
  return out;
}

}  // namespace engine
