/*
 * Runs one boost tile, from its set-up to the tap that pays for it. InitBoostUI resets and fills
 * the tile, and RefreshBoostUI then derives its look and the cached
 * _canChangeBoostActivationState, which decides whether a tap reaches SelectBoost or
 * OnRefusedClick. Refreshes follow the tile's own taps, changes of the balance and the window's
 * answer to OnBoostSelected.
 */
#include "game/ui/boost_ui.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "game/core/constants.h"
#include "game/core/sprites.h"
#include "game/gameplay/game_manager.h"
#include "game/level/game_resources_database.h"
#include "game/profile/player_manager.h"
#include "game/ui/canvas_group_extensions.h"
#include "game/ui/not_enough_currency.h"
#include "game/ui/sliced_image.h"
#include "game/ui/ui_icons.h"

namespace game {
void BoostUI::Start() { TakeOwnParts(); }

// The handler captures this tile, so it must not stay subscribed once the tile is gone.
void BoostUI::OnDestroy() { _gemsChanged.Reset(); }

void BoostUI::TakeOwnParts() {
  // Start may run after InitBoostUI has already done this work; the flag keeps it from subscribing
  // again.
  if (_started) return;
  _started = true;
  _boostFrame = gameObject().GetComponent<engine::Image>();
  _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (Currency* gems = PlayerManager::Instance()->GetCurrencyType(Constants::BOOSTS_ACTIVATION_COST.currencyType))
    _gemsChanged = gems->OnCurrencyAmountChanged.Subscribe([this](Currency&) { RefreshBoostUI(); });
}

void BoostUI::InitBoostUI() {
  TakeOwnParts();
  // Cleared before the refresh below, so a tile picked for an earlier game is judged by the game
  // and the balance again.
  _isSelected = false;
  if (_icon) _icon->sprite = GameResourcesDatabase::GetBoostIcon(_boostType);
  if (_nameText) _nameText->text = Enums::GetPrettyEnumName(_boostType);
  if (_activationCostText)
    _activationCostText->text = std::to_string(Constants::BOOSTS_ACTIVATION_COST.cost) +
                                Sprites::GetCurrencySprite(Constants::BOOSTS_ACTIVATION_COST.currencyType);
  RefreshBoostUI();
}

bool BoostUI::CanBeActivated() const {
  // Without a game running (interface previews) every boost is offered.
  bool allowed = !GameManager::Exists() || GameManager::Instance()->CanPlayerActivateBoost(_boostType);
  const CurrencyData& cost = Constants::BOOSTS_ACTIVATION_COST;
  return allowed && PlayerManager::Instance()->HasEnoughResource(cost.currencyType, cost.cost);
}

void BoostUI::RefreshBoostUI() {
  // A selected tile stays tappable whatever the balance: with a price of 10 and 10 gems, paying
  // leaves 0, yet the pick can still be taken back.
  _canChangeBoostActivationState = _isSelected || CanBeActivated();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = _canChangeBoostActivationState ? _enabledBoostAlphaValue : _disabledBoostAlphaValue;
    // The tile itself refuses taps while disabled (and still blocks what lies beneath), so a tap it
    // cannot take reaches it to say why.
    CanvasGroupExtensions::UnlockGroup(*group);
  }
  if (engine::Image* frame = _boostFrame.Get()) {
    // The border is looked up by the new sprite's name; a plain Image, or a frame without a
    // sprite, skips that step.
    frame->sprite = _isSelected ? _boostSelectedFrame : _boostUnselectedFrame;
    // The two frames are sliced differently.
    if (auto* sliced = dynamic_cast<SlicedImage*>(frame); sliced && frame->sprite)
      sliced->border = UiIcons::Interface().BorderOf(frame->sprite->name);
  }
  if (_activationCostText)
    if (engine::GameObject* tag = _activationCostText->gameObject().parent()) tag->SetActive(!_isSelected);
}

void BoostUI::OnRefusedClick() {
  // The cached flag does not tell which condition failed, so both are checked again: a boost the
  // game forbids gets no message about money.
  bool allowed = !GameManager::Exists() || GameManager::Instance()->CanPlayerActivateBoost(_boostType);
  const CurrencyData& cost = Constants::BOOSTS_ACTIVATION_COST;
  if (allowed && !_isSelected && !PlayerManager::Instance()->HasEnoughResource(cost.currencyType, cost.cost))
    NotEnoughCurrency::Tell(cost.currencyType);
}

void BoostUI::SelectBoost() {
  if (!_canChangeBoostActivationState) return;
  if (_isSelected) {
    _isSelected = false;
    // With the selection gone the tile is judged by the balance again, and may go dim at once if
    // the gems no longer cover another pick.
    RefreshBoostUI();
    OnBoostSelected.Invoke(BoostType::None);
    return;
  }
  const CurrencyData& cost = Constants::BOOSTS_ACTIVATION_COST;
  // Selecting first: the balance change below refreshes this tile as selected.
  _isSelected = true;
  PlayerManager::Instance()->SpendCurrency(cost.currencyType, cost.cost);
  RefreshBoostUI();
  // Raised last, when the price is paid and the tile is settled: the window's handler clears the
  // other tiles and refreshes this one, relying on it being selected.
  OnBoostSelected.Invoke(_boostType);
}

// The frame and the group are not remapped here, since TakeOwnParts looks them up on the tile's
// own object.
void BoostUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_icon);
  map.Remap(_nameText);
  map.Remap(_activationCostText);
}

}  // namespace game
