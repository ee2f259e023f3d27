#include "engine/ui/ui_sheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

UiSheet UiSheet::Load(const std::string& relativeJsonPath) {
  UiSheet sheet;
  std::string error;
  auto text = ReadAsset(relativeJsonPath, &error);
  if (!text) {
    Log::Warning("Cannot read sprite sheet " + relativeJsonPath + ": " + error);
    return sheet;
  }
  try {
    auto json = nlohmann::json::parse(*text);
    std::string folder = relativeJsonPath.substr(0, relativeJsonPath.find_last_of('/') + 1);
    std::string texture = AssetsRoot() + "/" + folder + json.at("texture").get<std::string>();
    for (const auto& entry : json.at("sprites")) {
      auto sprite = std::make_shared<UiSprite>();
      sprite->name = entry.at("name").get<std::string>();
      sprite->path = texture;
      sprite->x = entry.at("x").get<int>();
      sprite->y = entry.at("y").get<int>();
      sprite->width = entry.at("w").get<int>();
      sprite->height = entry.at("h").get<int>();
      sprite->placeholder = PlaceholderColor(sprite->name);
      if (entry.contains("border")) {
        // The sheet lists left, bottom, right, top; the interface works top-down.
        auto b = entry.at("border").get<std::array<int, 4>>();
        sheet.borders_[sprite->name] = {b[0], b[3], b[2], b[1]};
      }
      sheet.sprites_[sprite->name] = std::move(sprite);
    }
  } catch (const std::exception& e) {
    Log::Warning("Malformed sprite sheet " + relativeJsonPath + ": " + e.what());
    sheet.sprites_.clear();
    sheet.borders_.clear();
  }
  return sheet;
}

UiSpritePtr UiSheet::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

UiSheet::Border UiSheet::BorderOf(const std::string& name) const {
  auto it = borders_.find(name);
  return it == borders_.end() ? Border{0, 0, 0, 0} : it->second;
}

}  // namespace engine
