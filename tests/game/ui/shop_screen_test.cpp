/*
 * Tests the shop from the offers in the database to the balances after a purchase. A test replaces
 * the offers, shows a tab, which fills the entries from them, and then buys through the entry's
 * button. Misc entries are pooled and grow with the offers, whereas the premium tab demands as
 * many offers as it has entries. Lives offers get extra care, because both their size and their
 * price shrink when the player is nearly full.
 */
#include "game/ui/shop_screen.h"

#include <stdexcept>

#include "game/core/sprites.h"
#include "menus_fixture.h"

namespace game {
namespace {

using menus_test::MenusTest;
using ShopScreenTest = MenusTest;

// The price is in gems and defaults to 1, for tests in which the cost plays no part.
ShopItemOffer Offer(ShopItemType type, int quantity, int gems = 1) {
  ShopItemOffer offer;
  offer.itemType = type;
  offer.quantity = quantity;
  offer.itemsCost = CurrencyData(CurrencyType::Gems, gems);
  return offer;
}

int ShownEntries(const ShopScreen& shop) {
  int shown = 0;
  // The flag adds as 0 or 1. It is the entry's own flag, so the count holds whether or not the
  // shop itself is on.
  for (const auto& entry : shop.shopItems()) shown += entry->gameObject().activeSelf();
  return shown;
}

TEST_F(ShopScreenTest, MiscFillReusesEntriesAndHidesTheSpareOnes) {
  database->_shopItemOffers.assign(5, Offer(ShopItemType::Lives, 1));
  made.shop->ShowShopScreen(ShopType::Misc);
  host.Step();
  EXPECT_EQ(made.shop->shopItems().size(), 5u);
  const ShopItemUI* first = made.shop->shopItems()[0].Get();
  // Shrinking from 5 offers to 3 must leave two entries hidden, not destroyed.
  database->_shopItemOffers.resize(3);
  // Shown twice in a row to prove that a refill with the same offers adds no entries.
  made.shop->ShowShopScreen(ShopType::Misc);
  made.shop->ShowShopScreen(ShopType::Misc);
  EXPECT_EQ(made.shop->shopItems().size(), 5u);
  EXPECT_EQ(made.shop->shopItems()[0].Get(), first);
  EXPECT_EQ(ShownEntries(*made.shop), 3);
  EXPECT_EQ(made.shop->shopItems()[4]->gameObject().name, "ShopItemUI4");
}

TEST_F(ShopScreenTest, PremiumCountMismatchFailsAfterSwitchingTheTab) {
  // Two offers do not match the number of premium entries, which makes the refresh throw.
  database->_premiumShopItemOffers.resize(2);
  try {
    made.shop->ShowShopScreen(ShopType::Premium);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "RefreshPremiumShop -- Inappropriate amount of ShopItemOffer or ShopItemUI");
  }
  // The tab, its view and the buttons have already changed when the refresh throws; turning the
  // screen on comes later, so the shop stays off.
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Premium);
  EXPECT_TRUE(On(made.shop->_premiumShopView.Get()));
  EXPECT_FALSE(On(made.shop->_miscShopView.Get()));
  // Buttons are indexed by shop type, and the one for the current tab is disabled: 0 is misc, 1 is
  // premium.
  EXPECT_TRUE(made.shop->_shopTypeButtons[0]->interactable);
  EXPECT_FALSE(made.shop->_shopTypeButtons[1]->interactable);
  EXPECT_FALSE(On(made.shop));
  // The misc tab still works.
  made.shop->ShowShopScreen(ShopType::Misc);
  EXPECT_TRUE(On(made.shop));
}

TEST_F(ShopScreenTest, TopBarToggleOpensOnItsTabAndClosesWhenOn) {
  made.shop->SwitchShopScreenState(ShopType::Premium);
  EXPECT_TRUE(On(made.shop));
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Premium);
  // Asking for the other tab still closes the shop: once it is on, the requested type is not used.
  made.shop->SwitchShopScreenState(ShopType::Misc);
  EXPECT_FALSE(On(made.shop));
}

TEST_F(ShopScreenTest, TabButtonsSwitchTheTab) {
  made.shop->ShowShopScreen(ShopType::Misc);
  host.Step();
  Click("ShopTypeButton1");
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Premium);
  EXPECT_TRUE(On(made.shop->_premiumShopItemsUI[0].Get()));
  Click("ShopTypeButton0");
  EXPECT_EQ(made.shop->_currentShopType, ShopType::Misc);
}

TEST_F(ShopScreenTest, DescriptionsByOfferType) {
  struct Case {
    ShopItemOffer offer;
    std::string text;
  };
  // One life takes the singular noun, and a type value outside the handled ones yields an empty
  // text instead of an error.
  for (const auto& c : {Case{Offer(ShopItemType::Lives, 5), "<color=green>+5</color> lives"},
                        Case{Offer(ShopItemType::Lives, 1), "<color=green>+1</color> life"},
                        Case{Offer(ShopItemType::Artifacts, 500),
                             "<color=green>+500</color>" + Sprites::GetCurrencySprite(CurrencyType::Artifacts)},
                        Case{Offer(ShopItemType::GemsPack, 100), "Pack of gems - <color=green>100</color>" +
                                                                     Sprites::GetCurrencySprite(CurrencyType::Gems)},
                        Case{Offer(static_cast<ShopItemType>(7), 1), ""}})
    EXPECT_EQ(ShopItemUI::Description(c.offer), c.text);
}

TEST_F(ShopScreenTest, ALivesOfferSellsOnlyTheLivesThatFitAtTheirShareOfThePrice) {
  struct Case {
    int quantity, cost, lives, limit, sold, price;
  };
  // What is sold is the smaller of the offer and the free room. At 8 of 10 lives, an offer of 5
  // for 40 sells 2 for 40 * 2 / 5 = 16. A share of 3 * 1 / 5 = 0.6 still costs 1. With no room, or
  // 15 lives over a limit of 10, nothing is sold and the full price is kept.
  for (const auto& c :
       {Case{5, 40, 10, 10, 0, 40}, Case{5, 40, 8, 10, 2, 16}, Case{5, 40, 3, 10, 5, 40}, Case{1, 10, 9, 10, 1, 10},
        Case{5, 10, 9, 10, 1, 2}, Case{5, 3, 9, 10, 1, 1}, Case{5, 40, 15, 10, 0, 40}}) {
    ShopItemUI::LivesSale sale =
        ShopItemUI::LivesOnSale(Offer(ShopItemType::Lives, c.quantity, c.cost), c.lives, c.limit);
    EXPECT_EQ(sale.lives, c.sold) << c.quantity << " lives at " << c.lives << " of " << c.limit;
    EXPECT_EQ(sale.cost, c.price) << c.quantity << " lives at " << c.lives << " of " << c.limit;
  }

  // Two lives short of the limit, "+5 lives" for 10 gems sells two for 4.
  database->_shopItemOffers = {Offer(ShopItemType::Lives, 5, 10)};
  SetBalance(CurrencyType::Gems, 10);
  // A new profile starts with full lives, so its count serves as the limit.
  int limit = player().Player().Lives();
  player().OnPlayerDied();
  player().OnPlayerDied();
  made.shop->ShowShopScreen(ShopType::Misc);
  host.Step();
  ShopItemUI& entry = *made.shop->shopItems()[0];
  EXPECT_EQ(entry._offerDescText->text, "<color=green>+2</color> lives");
  entry._buyButton->OnClick();
  EXPECT_EQ(player().Player().Lives(), limit);
  // Two of five lives cost 10 * 2 / 5 = 4, which leaves 6 of the 10 gems.
  EXPECT_EQ(player().GetCurrencyType(CurrencyType::Gems)->GetCurrencyAmount(), 6);
  // Now full: the offer says so and takes nothing.
  EXPECT_FALSE(entry._buyButton->IsInteractable());
  EXPECT_EQ(entry._buyButton->_currencyViewData.CurrencyValueText->text, ShopItemUI::LIVES_FULL_TEXT);
  // With nothing left to sell, the text returns to the offer's full quantity.
  EXPECT_EQ(entry._offerDescText->text, "<color=green>+5</color> lives");
}

TEST_F(ShopScreenTest, ArtifactsOfferAndGemPackCreditThePlayer) {
  database->_shopItemOffers = {Offer(ShopItemType::Artifacts, 500, 3)};
  // Exactly the price, so the purchase must bring the gems down to zero, and the pack below is
  // then counted from zero.
  SetBalance(CurrencyType::Gems, 3);
  SetBalance(CurrencyType::Artifacts, 0);
  made.shop->ShowShopScreen(ShopType::Misc);
  host.Step();
  Click("BuyButton");
  EXPECT_EQ(player().GetCurrencyType(CurrencyType::Artifacts)->GetCurrencyAmount(), 500);
  EXPECT_EQ(player().GetCurrencyType(CurrencyType::Gems)->GetCurrencyAmount(), 0);
  made.shop->ShowShopScreen(ShopType::Premium);
  host.Step();
  int pack = GameResourcesDatabase::GetPremiumShopOffers()[0].quantity;
  // Looked up inside the first entry, because other premium entries may carry a button of the same
  // name.
  made.shop->_premiumShopItemsUI[0]
      ->gameObject()
      .FindChild("BuyPremiumButton")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_EQ(player().GetCurrencyType(CurrencyType::Gems)->GetCurrencyAmount(), pack);
  // A pack is given only by a pack offer.
  made.shop->_premiumShopItemsUI[0]->RefreshShopItem(Offer(ShopItemType::Lives, 3));
  made.shop->_premiumShopItemsUI[0]->BuyPremiumItem();
  EXPECT_EQ(player().GetCurrencyType(CurrencyType::Gems)->GetCurrencyAmount(), pack);
}

}  // namespace
}  // namespace game
