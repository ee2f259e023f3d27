/*
 * Turns the text of a sheet description into a SheetDescription, or into one error line naming the
 * file, the field and the problem. The text passes the bounded-input check first, then the JSON
 * parser, then a field-by-field reading. The small readers throw a Refusal at the first bad field,
 * and ParseSheetDescription catches it and puts the file name in front, so a caller gets a whole
 * sheet or none.
 */
#include "engine/core/sheet_description.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/bounded_input.h"

namespace engine {
namespace {
using json = nlohmann::json;

// Carries "<field>: <problem>" out of nested readers; it is caught below and does not leave this
// source.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sheets are a few thousand pixels wide; the bound keeps sizes far inside an int.
constexpr long long MAX_PIXELS = 1000000;

// Judges by the stored JSON type: 10 passes, while 10.0 is held as floating point and is refused.
int Pixels(const json& value, const std::string& field) {
  if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<unsigned long long>() > MAX_PIXELS) ||
      value.get<long long>() < 0 || value.get<long long>() > MAX_PIXELS)
    throw Refusal(field + ": must be a whole number from 0 to 1000000");
  return static_cast<int>(value.get<long long>());
}

int ReadPixels(const json& entry, const char* key, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end()) throw Refusal(where + key + ": is missing");
  return Pixels(*it, where + key);
}

// Only an absent key gives the fallback; a key that is present but null or text is refused.
float ReadNumber(const json& object, const char* key, const std::string& where, float fallback, double min,
                 double max) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max))
    throw Refusal(where + key + ": must be a number from " + json(min).dump() + " to " + json(max).dump());
  return it->get<float>();
}
}  // namespace

std::optional<SheetDescription> ParseSheetDescription(std::string_view text, const std::string& file,
                                                      const std::string& defaultTexture, std::string& error) {
  std::string problem = BoundedInput::JsonProblem(text, BoundedInput::MAX_CONTENT_BYTES);
  if (!problem.empty()) {
    error = file + ": (file): " + problem;
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, so it must be
  // tested before any field is read.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = file + ": (file): is not valid JSON";
    return std::nullopt;
  }
  try {
    if (!root.is_object()) throw Refusal("(file): must be an object with texture and sprites");
    SheetDescription sheet;
    sheet.texture = defaultTexture;
    if (auto it = root.find("texture"); it != root.end()) {
      // An empty name is refused rather than replaced by the default, which stands in only for a
      // missing key.
      if (!it->is_string() || it->get<std::string>().empty()) throw Refusal("texture: must name the picture file");
      sheet.texture = it->get<std::string>();
    }
    sheet.pixelsPerUnit = ReadNumber(root, "pixelsPerUnit", "", 100, 0.001, 100000);
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_array()) throw Refusal("sprites: must be a list of regions");
    for (std::size_t i = 0; i < sprites->size(); ++i) {
      const json& entry = (*sprites)[i];
      std::string where = "sprites[" + std::to_string(i) + "].";
      // The prefix ends in a dot for field names; cutting it turns "sprites[3]." into "sprites[3]:
      // must be an object".
      if (!entry.is_object()) throw Refusal(where.substr(0, where.size() - 1) + ": must be an object");
      SheetRegion region;
      auto name = entry.find("name");
      if (name == entry.end() || !name->is_string()) throw Refusal(where + "name: must be a text");
      region.name = name->get<std::string>();
      region.x = ReadPixels(entry, "x", where);
      region.y = ReadPixels(entry, "y", where);
      region.w = ReadPixels(entry, "w", where);
      region.h = ReadPixels(entry, "h", where);
      // Pivots may lie outside the region, so the range is wider than 0 to 1.
      region.pivotX = ReadNumber(entry, "pivotX", where, 0.5f, -100, 100);
      region.pivotY = ReadNumber(entry, "pivotY", where, 0.5f, -100, 100);
      // Without the key the border stays unset, which differs from four zero edges.
      if (auto border = entry.find("border"); border != entry.end()) {
        if (!border->is_array() || border->size() != 4)
          throw Refusal(where + "border: must list four edges (left, bottom, right, top)");
        std::array<int, 4> edges{};
        for (std::size_t e = 0; e < 4; ++e)
          edges[e] = Pixels((*border)[e], where + "border[" + std::to_string(e) + "]");
        region.border = edges;
      }
      sheet.sprites.push_back(std::move(region));
    }
    return sheet;
  } catch (const Refusal& refusal) {
    error = file + ": " + refusal.what();
    return std::nullopt;
  }
}

}  // namespace engine
