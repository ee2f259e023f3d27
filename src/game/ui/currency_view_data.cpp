/*
 * Writes amounts of one currency into a label and loads its icon, skipping a reference that is
 * missing.
 */
#include "game/ui/currency_view_data.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "game/core/numeric_extensions.h"
#include "game/core/sprites.h"
#include "game/ui/ui_icons.h"

namespace game {

void CurrencyViewData::SetCurrencyIcon() {
  // The enum's name doubles as the icon's name, so the two have to be renamed together.
  if (CurrencyIcon) CurrencyIcon->sprite = UiIcons::LoadIcon(Enums::GetEnumName(CurrencyType));
}

void CurrencyViewData::RefreshCurrencyValueText(std::int64_t currencyAmount) {
  if (!CurrencyValueText) return;
  std::string text = NumericExtensions::ConvertToThousandsFormat(currencyAmount);
  // Without an icon image, the tag in the text is what shows which currency is meant.
  if (!CurrencyIcon) text += Sprites::GetCurrencySprite(CurrencyType);
  CurrencyValueText->text = text;
}

void CurrencyViewData::RefreshBalanceText(std::int64_t balance) {
  if (CurrencyValueText) CurrencyValueText->text = std::to_string(balance);
}

void CurrencyViewData::Remap(const engine::CloneMap& map) {
  map.Remap(CurrencyValueText);
  map.Remap(CurrencyIcon);
}

}  // namespace game
