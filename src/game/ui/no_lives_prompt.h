#pragma once

namespace game {

/// Tells a player without lives why the game does not start again. Stands in for the no-lives
/// window until that window is in the game.
struct NoLivesPrompt {
  static void Show();
};

}  // namespace game
