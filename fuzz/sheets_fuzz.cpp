// libFuzzer target: a sprite sheet's JSON, read both ways the game reads sheets (the interface's and
// the world's); a bad sheet is empty, with a warning, or refused with an error.
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/sprite_sheet.h"
#include "engine/ui/ui_sheet.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  engine::SetAssetsRoot(fuzz_support::ScratchFolder("sheets").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(fuzz_support::ScratchFolder("sheets") / "Sheet.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::UiSheet sheet = engine::UiSheet::Load("Sheet.json");
  if (sheet.size() > 0) sheet.BorderOf("x");
  try {
    engine::LoadSpriteSheet(".", "Sheet");
  } catch (const std::exception&) {
    // A value of the wrong type still throws here; the game's set-up refuses the sheet with it.
  }
  return 0;
}
