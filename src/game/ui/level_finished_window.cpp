#include "game/ui/level_finished_window.h"

#include "game/gameplay/game_manager.h"

namespace game {

bool GameResult::Completed() const {
  if (!conditions) return false;
  for (auto& [condition, passed] : *conditions)
    if (!passed) return false;
  return true;
}

void LevelFinishedWindow::ShowWindow(bool isFreeRunMode, int distanceTraveled, int currentLevelID,
                                     std::optional<ConditionsStatusList> conditions, bool hasBeatRecord) {
  lastResult = GameResult{isFreeRunMode, distanceTraveled, currentLevelID, std::move(conditions), hasBeatRecord};
  OnShown.Invoke(*lastResult);
  if (autoRestartDelay >= 0) StartRoutine(RestartAfter(autoRestartDelay));
}

engine::Routine LevelFinishedWindow::RestartAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (GameManager* manager = GameManager::Instance(); manager && !manager->IsGameStarted) manager->RestartGame();
}

}  // namespace game
