#include "game/ui/game_mode_link.h"

#include "game/gameplay/game_manager.h"

namespace game {
namespace {
GameMode fallbackMode = GameMode::Campaign;
}

// A scene without a game manager (interface previews and tests) reads the mode set here.
GameMode GameModeLink::CurrentGameMode() {
  return GameManager::Exists() ? GameManager::Instance()->CurrentGameMode : fallbackMode;
}

void GameModeLink::SetFallbackMode(GameMode mode) { fallbackMode = mode; }

}  // namespace game
