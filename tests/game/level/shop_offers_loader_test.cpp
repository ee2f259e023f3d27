/*
 * Checks the shop offers from their JSON text to the database that serves them. The parser tests
 * pass text, a file name for messages and the shop icon sheet straight to ParseShopOffers, so they
 * need no scene. The shipped offers are loaded through LoadShopOffers, and the last test wakes a
 * database in a test host and reads offers and icons through its static getters.
 */
#include "game/level/shop_offers_loader.h"

#include <gtest/gtest.h>

#include "engine/host/test_host.h"
#include "game/level/content_error.h"
#include "game/level/game_resources_database.h"

using namespace game;

namespace {
// The sheet is read on the first call and kept for the whole run, so the reference stays valid for
// every test that uses it.
const engine::UiSheet& ShopIcons() {
  static const engine::UiSheet sheet = engine::UiSheet::Load("Icons/Shop.json");
  return sheet;
}
}  // namespace

TEST(ShopOffersLoader, ShippedOffersSellLivesAndArtifactsAndPacksOfGems) {
  ShopOffers offers = LoadShopOffers();
  ASSERT_FALSE(offers.misc.empty());
  ASSERT_FALSE(offers.premium.empty());
  // The two lists are kept apart by type: gem packs belong to the premium list alone, and
  // everything in this one must have an icon and a price above 0.
  for (const auto& offer : offers.misc) {
    EXPECT_NE(offer.itemType, ShopItemType::GemsPack) << offer.name;
    EXPECT_NE(offer.icon, nullptr) << offer.name;
    EXPECT_GT(offer.itemsCost.cost, 0) << offer.name;
  }
  for (const auto& offer : offers.premium) EXPECT_EQ(offer.itemType, ShopItemType::GemsPack) << offer.name;
}

// The JSON gives no name: it is made from the type split into words and the quantity in brackets.
// The entry also has no itemsCost, which a premium offer may leave out.
TEST(ShopOffersLoader, NamesEachOfferAfterItsTypeAndQuantity) {
  auto offers = ParseShopOffers(
      R"({"shopItemOffers":[],"premiumShopItemOffers":[{"itemType":"GemsPack","quantity":100,"icon":"ShopGemsSmall"}]})",
      "t.json", ShopIcons());
  ASSERT_EQ(offers.premium.size(), 1u);
  EXPECT_EQ(offers.premium[0].name, "Gems Pack [100]");
}

TEST(ShopOffersLoader, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Closes the object that a case leaves open after its misc list. Cases ending in anything but a
  // square closing bracket are passed as they stand, so the lone "[" stays invalid JSON.
  const std::string premium = R"(,"premiumShopItemOffers":[]})";
  for (
      auto [text, message] : {
          // Fields are checked in the order itemType, quantity, icon, itemsCost, and the first bad
          // one is reported. That is why the "Hats" entry can lack an icon and a cost and still
          // fail on its type.
          Case{"[", "t.json: (file): is not valid JSON"},
          Case{R"({"shopItemOffers":[]})", "t.json: premiumShopItemOffers: must be a list of offers"},
          Case{R"({"shopItemOffers":[{"quantity":1,"icon":"ShopLives","itemsCost":{"currencyType":"Gems","cost":1}}])",
               "t.json: shopItemOffers[0].itemType: is missing"},
          Case{R"({"shopItemOffers":[{"itemType":"Hats","quantity":1}])",
               "t.json: shopItemOffers[0].itemType: must be one of Lives, Artifacts, GemsPack"},
          Case{R"({"shopItemOffers":[{"itemType":"Lives","quantity":0}])",
               "t.json: shopItemOffers[0].quantity: must be between 1 and 1000000"},
          Case{R"({"shopItemOffers":[{"itemType":"Lives","quantity":1,"icon":"Nope"}])",
               "t.json: shopItemOffers[0].icon: no picture named Nope in the shop icons"},
          Case{R"({"shopItemOffers":[{"itemType":"Lives","quantity":1,"icon":"ShopLives"}])",
               "t.json: shopItemOffers[0].itemsCost: must give currencyType and cost"},
          Case{
              R"({"shopItemOffers":[{"itemType":"Lives","quantity":1,"icon":"ShopLives","itemsCost":{"currencyType":"Gold","cost":1}}])",
              "t.json: shopItemOffers[0].itemsCost.currencyType: must be one of Artifacts, Gems"},
          Case{
              R"({"shopItemOffers":[{"itemType":"Lives","quantity":1,"icon":"ShopLives","itemsCost":{"currencyType":"Gems","cost":-4}}])",
              "t.json: shopItemOffers[0].itemsCost.cost: must be between 0 and 1000000"},
      }) {
    std::string input = text;
    // Cases that end at the misc list get an empty premium list, so each fails where it says.
    if (input.back() == ']') input += premium;
    try {
      ParseShopOffers(input, "t.json", ShopIcons());
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << input;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(GameResourcesDatabase, LoadsOffersAndIconMapsWhenItWakes) {
  engine::TestHost host;
  // No frame is stepped afterwards: adding the component is enough to load everything read below.
  host.scene.CreateObject("GameResourcesDatabase")->AddComponent<GameResourcesDatabase>();
  EXPECT_FALSE(GameResourcesDatabase::GetShopOffers().empty());
  EXPECT_FALSE(GameResourcesDatabase::GetPremiumShopOffers().empty());
  // Walks the enum itself, so a state added later without an icon or a frame fails here.
  for (LevelState state : Enums::GetEnumValues<LevelState>()) {
    EXPECT_NE(GameResourcesDatabase::GetLevelStateIcon(state), nullptr);
    EXPECT_NE(GameResourcesDatabase::GetLevelStateFrame(state), nullptr);
  }
  // Guards against a map that gives the same frame for both states, which the null checks above
  // would let through.
  EXPECT_NE(GameResourcesDatabase::GetLevelStateFrame(LevelState::Locked),
            GameResourcesDatabase::GetLevelStateFrame(LevelState::Completed));
  for (auto condition : Enums::GetEnumValues<LevelCompletionCondition>())
    EXPECT_NE(GameResourcesDatabase::GetLevelConditionIcon(condition), nullptr);
  // No boost, no icon: the map lacks None.
  EXPECT_EQ(GameResourcesDatabase::GetBoostIcon(BoostType::None), nullptr);
  EXPECT_NE(GameResourcesDatabase::GetBoostIcon(BoostType::SlowMotion), nullptr);
}
