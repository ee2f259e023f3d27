#pragma once
#include "game/ui/screen.h"

namespace game {

/// The list of campaign levels. Least form: it turns on; its level tiles come with the menus.
class LevelSelectionScreen : public Screen<LevelSelectionScreen> {
 public:
  /// Rebuilds the list from the profile and turns the screen on.
  void ShowLevelSelectionScreen() { TurnOnScreen(); }
  void OnBack() override { TurnOffScreen(); }
};

}  // namespace game
