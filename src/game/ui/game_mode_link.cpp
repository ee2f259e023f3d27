#include "game/ui/game_mode_link.h"

namespace game {
namespace {
GameMode fallbackMode = GameMode::Campaign;
}

// The game manager is not in the game yet; until it is, the mode is the one set here.
GameMode GameModeLink::CurrentGameMode() { return fallbackMode; }

void GameModeLink::SetFallbackMode(GameMode mode) { fallbackMode = mode; }

}  // namespace game
