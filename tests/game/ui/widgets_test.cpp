/*
 * Tests the small pieces the menus share: a button with a price, the view that writes currency
 * amounts, and the helpers that bind button actions. The price button listens to the profile's
 * balance, so adding currency changes whether it can be pressed with no further call. A click
 * passes through its plain actions, then the validation, and ends in the charge. The other two
 * tests need no profile and work on bare labels and buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/test_host.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/button_extensions.h"
#include "game/ui/button_with_currency_cost.h"
#include "game/ui/currency_view_data.h"
#include "game/ui/profile_link.h"
#include "support/own_profile.h"

namespace game {
namespace {

// Builds a price button by hand on a profile whose gems and artifacts both start at zero, which
// the sums in the tests rely on. No currency icon is assigned, so the price text has to name the
// currency itself.
class PriceButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile.Make(host.scene, 0, 0, 5);
    auto* object = host.scene.CreateObject("BuyButton");
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>();
    button = object->AddComponent<ButtonWithCurrencyCost>();
    price = host.scene.CreateObject("Price", object)->AddComponent<engine::Label>();
    button->_currencyViewData.CurrencyValueText = price;
  }
  engine::TestHost host;
  testing_support::OwnProfile profile;
  ButtonWithCurrencyCost* button = nullptr;
  engine::Label* price = nullptr;
};

TEST_F(PriceButtonTest, PriceEqualToTheBalanceIsPayable) {
  // One short of the price of 5; the next gem makes the balance equal, which is enough.
  ProfileLink::AddCurrency(CurrencyType::Gems, 4);
  button->Init(CurrencyData(CurrencyType::Gems, 5));
  EXPECT_FALSE(button->IsInteractable());
  ProfileLink::AddCurrency(CurrencyType::Gems, 1);
  EXPECT_TRUE(button->IsInteractable());
  // The price label without an icon carries the currency's tag.
  EXPECT_EQ(price->text, "5<sprite name=\"Gems\">");
}

TEST_F(PriceButtonTest, ClickIsChargedThePriceShownWhenClicked) {
  ProfileLink::AddCurrency(CurrencyType::Artifacts, 1000);
  button->Init(CurrencyData(CurrencyType::Artifacts, 300));
  // This action runs during the click and doubles the price. The charge must still be the 300
  // shown at the press, so 1000 becomes 700, while the label already reads 600.
  button->OnClickAction.Add([this] { button->SetNewCurrencyCost(600); });
  auto result = button->OnClick();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_EQ(ProfileLink::CurrencyAmount(CurrencyType::Artifacts), 700);
  EXPECT_EQ(price->text, "600<sprite name=\"Artifacts\">");
}

TEST_F(PriceButtonTest, RefusedValidationSpendsNothing) {
  ProfileLink::AddCurrency(CurrencyType::Gems, 10);
  button->Init(CurrencyData(CurrencyType::Gems, 5));
  int clicks = 0;
  button->OnClickAction.Add([&] { ++clicks; });
  // A false answer stops the charge, but the plain click action has run by then and is counted.
  button->OnClickActionWithValidation.Add([] { return false; });
  auto result = button->OnClick();
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  EXPECT_EQ(ProfileLink::CurrencyAmount(CurrencyType::Gems), 10);
}

TEST_F(PriceButtonTest, MaxStaysWhenTheBalanceGrows) {
  button->Init(CurrencyData(CurrencyType::Artifacts, 100));
  button->SetUpgradeToMaxLvl();
  ProfileLink::AddCurrency(CurrencyType::Artifacts, 5000);
  EXPECT_EQ(price->text, "MAX");
  EXPECT_FALSE(button->IsInteractable());
  // Setting a cost is what ends the maximum state; 5000 artifacts cover 200, so the button works
  // again.
  button->SetNewCurrencyCost(200);
  EXPECT_TRUE(button->IsInteractable());
}

TEST(CurrencyViewDataTest, PricesGroupThousandsBalancesDoNot) {
  engine::TestHost host;
  auto* label = host.scene.CreateObject("Value")->AddComponent<engine::Label>();
  CurrencyViewData view;
  view.CurrencyType = CurrencyType::Gems;
  view.CurrencyValueText = label;
  view.RefreshCurrencyValueText(1500);
  EXPECT_EQ(label->text, "1 500<sprite name=\"Gems\">");
  // Once an icon is present it shows the currency, and the sprite tag drops out of the text.
  view.CurrencyIcon = host.scene.CreateObject("Icon")->AddComponent<engine::Image>();
  view.RefreshCurrencyValueText(1500);
  EXPECT_EQ(label->text, "1 500");
  view.RefreshBalanceText(1500);
  EXPECT_EQ(label->text, "1500");
  view.SetCurrencyIcon();
  ASSERT_TRUE(view.CurrencyIcon->sprite);
  EXPECT_EQ(view.CurrencyIcon->sprite->name, "Gems");
}

TEST(ButtonExtensionsTest, BindingTwiceKeepsTheSecondActionAndEnumButtonsGetTheirMembers) {
  engine::TestHost host;
  auto* a = host.scene.CreateObject("A")->AddComponent<engine::Button>();
  auto* b = host.scene.CreateObject("B")->AddComponent<engine::Button>();
  int first = 0, second = 0;
  ButtonExtensions::RegisterButton(a, [&] { ++first; });
  // Registering replaces the earlier action, so one press runs just the second.
  ButtonExtensions::RegisterButton(a, [&] { ++second; });
  a->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  std::vector<ShopType> chosen;
  std::vector<engine::Button*> tabs{a, b};
  // Each button gets the enum member at its own index, and the counters bound above are replaced.
  ButtonExtensions::InitButtonsWithEnumType<ShopType>(&tabs, [&](ShopType t) { chosen.push_back(t); });
  // Pressed in reverse, so the recorded order shows that each button passes its own member.
  b->onClick.Invoke();
  a->onClick.Invoke();
  EXPECT_EQ(chosen, (std::vector<ShopType>{ShopType::Premium, ShopType::Misc}));
}

}  // namespace
}  // namespace game
