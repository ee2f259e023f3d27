// libFuzzer target: the shop offers reader takes any text, with the shipped icon sheet; a bad file is
// refused with an error.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/ui/ui_sheet.h"
#include "fuzz_support.h"
#include "game/level/shop_offers_loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::UiSheet icons = engine::UiSheet::Load("Icons/Shop.json");
  try {
    game::ParseShopOffers(std::string(reinterpret_cast<const char*>(data), size), "offers.json", icons);
  } catch (const std::exception&) {
    // Refused, as the game refuses it at start.
  }
  return 0;
}
