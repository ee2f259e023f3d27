#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/core/singleton.h"
#include "game/level/level_data.h"

namespace game {

using ConditionsStatusList = std::vector<std::pair<LevelCondition, bool>>;

/// The result of one game, as handed to the level-finished window.
struct GameResult {
  bool isFreeRunMode = false;
  int distanceTraveled = 0;
  int levelID = 0;
  std::optional<ConditionsStatusList> conditions;
  bool hasBeatRecord = false;
  /// Every condition passed (a campaign level is completed).
  bool Completed() const;
};

/// Shows the result of a game. Until the full window exists it records the result and, when asked to,
/// tries the same game again after a pause so the play loop goes on.
class LevelFinishedWindow : public Singleton<LevelFinishedWindow> {
 public:
  void ShowWindow(bool isFreeRunMode, int distanceTraveled, int currentLevelID,
                  std::optional<ConditionsStatusList> conditions, bool hasBeatRecord);

  /// Raised with every result shown.
  engine::Event<const GameResult&> OnShown;
  std::optional<GameResult> lastResult;
  /// Seconds of real time after which the game is tried again; negative: never.
  float autoRestartDelay = -1;

 private:
  engine::Routine RestartAfter(float seconds);
};

}  // namespace game
