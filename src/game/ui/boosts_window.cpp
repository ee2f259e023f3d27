#include "game/ui/boosts_window.h"

#include <utility>

#include "game/core/constants.h"
#include "game/core/sprites.h"
#include "game/profile/player_manager.h"
#include "game/ui/button_extensions.h"

namespace game {

void BoostsWindow::Start() { Bind(); }

namespace {
std::string Price() {
  const CurrencyData& cost = Constants::BOOSTS_ACTIVATION_COST;
  return std::to_string(cost.cost) + Sprites::GetCurrencySprite(cost.currencyType);
}
}  // namespace

std::string BoostsWindow::OfferText() { return "One boost for the next game: " + Price() + " each pick"; }

std::string BoostsWindow::PaidText(BoostType boost) {
  return "Paid " + Price() + " for " + Enums::GetPrettyEnumName(boost) + ". Another pick costs " + Price();
}

std::string BoostsWindow::NoBoostText() { return "No boost. Gems paid for a pick are not given back"; }

void BoostsWindow::WriteHint(const std::string& text) {
  if (engine::Label* hint = _hintText.Get()) hint->text = text;
}

void BoostsWindow::OnDestroy() {
  _tileSubscriptions.clear();
  WindowBehaviour::OnDestroy();
}

void BoostsWindow::Bind() {
  if (_bound || !IsInstance()) return;
  _bound = true;
  ButtonExtensions::RegisterButton(_continueButton.Get(), [this] { ActiveSelectedBoost(); });
  for (auto& tile : _boostsUI)
    if (tile)
      _tileSubscriptions.push_back(tile->OnBoostSelected.Subscribe([this](BoostType b) { RefreshAllBoost(b); }));
}

void BoostsWindow::ShowBoostWindow(std::function<void()> onGameContinue) {
  // A game starts here: a slow motion left over from the last game ends.
  scene().time.timeScale = 1;
  Bind();
  _activeBoostType = PlayerManager::Instance()->Player().ActiveBoost();
  _onGameContinue = std::move(onGameContinue);
  if (autoConfirm) {
    _activeBoostType = BoostType::None;
    ActiveSelectedBoost();
    return;
  }
  for (auto& tile : _boostsUI)
    if (tile) tile->InitBoostUI();
  WriteHint(OfferText());
  ShowWindow();
}

void BoostsWindow::RefreshAllBoost(BoostType selectedBoost) {
  _activeBoostType = selectedBoost;
  // Every pick is paid at once: say so, since the balance is out of sight behind the window.
  WriteHint(selectedBoost == BoostType::None ? NoBoostText() : PaidText(selectedBoost));
  for (auto& tile : _boostsUI) {
    if (!tile) continue;
    if (tile->_boostType != selectedBoost && tile->IsSelected()) tile->ClearSelection();
    tile->RefreshBoostUI();
  }
}

void BoostsWindow::ActiveSelectedBoost() {
  PlayerManager::Instance()->ActivateBoost(_activeBoostType);
  // Closed before the game goes on, so a game that opens the window again finds it closed.
  CloseWindow();
  if (auto onContinue = std::exchange(_onGameContinue, nullptr)) onContinue();
}

}  // namespace game
