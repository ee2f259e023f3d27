#pragma once
#include "game/core/enums.h"

namespace game {

/// The mode of the game being played, as the in-game display reads it.
struct GameModeLink {
  static GameMode CurrentGameMode();
  static bool IsFreeRun() { return CurrentGameMode() == GameMode::FreeRun; }
  /// Sets the mode read while no game manager is in the scene (tests, the interface preview).
  static void SetFallbackMode(GameMode mode);
};

}  // namespace game
