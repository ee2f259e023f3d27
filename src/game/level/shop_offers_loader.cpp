/*
 * Builds the shop's two offer lists from JSON, checking every field it reads and throwing
 * ContentError at the first bad one, so no half-read shop is returned. LoadShopOffers supplies the
 * file's text and the icon sheet to ParseShopOffers, which runs ReadList once per list. ReadList
 * fills each offer through ReadAmount and ReadEnum, and looks its picture up in the sheet.
 */
#include "game/level/shop_offers_loader.h"

#include <nlohmann/json.hpp>

#include "game/level/content_json.h"

namespace game {
namespace {
using json = nlohmann::json;

// Quantities and prices are whole amounts; the bound keeps a typo from becoming a fortune.
constexpr long long MAX_AMOUNT = 1000000;

// Accepts whole numbers from min to MAX_AMOUNT, both included. A number written with a fraction,
// even 5.0, is refused. The range is tested on the long long, before the cast, so the int returned
// always holds the value exactly.
int ReadAmount(const json& object, const char* key, const std::string& file, const std::string& where, long long min) {
  auto it = object.find(key);
  if (it == object.end()) throw ContentError(file, where + key, "is missing");
  if (!it->is_number_integer()) throw ContentError(file, where + key, "must be a whole number");
  auto value = it->get<long long>();
  if (value < min || value > MAX_AMOUNT)
    throw ContentError(file, where + key, "must be between " + std::to_string(min) + " and 1000000");
  return static_cast<int>(value);
}

// TryParse alone decides which names are accepted; choices only words the error, so it has to be
// kept in step with the enum by hand.
template <class T>
T ReadEnum(const json& object, const char* key, const std::string& file, const std::string& where,
           const std::string& choices) {
  auto it = object.find(key);
  if (it == object.end()) throw ContentError(file, where + key, "is missing");
  T value{};
  if (!it->is_string() || !Enums::TryParse(it->get<std::string>(), value))
    throw ContentError(file, where + key, "must be one of " + choices);
  return value;
}

// Reads one list in file order; an empty list is accepted, a missing one is not. With priced false
// an itemsCost in the entry is ignored, and the offer keeps its default cost of 0 Gems.
std::vector<ShopItemOffer> ReadList(const json& root, const char* key, bool priced, const std::string& file,
                                    const engine::UiSheet& icons) {
  auto list = root.find(key);
  if (list == root.end() || !list->is_array()) throw ContentError(file, key, "must be a list of offers");
  std::vector<ShopItemOffer> offers;
  std::size_t index = 0;
  for (const json& entry : *list) {
    std::string at = std::string(key) + "[" + std::to_string(index++) + "]";
    if (!entry.is_object()) throw ContentError(file, at, "must be an object");
    std::string where = at + ".";
    ShopItemOffer offer;
    offer.itemType = ReadEnum<ShopItemType>(entry, "itemType", file, where, "Lives, Artifacts, GemsPack");
    offer.quantity = ReadAmount(entry, "quantity", file, where, 1);
    auto icon = entry.find("icon");
    if (icon == entry.end() || !icon->is_string()) throw ContentError(file, where + "icon", "must name a picture");
    offer.icon = icons.Find(icon->get<std::string>());
    if (!offer.icon)
      throw ContentError(file, where + "icon", "no picture named " + icon->get<std::string>() + " in the shop icons");
    if (priced) {
      auto cost = entry.find("itemsCost");
      if (cost == entry.end() || !cost->is_object())
        throw ContentError(file, where + "itemsCost", "must give currencyType and cost");
      std::string costAt = where + "itemsCost.";
      offer.itemsCost.currencyType = ReadEnum<CurrencyType>(*cost, "currencyType", file, costAt, "Artifacts, Gems");
      // A price may be 0, while a quantity must be at least 1.
      offer.itemsCost.cost = ReadAmount(*cost, "cost", file, costAt, 0);
    }
    // The name is built from the type and the quantity, so both must be set first: GemsPack with
    // 100 reads "Gems Pack [100]".
    offer.SetOfferName();
    offers.push_back(std::move(offer));
  }
  return offers;
}
}  // namespace

ShopOffers ParseShopOffers(const std::string& text, const std::string& file, const engine::UiSheet& icons) {
  json root = ParseContentJson<json>(text, file);
  if (!root.is_object())
    throw ContentError(file, "(file)", "must be an object with shopItemOffers and premiumShopItemOffers");
  ShopOffers offers;
  offers.misc = ReadList(root, "shopItemOffers", true, file, icons);
  // Gem packs are paid for outside the game: they carry no price of their own.
  offers.premium = ReadList(root, "premiumShopItemOffers", false, file, icons);
  return offers;
}

ShopOffers LoadShopOffers() {
  const std::string file = "shop/offers.json";
  return ParseShopOffers(ReadContentFile(file), file, engine::UiSheet::Load("Icons/Shop.json"));
}

}  // namespace game
