/*
 * Turns the campaign's JSON into LevelData and stops at the first problem with a ContentError
 * naming the field. ParseLevels judges what the levels file alone can show; CheckLevelLengths and
 * CheckLevelLooks then compare its result with the layouts and the looks. Those checks name a
 * level by its position in the vector, so the list must still be in file order when they run.
 * LoadLevels with layouts adds the length check, while the look check is left to the caller.
 */
#include "game/level/level_data_loader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/core/constants.h"
#include "game/level/content_json.h"

namespace game {
namespace {
// Ordered, so conditions keep the order they are written in; not named `json`, the other readers'
// alias, which a unity unit may hold too.
using OrderedJson = nlohmann::ordered_json;

constexpr long long MAX_TARGET = 1000000;
constexpr long long MAX_SEED = 2147483647;

// Expects `object` to be a JSON object. `where` is the path in front of the key, ending in a dot,
// and serves only the messages.
int ReadInt(const OrderedJson& object, const char* key, const std::string& file, const std::string& where,
            bool required, long long min, long long max) {
  auto it = object.find(key);
  // An absent optional key gives 0 without meeting `min`. So crackedPlatforms left out reads as 0,
  // the usual number, while a written 0 is refused because its minimum is 1.
  if (it == object.end()) {
    if (required) throw ContentError(file, where + key, "is missing");
    return 0;
  }
  // A number written with a decimal point is refused even when whole, such as 3.0.
  if (!it->is_number_integer()) throw ContentError(file, where + key, "must be a whole number");
  // Unsigned numbers past the signed range read as negative: take them as too large.
  long long value =
      it->is_number_unsigned() && it->get<unsigned long long>() > MAX_TARGET ? MAX_TARGET + 1 : it->get<long long>();
  if (value < min || value > max)
    throw ContentError(file, where + key,
                       "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(value);
}

// Names the field GetLevelLength took its value from, so a length error points at the number to
// change.
const char* LengthField(const LevelData& level) {
  return level.levelConditionsDict.Contains(LevelCompletionCondition::Distance) ? "conditions.Distance" : "levelLength";
}
}  // namespace

std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file) {
  OrderedJson root = ParseContentJson<OrderedJson>(text, file);
  // contains() comes before the [] lookups, since [] on a non-const object would add the missing
  // key.
  if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
    throw ContentError(file, "levels", "must be a list of levels");
  std::vector<LevelData> levels;
  // Indexed by level number, hence the extra slot; holds the position where each level was listed,
  // or -1 for not yet.
  std::vector<int> listedAt(Constants::MAX_LEVEL_ID + 1, -1);
  std::size_t index = 0;
  for (const OrderedJson& entry : root["levels"]) {
    std::string at = "levels[" + std::to_string(index) + "]";
    std::string where = at + ".";
    if (!entry.is_object()) throw ContentError(file, at, "must be an object");
    LevelData level;
    // The range check must come before the number is used as an index into listedAt.
    level.levelID = ReadInt(entry, "levelID", file, where, true, 1, Constants::MAX_LEVEL_ID);
    // If level 3 stands at positions 2 and 7, the error names levels[7] and points back to
    // levels[2].
    if (int earlier = listedAt[level.levelID]; earlier >= 0)
      throw ContentError(file, where + "levelID",
                         "level " + std::to_string(level.levelID) + " is listed twice (also at levels[" +
                             std::to_string(earlier) + "])");
    listedAt[level.levelID] = static_cast<int>(index);
    level.levelLength = ReadInt(entry, "levelLength", file, where, false, 0, MAX_LEVEL_LENGTH);
    if (auto it = entry.find("isInfiniteLevel"); it != entry.end()) {
      if (!it->is_boolean()) throw ContentError(file, where + "isInfiniteLevel", "must be true or false");
      level.isInfiniteLevel = it->get<bool>();
    }
    // Presence is tested here because 0 is a valid seed and must stay distinct from having none.
    if (auto it = entry.find("seed"); it != entry.end())
      level.seed = static_cast<std::uint32_t>(ReadInt(entry, "seed", file, where, true, 0, MAX_SEED));
    if (auto it = entry.find("segments"); it != entry.end()) {
      // An empty list is refused because in LevelData it means the level names no layouts. Whether
      // the names exist is checked later, in CheckLevelLengths.
      if (!it->is_array() || it->empty())
        throw ContentError(file, where + "segments", "must list at least one layout name");
      for (std::size_t i = 0; i < it->size(); ++i) {
        const OrderedJson& name = (*it)[i];
        std::string field = where + "segments[" + std::to_string(i) + "]";
        if (!name.is_string() || name.get<std::string>().empty())
          throw ContentError(file, field, "must be a layout name");
        level.segments.push_back(name.get<std::string>());
      }
    }
    if (auto it = entry.find("look"); it != entry.end()) {
      if (!it->is_string() || it->get<std::string>().empty())
        throw ContentError(file, where + "look", "must be the name of a look");
      level.look = it->get<std::string>();
    }
    level.crackedPlatforms =
        ReadInt(entry, "crackedPlatforms", file, where, false, 1, Constants::NORMAL_CRACKED_PLATFORMS_COUNT);
    // Infinite levels need a condition too.
    auto conditions = entry.find("conditions");
    if (conditions == entry.end() || !conditions->is_object() || conditions->empty())
      throw ContentError(file, where + "conditions", "must map at least one condition to its target");
    for (auto& [name, target] : conditions->items()) {
      LevelCompletionCondition condition{};
      if (!Enums::TryParse(name, condition))
        throw ContentError(file, where + "conditions." + name,
                           "is not a condition (Coins, Distance, TimeLimit, RopeUseLimit)");
      // Distance has the tighter limit because it becomes the level's length.
      long long max = condition == LevelCompletionCondition::Distance ? MAX_LEVEL_LENGTH : MAX_TARGET;
      // The minimum of 1 means that a 0 from GetCoinsCount, GetTime or GetRopesCount on a parsed
      // level says the condition is absent.
      level.levelConditionsDict.Set(condition,
                                    ReadInt(*conditions, name.c_str(), file, where + "conditions.", true, 1, max));
    }
    // Must follow the conditions loop, since GetLevelLength looks for a Distance target first.
    if (!level.isInfiniteLevel && level.GetLevelLength() == 0)
      throw ContentError(file, where + "levelLength", "a finite level needs a length or a Distance condition");
    levels.push_back(std::move(level));
    ++index;
  }
  // Numbers out of range and duplicates were refused above, so passing this loop proves the list
  // holds exactly MAX_LEVEL_ID levels. Their order in the file is free.
  for (int id = 1; id <= Constants::MAX_LEVEL_ID; ++id)
    if (listedAt[id] < 0)
      throw ContentError(file, "levels",
                         "level " + std::to_string(id) + " is missing (each level from 1 to " +
                             std::to_string(Constants::MAX_LEVEL_ID) + " is listed once)");
  return levels;
}

void CheckLevelLengths(const std::vector<LevelData>& levels, const std::string& file, const SegmentLayouts& layouts,
                       const std::string& layoutsFile) {
  // The spawners lay whole pieces: a level needs at least one platform segment and one water piece.
  int waterWidth = static_cast<int>(layouts.waterWidth);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i];
    // Cast to int as the spawner's GetSegmentWidth does. A level that names no segments is
    // measured against the first layout; with no layouts the width is 0 and the platform check
    // cannot fail.
    int platformWidth = layouts.platformSegments.empty() ? 0 : static_cast<int>(layouts.platformSegments.front().width);
    for (std::size_t n = 0; n < level.segments.size(); ++n) {
      auto found = std::find_if(layouts.platformSegments.begin(), layouts.platformSegments.end(),
                                [&](const SegmentLayout& l) { return l.name == level.segments[n]; });
      if (found == layouts.platformSegments.end())
        throw ContentError(file, "levels[" + std::to_string(i) + "].segments[" + std::to_string(n) + "]",
                           "names no layout of " + layoutsFile + " ('" + level.segments[n] + "')");
      // The first named layout lays the first segment and so fixes the segment width.
      if (n == 0) platformWidth = static_cast<int>(found->width);
    }
    // Placed after the name loop, so infinite levels still have their layout names checked and
    // skip only the length checks.
    if (level.IsInfiniteLevel()) continue;
    int length = level.GetLevelLength();
    std::string field = "levels[" + std::to_string(i) + "]." + LengthField(level);
    // With a water width of 20 and a platform width of 40, a length of 15 fails here, 30 fails the
    // next check and 40 passes.
    if (length < waterWidth)
      throw ContentError(file, field,
                         std::to_string(length) + " m is shorter than one water piece (waterWidth " +
                             std::to_string(waterWidth) + " m in " + layoutsFile + ")");
    if (length < platformWidth)
      throw ContentError(file, field,
                         std::to_string(length) + " m is shorter than the first platform segment (width " +
                             std::to_string(platformWidth) + " m in " + layoutsFile + ")");
  }
}

void CheckLevelLooks(const std::vector<LevelData>& levels, const std::string& file, const std::vector<Look>& looks) {
  std::string names;
  // Gathered up front so that the error can list the looks there are to choose from.
  for (const Look& look : looks) names += (names.empty() ? "" : ", ") + look.name;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string& wanted = levels[i].look;
    // A level without a look passes, even when `looks` is empty.
    if (wanted.empty() ||
        std::any_of(looks.begin(), looks.end(), [&](const Look& look) { return look.name == wanted; }))
      continue;
    throw ContentError(file, "levels[" + std::to_string(i) + "].look",
                       "names no look of " + std::string(LOOKS_FILE) + " ('" + wanted + "'; there are " + names + ")");
  }
}

std::vector<LevelData> LoadLevels() {
  const std::string file = "levels/levels.json";
  return ParseLevels(ReadContentFile(file), file);
}

std::vector<LevelData> LoadLevels(const SegmentLayouts& layouts) {
  const std::string file = "levels/levels.json";
  auto levels = ParseLevels(ReadContentFile(file), file);
  CheckLevelLengths(levels, file, layouts, SEGMENT_LAYOUTS_FILE);
  return levels;
}

}  // namespace game
