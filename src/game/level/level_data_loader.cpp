#include "game/level/level_data_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "game/level/content_error.h"

namespace game {
namespace {
// Ordered, so conditions keep the order they are written in.
using json = nlohmann::ordered_json;

int ReadInt(const json& object, const char* key, const std::string& file, const std::string& where, bool required,
            int fallback = 0) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) throw ContentError(file, where + key, "is missing");
    return fallback;
  }
  if (!it->is_number_integer()) throw ContentError(file, where + key, "must be a whole number");
  auto value = it->get<long long>();
  if (value < 0 || value > 1000000) throw ContentError(file, where + key, "must be between 0 and 1000000");
  return static_cast<int>(value);
}
}  // namespace

std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) throw ContentError(file, "(file)", "is not valid JSON");
  if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
    throw ContentError(file, "levels", "must be a list of levels");
  std::vector<LevelData> levels;
  std::size_t index = 0;
  for (const json& entry : root["levels"]) {
    std::string where = "levels[" + std::to_string(index++) + "].";
    if (!entry.is_object()) throw ContentError(file, where.substr(0, where.size() - 1), "must be an object");
    LevelData level;
    level.levelID = ReadInt(entry, "levelID", file, where, true);
    level.levelLength = ReadInt(entry, "levelLength", file, where, false);
    if (auto it = entry.find("isInfiniteLevel"); it != entry.end()) {
      if (!it->is_boolean()) throw ContentError(file, where + "isInfiniteLevel", "must be true or false");
      level.isInfiniteLevel = it->get<bool>();
    }
    auto conditions = entry.find("conditions");
    if (conditions == entry.end() || !conditions->is_object() || conditions->empty())
      throw ContentError(file, where + "conditions", "must map at least one condition to its target");
    for (auto& [name, target] : conditions->items()) {
      LevelCompletionCondition condition{};
      if (!Enums::TryParse(name, condition))
        throw ContentError(file, where + "conditions." + name, "is not a condition (Coins, Distance, TimeLimit, RopeUseLimit)");
      if (!target.is_number_integer() || target.get<long long>() < 1 || target.get<long long>() > 1000000)
        throw ContentError(file, where + "conditions." + name, "must be a whole number from 1 to 1000000");
      level.levelConditionsDict.Set(condition, target.get<int>());
    }
    if (!level.isInfiniteLevel && level.GetLevelLength() == 0)
      throw ContentError(file, where + "levelLength", "a finite level needs a length or a Distance condition");
    levels.push_back(std::move(level));
  }
  return levels;
}

std::vector<LevelData> LoadLevels() {
  const std::string file = "levels/levels.json";
  std::string error;
  auto text = engine::ReadAsset(file, &error);
  if (!text) throw ContentError(file, "(file)", error);
  return ParseLevels(*text, file);
}

}  // namespace game
