#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// One authored platform segment: hook platforms and coin spots, in metres from its start.
struct SegmentLayout {
  std::string name;
  float width = 20;
  float endY = 0;  ///< height of the end point: where the next segment starts
  std::vector<engine::Vector2> platforms;
  std::vector<engine::Vector2> coins;
  bool onlyWhenListed = false;  ///< laid only on levels that name it
};

/// The authored layouts of the level chains.
struct SegmentLayouts {
  std::vector<SegmentLayout> platformSegments;  ///< the first lays the first segment
  float waterWidth = 4;
  float firstSegmentY = 2.5f;  ///< start height of the first platform segment
  float minY = 2, maxY = 3;    ///< band of start heights of later segments
  float waterY = -3.5f;
};

/// Where LoadSegmentLayouts reads them, in the assets folder.
inline constexpr const char* SEGMENT_LAYOUTS_FILE = "segments/segments.json";

/// Reads the layouts from JSON text; throws ContentError naming `fileName` and the field.
SegmentLayouts ParseSegmentLayouts(const std::string& text, const std::string& fileName);
/// Reads assets/segments/segments.json.
SegmentLayouts LoadSegmentLayouts();

}  // namespace game
