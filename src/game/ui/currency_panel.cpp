/*
 * Shows a currency's balance and follows it through a subscription that passes changes to
 * RefreshCurrency. InitCurrencyPanel writes the first balance directly, without the pulse a change
 * brings.
 */
#include "game/ui/currency_panel.h"

#include "game/ui/profile_link.h"

namespace game {

void CurrencyPanel::InitCurrencyPanel() {
  _currencyViewData.SetCurrencyIcon();
  CurrencyType type = _currencyViewData.CurrencyType;
  _currencyChanged = ProfileLink::SubscribeCurrencyChanged(type, [this](int amount) { RefreshCurrency(amount); });
  _currencyViewData.RefreshBalanceText(ProfileLink::CurrencyAmount(type));
}

void CurrencyPanel::RefreshCurrency(int amount) {
  _currencyViewData.RefreshBalanceText(amount);
  PlayPulseIconAnimation();
}

}  // namespace game
