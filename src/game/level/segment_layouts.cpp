/*
 * Turns the segment layout JSON into checked structures, stopping at the first bad field with a
 * ContentError that names its path. ParseSegmentLayouts reads the shared heights and water values
 * first, then each segment in file order, which matters because the first entry lays the first
 * segment. Optional fields fall back to defaults, but a field that is present with the wrong type
 * is refused.
 */
#include "game/level/segment_layouts.h"

#include <nlohmann/json.hpp>

#include "game/level/content_json.h"

namespace game {
namespace {
using json = nlohmann::json;

// Far beyond any layout, and inside what a float holds.
constexpr double MAX_COORDINATE = 1000000;

bool IsCoordinate(const json& value) {
  if (!value.is_number()) return false;
  double v = value.get<double>();
  return v >= -MAX_COORDINATE && v <= MAX_COORDINATE;
}

// The fallback serves only an absent key; a null or a text under the key throws. The prefix in
// where ends with a dot or is empty, so the key can be appended directly.
float ReadFloat(const json& o, const char* key, const std::string& file, const std::string& where, float fallback,
                bool required = false) {
  auto it = o.find(key);
  if (it == o.end()) {
    if (required) throw ContentError(file, where + key, "is missing");
    return fallback;
  }
  if (!IsCoordinate(*it)) throw ContentError(file, where + key, "must be a number from -1000000 to 1000000");
  return it->get<float>();
}

std::vector<engine::Vector2> ReadPoints(const json& o, const char* key, const std::string& file,
                                        const std::string& where, float width) {
  std::vector<engine::Vector2> points;
  auto it = o.find(key);
  // An absent list counts as empty; the caller decides whether that is allowed.
  if (it == o.end()) return points;
  if (!it->is_array()) throw ContentError(file, where + key, "must be a list of [x, y] points");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& p = (*it)[i];
    std::string field = where + key + "[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 2 || !IsCoordinate(p[0]) || !IsCoordinate(p[1]))
      throw ContentError(file, field, "must be an [x, y] point");
    engine::Vector2 v{p[0].get<float>(), p[1].get<float>()};
    // Both ends count as inside: with a width of 20, x = 20 passes and 20.5 throws. The height y
    // has only the general coordinate limit.
    if (v.x < 0 || v.x > width) throw ContentError(file, field, "must lie within the segment's width");
    points.push_back(v);
  }
  return points;
}
}  // namespace

SegmentLayouts ParseSegmentLayouts(const std::string& text, const std::string& file) {
  json root = ParseContentJson<json>(text, file);
  if (!root.is_object()) throw ContentError(file, "(file)", "is not a JSON object");
  SegmentLayouts layouts;
  // Passing the field's current value as fallback keeps the defaults in the struct the single
  // source.
  layouts.firstSegmentY = ReadFloat(root, "firstSegmentY", file, "", layouts.firstSegmentY);
  layouts.minY = ReadFloat(root, "minY", file, "", layouts.minY);
  layouts.maxY = ReadFloat(root, "maxY", file, "", layouts.maxY);
  layouts.waterY = ReadFloat(root, "waterY", file, "", layouts.waterY);
  layouts.waterWidth = ReadFloat(root, "waterWidth", file, "", layouts.waterWidth);
  // Compared after both are read, because either may be a default: a file giving only minY 4 fails
  // against the default maxY 3.
  if (layouts.minY > layouts.maxY) throw ContentError(file, "minY", "must not be above maxY");
  if (layouts.waterWidth < 1) throw ContentError(file, "waterWidth", "must be at least 1");
  auto segments = root.find("platformSegments");
  if (segments == root.end() || !segments->is_array() || segments->empty())
    throw ContentError(file, "platformSegments", "must list at least one segment");
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const json& s = (*segments)[i];
    std::string where = "platformSegments[" + std::to_string(i) + "].";
    // Drops the trailing dot, so the error names platformSegments[2] and not
    // "platformSegments[2].".
    if (!s.is_object()) throw ContentError(file, where.substr(0, where.size() - 1), "must be an object");
    SegmentLayout layout;
    layout.name = "Segment" + std::to_string(i);
    if (auto name = s.find("name"); name != s.end()) {
      if (!name->is_string()) throw ContentError(file, where + "name", "must be a text");
      layout.name = name->get<std::string>();
    }
    // Width must be read before the points, which are checked against it. The fallback 0 is never
    // used, as the field is required.
    layout.width = ReadFloat(s, "width", file, where, 0, true);
    if (layout.width < 1) throw ContentError(file, where + "width", "must be at least 1");
    layout.endY = ReadFloat(s, "endY", file, where, 0);
    if (auto only = s.find("onlyWhenListed"); only != s.end()) {
      if (!only->is_boolean()) throw ContentError(file, where + "onlyWhenListed", "must be true or false");
      layout.onlyWhenListed = only->get<bool>();
    }
    layout.platforms = ReadPoints(s, "platforms", file, where, layout.width);
    layout.coins = ReadPoints(s, "coins", file, where, layout.width);
    // Catches a missing list as well as an empty one; coins may be either.
    if (layout.platforms.empty()) throw ContentError(file, where + "platforms", "must hold at least one platform");
    layouts.platformSegments.push_back(std::move(layout));
  }
  return layouts;
}

SegmentLayouts LoadSegmentLayouts() {
  const std::string file = SEGMENT_LAYOUTS_FILE;
  return ParseSegmentLayouts(ReadContentFile(file), file);
}

}  // namespace game
