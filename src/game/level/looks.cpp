/*
 * Turns the JSON list of looks into Look values, in the order of the file. LoadLooks reads the
 * content file and passes its text to ParseLooks, which checks each entry's texts and has
 * ReadColor convert its colours. The first entry that breaks a rule throws ContentError, so a
 * caller gets the whole list or none of it.
 */
#include "game/level/looks.h"

#include <nlohmann/json.hpp>

#include "game/level/content_json.h"

namespace game {
namespace {
engine::Color ReadColor(const nlohmann::json& entry, const char* key, const std::string& file,
                        const std::string& where) {
  auto it = entry.find(key);
  // A missing key and a value that is not a string both leave the text empty, so they fail the
  // same check as a badly written colour.
  std::string text = it != entry.end() && it->is_string() ? it->get<std::string>() : "";
  unsigned value = 0;
  bool hex =
      text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!hex) throw ContentError(file, where + key, "must be a colour written #rrggbb");
  // Six hex digits are certain here, so stoul cannot throw: #ff8000 splits into 255, 128 and 0,
  // stored as 1, about 0.502 and 0.
  value = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
  return {float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f, float(value & 0xff) / 255.0f, 1};
}
}  // namespace

std::vector<Look> ParseLooks(const std::string& text, const std::string& file) {
  nlohmann::json root = ParseContentJson<nlohmann::json>(text, file);
  if (!root.is_object() || !root.contains("looks") || !root["looks"].is_array() || root["looks"].empty())
    throw ContentError(file, "looks", "must list at least one look");
  // Keeps the slash: Sprites/Looks.json gives Sprites/, and a bare file name gives an empty folder
  // because npos + 1 wraps to 0.
  std::string folder = std::string(file).substr(0, file.rfind('/') + 1);
  std::vector<Look> looks;
  for (std::size_t i = 0; i < root["looks"].size(); ++i) {
    const nlohmann::json& entry = root["looks"][i];
    std::string at = "looks[" + std::to_string(i) + "]", where = at + ".";
    if (!entry.is_object()) throw ContentError(file, at, "must be an object");
    Look look;
    for (auto [key, into] : {std::pair{"name", &look.name}, std::pair{"sky", &look.sky}}) {
      auto it = entry.find(key);
      if (it == entry.end() || !it->is_string() || it->get<std::string>().empty())
        throw ContentError(file, where + key, "must be a text");
      *into = it->get<std::string>();
    }
    // A picture beside the list, never one elsewhere.
    if (look.sky.find_first_of("/\\") != std::string::npos || look.sky.rfind(".png") + 4 != look.sky.size())
      throw ContentError(file, where + "sky", "must name a .png file beside " + file);
    for (const Look& earlier : looks)
      if (earlier.name == look.name) throw ContentError(file, where + "name", look.name + " is listed twice");
    // Joined only after the checks above, which would refuse the folder's own slash.
    look.sky = folder + look.sky;
    look.land = ReadColor(entry, "land", file, where);
    look.platforms = ReadColor(entry, "platforms", file, where);
    look.waterSurface = ReadColor(entry, "waterSurface", file, where);
    look.waterDepth = ReadColor(entry, "waterDepth", file, where);
    look.veil = ReadColor(entry, "veil", file, where);
    looks.push_back(std::move(look));
  }
  return looks;
}

std::vector<Look> LoadLooks() { return ParseLooks(ReadContentFile(LOOKS_FILE), LOOKS_FILE); }

}  // namespace game
