#include "game/ui/boosts_window.h"

#include "game/profile/player_manager.h"

namespace game {

void BoostsWindow::ShowBoostWindow(std::function<void()> onGameContinue) {
  PlayerManager::Instance()->ActivateBoost(preselectedBoost);
  if (onGameContinue) onGameContinue();
}

}  // namespace game
