#pragma once
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "game/ui/level_ui.h"
#include "game/ui/screen.h"

namespace game {

/// The list of campaign levels, one entry per level, made from a template on first need and reused.
class LevelSelectionScreen : public Screen<LevelSelectionScreen> {
 public:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<LevelUI> _levelUITemplate;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_backButton", _backButton);
    required.Add("_levelUITemplate", _levelUITemplate);
  }

  void Start() override;
  /// Rebuilds the list from the profile and turns the screen on.
  void ShowLevelSelectionScreen();
  /// Back to the main menu, with its double-income button refreshed.
  void BackToMainMenu();
  void OnBack() override { TurnOffScreen(); }

  const std::vector<engine::Ref<LevelUI>>& levelsUI() const { return _levelsUI; }

 private:
  std::vector<engine::Ref<LevelUI>> _levelsUI;
};

}  // namespace game
