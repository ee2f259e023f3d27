// What the shop and the level list tell a player in the real scene, through real presses: nothing is
// sold that cannot be had, a price out of reach looks it, a tap on what cannot be paid says why and
// leads to the shop's tab that sells it, and every level card names every goal the level judges.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_setup.h"
#include "engine/host/test_host.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_manager.h"
#include "game/profile/player_manager.h"
#include "game/ui/button_with_currency_cost.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_selection_screen.h"
#include "game/ui/level_ui.h"
#include "game/ui/popup_window.h"
#include "game/ui/shop_item_ui.h"
#include "game/ui/shop_screen.h"
#include "support/menu_game.h"
#include "support/real_scene_test.h"

namespace {

using game::CurrencyType;
using game::ShopType;

struct Game : testing_support::MenuGame {
  int Balance(CurrencyType type) { return Profile().GetCurrencyType(type)->GetCurrencyAmount(); }
  void SetBalance(CurrencyType type, int amount) {
    int now = Balance(type);
    if (amount > now) Profile().AddCurrency(type, amount - now);
    if (amount < now) Profile().SpendCurrency(type, now - amount);
  }

  game::ShopItemUI& ShopEntry(int i) { return *game::ShopScreen::Instance()->shopItems()[std::size_t(i)]; }
  std::string PriceOf(int i) { return ShopEntry(i)._buyButton->_currencyViewData.CurrencyValueText->text; }
  game::YesNoPopupWindow& Popup() { return *game::YesNoPopupWindow::Instance(); }
};

constexpr auto& Plain = testing_support::PlainText;

class ShopAndGoals : public testing_support::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    NoAdverts();
  }
};

// The shop's lives offers: "+1 life" for 10 gems, "+5 lives" for 40.
TEST_F(ShopAndGoals, AtTheLivesLimitTheLivesOffersSayLivesFullAndTakeNothingAndWithRoomForTwoSellTwo) {
  Game g;
  g.SetBalance(CurrencyType::Gems, 100);
  g.Tap("StartButton");
  g.Tap("ShopButton");
  ASSERT_TRUE(g.Shown("ShopScreen"));
  for (int i : {0, 1}) {
    EXPECT_EQ(g.PriceOf(i), game::ShopItemUI::LIVES_FULL_TEXT) << "offer " << i;
    EXPECT_FALSE(g.ShopEntry(i)._buyButton->IsInteractable()) << "offer " << i;
  }
  g.Tap("ShopItemUI1/BuyButton");
  g.Tap("ShopItemUI0/BuyButton");
  EXPECT_EQ(g.Balance(CurrencyType::Gems), 100) << "a full offer took gems";
  EXPECT_FALSE(g.Popup().IsOpen()) << "lives full is no lack of gems";

  // Two lives lost: "+5 lives" sells the two that fit, at their share of its price.
  g.Tap("BackButton");
  int limit = g.Profile().Player().Lives();
  g.Profile().OnPlayerDied();
  g.Profile().OnPlayerDied();
  g.Tap("ShopButton");
  EXPECT_EQ(Plain(g.ShopEntry(1)._offerDescText->text), "+2 lives");
  EXPECT_EQ(Plain(g.PriceOf(1)), "16");
  EXPECT_EQ(Plain(g.PriceOf(0)), "10");
  g.Tap("ShopItemUI1/BuyButton");
  EXPECT_EQ(g.Profile().Player().Lives(), limit);
  EXPECT_EQ(g.Balance(CurrencyType::Gems), 84);
  // Full again, and both offers say so at once.
  for (int i : {0, 1}) EXPECT_EQ(g.PriceOf(i), game::ShopItemUI::LIVES_FULL_TEXT) << "offer " << i;
}

// A grey price button used to give no reason until tapped: a price the player cannot pay is drawn
// in the short colour, and in its own again once they can; "Lives full" is no lack of gems.
TEST_F(ShopAndGoals, APriceThatCannotBePaidIsDrawnShortUntilItCan) {
  Game g;
  g.SetBalance(CurrencyType::Gems, 20);
  g.Tap("StartButton");
  g.Tap("ShopButton");
  auto priceColor = [&](int i) { return g.ShopEntry(i)._buyButton->_currencyViewData.CurrencyValueText->color; };
  const engine::Color own = priceColor(0);
  const engine::Color SHORT = game::ButtonWithCurrencyCost::SHORT_PRICE_COLOR;
  ASSERT_NE(own, SHORT);
  struct Case {
    int gems;
    bool shortOf25, shortOf80;
  };
  for (const Case& c : {Case{20, true, true}, Case{25, false, true}, Case{80, false, false}, Case{24, true, true}}) {
    SCOPED_TRACE(c.gems);
    g.SetBalance(CurrencyType::Gems, c.gems);
    g.host.Step();
    EXPECT_EQ(priceColor(0), own) << "lives full";
    EXPECT_EQ(priceColor(1), own) << "lives full";
    EXPECT_EQ(priceColor(2), c.shortOf25 ? SHORT : own) << "the 25-gem offer";
    EXPECT_EQ(priceColor(3), c.shortOf80 ? SHORT : own) << "the 80-gem offer";
    EXPECT_EQ(g.ShopEntry(2)._buyButton->IsInteractable(), !c.shortOf25);
  }
}

struct ShortCase {
  const char* name;
  /// From the main menu to the button that cannot be paid, with the balances set.
  std::function<void(Game&)> reach;
  const char* button;
  CurrencyType currency;
  const char* title;
  ShopType tab;
};

void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }

class ATapOnWhatCannotBePaid : public ShopAndGoals, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ATapOnWhatCannotBePaid, SaysWhatIsShortSpendsNothingAndLeadsToTheShopTabThatSellsIt) {
  const ShortCase& c = GetParam();
  Game g;
  g.Tap("StartButton");
  c.reach(g);
  int gems = g.Balance(CurrencyType::Gems), artifacts = g.Balance(CurrencyType::Artifacts);
  // A price button says it before the tap too (a boost tile shows its price on the tile).
  if (auto* price = g.Ui().FindShown(c.button)->GetComponent<game::ButtonWithCurrencyCost>()) {
    EXPECT_EQ(price->_currencyViewData.CurrencyValueText->color, game::ButtonWithCurrencyCost::SHORT_PRICE_COLOR);
  }
  g.Tap(c.button);
  ASSERT_TRUE(g.Popup().IsOpen()) << "the tap was not answered";
  EXPECT_EQ(g.Popup()._popupTitleText->text, c.title);
  EXPECT_EQ(g.Balance(CurrencyType::Gems), gems);
  EXPECT_EQ(g.Balance(CurrencyType::Artifacts), artifacts);
  // A second tap while the answer shows queues nothing behind it.
  EXPECT_EQ(g.Popup().queuedMessages(), 0u);

  g.Tap("YesNoPopupWindow/ConfirmButton");
  EXPECT_FALSE(g.Popup().IsOpen());
  ASSERT_TRUE(g.Shown("ShopScreen")) << "the button did not lead to the shop";
  EXPECT_EQ(game::ShopScreen::Instance()->_currentShopType, c.tab);
  EXPECT_TRUE(g.Shown(c.tab == ShopType::Premium ? "PremiumShopView" : "MiscShopView"));
}

INSTANTIATE_TEST_SUITE_P(
    RealScene, ATapOnWhatCannotBePaid,
    ::testing::Values(ShortCase{"shop_offer",
                                [](Game& g) {
                                  g.SetBalance(CurrencyType::Gems, 20);
                                  g.Tap("ShopButton");
                                },
                                "ShopItemUI2/BuyButton", CurrencyType::Gems, "Not enough gems", ShopType::Premium},
                      ShortCase{"skill_draw",
                                [](Game& g) {
                                  g.SetBalance(CurrencyType::Artifacts, 299);
                                  g.Tap("SkillsButton");
                                },
                                "DrawNewSkillButton", CurrencyType::Artifacts, "Not enough artifacts", ShopType::Misc},
                      ShortCase{"skill_upgrade",
                                [](Game& g) {
                                  // Rope length at level 1: its next level costs 150.
                                  g.Profile().UpgradeSkill(game::SkillType::RopeLength);
                                  g.SetBalance(CurrencyType::Artifacts, 149);
                                  g.Tap("SkillsButton");
                                },
                                "SkillUI0/UpgradeSkillButton", CurrencyType::Artifacts, "Not enough artifacts",
                                ShopType::Misc},
                      ShortCase{"boost",
                                [](Game& g) {
                                  g.SetBalance(CurrencyType::Gems, 4);
                                  g.Tap("FreeRunButton");
                                },
                                "BoostUI1", CurrencyType::Gems, "Not enough gems", ShopType::Premium}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

struct CardCase {
  int level;
  const char* goals;
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << "level " << c.level; }

class ALevelCard : public ShopAndGoals, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ALevelCard, NamesEveryGoalTheLevelJudges) {
  const CardCase& c = GetParam();
  Game g;
  for (int id = 1; id < c.level; ++id) g.Profile().UnlockNextLevel(id);
  g.Tap("StartButton");
  g.Tap("CampaignButton");
  std::string entry = "LevelUI" + std::to_string(c.level - 1);
  engine::GameObject* goals = g.Ui().FindShown(entry + "/LevelUnlockedDescText");
  ASSERT_NE(goals, nullptr) << "the card's goals are not shown";
  EXPECT_EQ(Plain(goals->GetComponent<engine::Label>()->text), c.goals);
}

INSTANTIATE_TEST_SUITE_P(RealScene, ALevelCard,
                         ::testing::Values(CardCase{1, "Reach 60m"}, CardCase{2, "Collect 15 coins within 100 m"},
                                           CardCase{5, "Reach 180m, collect 12 coins"}, CardCase{7, "Collect 28 coins"},
                                           CardCase{10, "Reach 260m, collect 8 coins in 01:40"}),
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                           return "level_" + std::to_string(info.param.level);
                         });

TEST_F(ShopAndGoals, TheCoinsCounterStopsAtItsTarget) {
  Game g;
  for (int id = 1; id < 5; ++id) g.Profile().UnlockNextLevel(id);
  g.Tap("StartButton");
  g.Tap("CampaignButton");
  g.Tap("LevelUI4/LevelUIButton");
  g.Tap("ContinueButton");
  game::GameManager& manager = *g.setup->world.gameManager;
  ASSERT_TRUE(manager.IsGameStarted);
  engine::Label& counter =
      *game::GameUI::Instance()->_displays.displays.Find(game::LevelCompletionCondition::Coins)->Get()->_valueText;
  // Level 5 asks for 12 coins on the way to 180 m: more can be picked up, the counter reads 12/12.
  for (int coin = 0; coin < 14; ++coin) manager.OnCoinCollected();
  g.host.Step();
  EXPECT_EQ(Plain(counter.text), "12/12");
}

}  // namespace
