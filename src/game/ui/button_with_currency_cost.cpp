/*
 * Keeps a priced button in step with the player's balance and charges for its clicks. Init
 * subscribes to the price's currency, and each change of the balance goes through
 * RefreshButtonState, which sets both the enabled state and the price's colour. SetUnavailable
 * suspends that by raising _isMaxedOut, until SetNewCurrencyCost lowers it again.
 */
#include "game/ui/button_with_currency_cost.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/not_enough_currency.h"
#include "game/ui/profile_link.h"

namespace game {

void ButtonWithCurrencyCost::Init() {
  _currencyViewData.SetCurrencyIcon();
  // The currency type is read at this moment; following another currency takes another Init.
  _currencyChanged = ProfileLink::SubscribeCurrencyChanged(_currencyViewData.CurrencyType,
                                                           [this](int balance) { RefreshButtonState(balance); });
  // Set before the price, because SetNewCurrencyCost looks at the balance only while watching;
  // otherwise the button would wait for the first change of balance.
  _watching = true;
  SetNewCurrencyCost(_currencyCost);
}

void ButtonWithCurrencyCost::Init(CurrencyType type, int amount) {
  _isMaxedOut = false;
  _currencyCost = amount;
  _currencyViewData.CurrencyType = type;
  Init();
}

void ButtonWithCurrencyCost::SetNewCurrencyCost(int cost) {
  _currencyCost = cost;
  // Must be cleared before the refresh below, which returns early while it is set.
  _isMaxedOut = false;
  SpreadLabel(false);
  _currencyViewData.RefreshCurrencyValueText(cost);
  if (_watching) RefreshButtonState(ProfileLink::CurrencyAmount(_currencyViewData.CurrencyType));
}

void ButtonWithCurrencyCost::Awake() {
  ButtonWithText::Awake();
  if (engine::Button* button = Button())
    _refusedClick = button->onRefusedClick.Subscribe([this] {
      // A button that states a reason stays silent here, since its label already explains the
      // refusal.
      if (!_isMaxedOut && ProfileLink::CurrencyAmount(_currencyViewData.CurrencyType) < _currencyCost)
        NotEnoughCurrency::Tell(_currencyViewData.CurrencyType);
    });
}

void ButtonWithCurrencyCost::SetUpgradeToMaxLvl() { SetUnavailable("MAX"); }

void ButtonWithCurrencyCost::SetUnavailable(const std::string& reason) {
  _isMaxedOut = true;
  ChangeInteractableState(false);
  // The reason is not a lack of money.
  ShowPriceShort(false);
  if (_currencyViewData.CurrencyValueText) _currencyViewData.CurrencyValueText->text = reason;
  SpreadLabel(true);
}

void ButtonWithCurrencyCost::SpreadLabel(bool spread) {
  engine::Label* label = _currencyViewData.CurrencyValueText.Get();
  // Spreading twice in a row would save the spread place as the original one and lose the price's
  // own.
  if (!label || spread == _labelSpread) return;
  auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
  auto* own = gameObject().GetComponent<engine::RectTransform>();
  if (!rect || !own) return;
  _labelSpread = spread;
  if (spread) {
    // A reason is longer than a price: it takes the button's whole width, where the icon was too.
    _labelPosition = rect->anchoredPosition;
    _labelSize = rect->sizeDelta;
    constexpr float MARGIN = 16;
    rect->anchoredPosition.x = MARGIN;
    // A button 200 wide gives a label of 200 - 2 * 16 = 168, one margin narrower on either side.
    rect->sizeDelta.x = own->sizeDelta.x - 2 * MARGIN;
  } else {
    rect->anchoredPosition = _labelPosition;
    rect->sizeDelta = _labelSize;
  }
}

void ButtonWithCurrencyCost::RefreshButtonState(int balance) {
  if (_isMaxedOut) return;
  // The exact price is enough: at a price of 50, a balance of 50 enables the button, while 49
  // disables it and marks the price.
  ChangeInteractableState(balance >= _currencyCost);
  ShowPriceShort(balance < _currencyCost);
}

void ButtonWithCurrencyCost::ShowPriceShort(bool shortOfIt) {
  engine::Label* label = _currencyViewData.CurrencyValueText.Get();
  if (!label || shortOfIt == _priceShort) return;
  _priceShort = shortOfIt;
  // Saved only on the way into the short state; the check above keeps the warning colour from
  // being saved as the label's own.
  if (shortOfIt) _priceColor = label->color;
  label->color = shortOfIt ? SHORT_PRICE_COLOR : _priceColor;
}

std::optional<bool> ButtonWithCurrencyCost::OnClick() {
  // The click action may set the next price; this click costs the one shown.
  int price = _currencyCost;
  std::optional<bool> result = ButtonWithText::OnClick();
  // Only an explicit false stops the payment; an empty result counts as consent, and the caller
  // then gets true.
  if (result.has_value() && !*result) return false;
  ProfileLink::SpendCurrency(_currencyViewData.CurrencyType, price);
  return true;
}

void ButtonWithCurrencyCost::RemapReferences(const engine::CloneMap& map) {
  ButtonWithText::RemapReferences(map);
  // The view data is a member of this class, so the base's call does not cover its references.
  _currencyViewData.Remap(map);
}

}  // namespace game
