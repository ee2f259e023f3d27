#include "game/level/segment_layouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <unordered_map>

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
  if (it == o.end()) return points;
  if (!it->is_array()) throw ContentError(file, where + key, "must be a list of [x, y] points");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& p = (*it)[i];
    std::string field = where + key + "[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 2 || !IsCoordinate(p[0]) || !IsCoordinate(p[1]))
      throw ContentError(file, field, "must be an [x, y] point");
    engine::Vector2 v{p[0].get<float>(), p[1].get<float>()};
    if (v.x < 0 || v.x > width) throw ContentError(file, field, "must lie within the segment's width");
    points.push_back(v);
  }
  return points;
}

// Every platform and coin spot of a laid segment is an object of the scene, and each platform a body of
// the physics world, which pairs up every two that lie close: the bounds keep the objects of any stretch
// of a level few and the close neighbours of each platform fewer, so laying a segment costs in step
// with its size whatever the file holds.
constexpr std::size_t MAX_POINTS_PER_SEGMENT = 20000;
constexpr double MAX_POINTS_PER_METRE = 5;
constexpr int MAX_CLOSE_PLATFORMS = 4;

void CheckPointCount(std::size_t count, float width, const std::string& file, const std::string& field,
                     const char* what) {
  auto most = static_cast<std::size_t>(
      std::min<double>(MAX_POINTS_PER_SEGMENT, std::floor(double(width) * MAX_POINTS_PER_METRE)));
  if (count <= most) return;
  std::ostringstream metres;
  metres << width;
  throw ContentError(file, field,
                     "holds " + std::to_string(count) + " " + what + "; a segment " + metres.str() +
                         " m wide holds at most " + std::to_string(most) + " (5 a metre, 20000 in all)");
}

// Each platform may have a few others less than a metre away along both axes. Every square metre then
// holds a few platforms at most, so each one looks at a few others only: the check is linear too.
void CheckPlatformsApart(const std::vector<engine::Vector2>& platforms, const std::string& file,
                         const std::string& field) {
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
  auto cell = [](float x, float y) {
    // Whole metres of both axes, each well inside 32 bits (coordinates are bounded above).
    auto column = static_cast<std::int64_t>(std::floor(x)), row = static_cast<std::int64_t>(std::floor(y));
    return (column << 32) ^ (row & 0xffffffff);
  };
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    engine::Vector2 p = platforms[i];
    int close = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        auto found = cells.find(cell(p.x + float(dx), p.y + float(dy)));
        if (found == cells.end()) continue;
        for (std::size_t other : found->second)
          if (std::fabs(platforms[other].x - p.x) < 1 && std::fabs(platforms[other].y - p.y) < 1) ++close;
      }
    if (close > MAX_CLOSE_PLATFORMS)
      throw ContentError(file, field + "[" + std::to_string(i) + "]",
                         "lies less than a metre from " + std::to_string(close) + " other platforms (at most " +
                             std::to_string(MAX_CLOSE_PLATFORMS) + ")");
    cells[cell(p.x, p.y)].push_back(i);
  }
}
}  // namespace

SegmentLayouts ParseSegmentLayouts(const std::string& text, const std::string& file) {
  json root = ParseContentJson<json>(text, file);
  if (!root.is_object()) throw ContentError(file, "(file)", "is not a JSON object");
  SegmentLayouts layouts;
  layouts.firstSegmentY = ReadFloat(root, "firstSegmentY", file, "", layouts.firstSegmentY);
  layouts.minY = ReadFloat(root, "minY", file, "", layouts.minY);
  layouts.maxY = ReadFloat(root, "maxY", file, "", layouts.maxY);
  layouts.waterY = ReadFloat(root, "waterY", file, "", layouts.waterY);
  layouts.waterWidth = ReadFloat(root, "waterWidth", file, "", layouts.waterWidth);
  if (layouts.minY > layouts.maxY) throw ContentError(file, "minY", "must not be above maxY");
  if (layouts.waterWidth < 1) throw ContentError(file, "waterWidth", "must be at least 1");
  auto segments = root.find("platformSegments");
  if (segments == root.end() || !segments->is_array() || segments->empty())
    throw ContentError(file, "platformSegments", "must list at least one segment");
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const json& s = (*segments)[i];
    std::string where = "platformSegments[" + std::to_string(i) + "].";
    if (!s.is_object()) throw ContentError(file, where.substr(0, where.size() - 1), "must be an object");
    SegmentLayout layout;
    layout.name = "Segment" + std::to_string(i);
    if (auto name = s.find("name"); name != s.end()) {
      if (!name->is_string()) throw ContentError(file, where + "name", "must be a text");
      layout.name = name->get<std::string>();
    }
    layout.width = ReadFloat(s, "width", file, where, 0, true);
    if (layout.width < 1) throw ContentError(file, where + "width", "must be at least 1");
    layout.endY = ReadFloat(s, "endY", file, where, 0);
    if (auto only = s.find("onlyWhenListed"); only != s.end()) {
      if (!only->is_boolean()) throw ContentError(file, where + "onlyWhenListed", "must be true or false");
      layout.onlyWhenListed = only->get<bool>();
    }
    layout.platforms = ReadPoints(s, "platforms", file, where, layout.width);
    layout.coins = ReadPoints(s, "coins", file, where, layout.width);
    CheckPointCount(layout.platforms.size(), layout.width, file, where + "platforms", "platforms");
    CheckPointCount(layout.coins.size(), layout.width, file, where + "coins", "coin spots");
    CheckPlatformsApart(layout.platforms, file, where + "platforms");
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
