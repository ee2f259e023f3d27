// libFuzzer target: the campaign levels reader takes any text; a bad file is refused with an error.
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_support.h"
#include "game/level/level_data_loader.h"
#include "game/level/segment_layouts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto levels = game::ParseLevels(std::string(reinterpret_cast<const char*>(data), size), "levels.json");
    // The layouts a level names are checked against the layouts file, as at start.
    static const game::SegmentLayouts layouts = game::ParseSegmentLayouts(
        R"({"waterWidth": 32, "platformSegments": [
              {"name": "EvenRow", "width": 20, "platforms": [[1, 0]]},
              {"name": "Gaps", "width": 24, "platforms": [[2, 0]], "onlyWhenListed": true}]})",
        "segments.json");
    game::CheckLevelLengths(levels, "levels.json", layouts, "segments.json");
  } catch (const std::exception&) {
    // Refused, as the game refuses it at start.
  }
  return 0;
}
