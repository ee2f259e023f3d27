// libFuzzer target: the platform segment layouts reader takes any text; a bad file is refused with an error.
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_support.h"
#include "game/level/segment_layouts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    game::ParseSegmentLayouts(std::string(reinterpret_cast<const char*>(data), size), "segments.json");
  } catch (const std::exception&) {
    // Refused, as the game refuses it at start.
  }
  return 0;
}
