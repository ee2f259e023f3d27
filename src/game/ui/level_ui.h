#pragma once
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/enums.h"
#include "game/level/level_data.h"

namespace game {

/// One campaign level in the level list: its number, state, goals or unlock hint, and play button.
class LevelUI : public engine::ComponentOf<LevelUI> {
 public:
  static constexpr float INITIAL_HEIGHT = 150;
  static constexpr float FOLDOUT_HEIGHT = 300;

  engine::Ref<engine::Label> _levelIDText;
  engine::Ref<engine::Label> _levelLockedDescText;
  engine::Ref<engine::Label> _levelUnlockedDescText;
  engine::Ref<engine::Button> _levelUIButton;
  engine::Ref<engine::Image> _levelUIFrame;
  engine::Ref<engine::Image> _levelStateIcon;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_levelIDText", _levelIDText);
    required.Add("_levelLockedDescText", _levelLockedDescText);
    required.Add("_levelUnlockedDescText", _levelUnlockedDescText);
    required.Add("_levelUIButton", _levelUIButton);
    required.Add("_levelUIFrame", _levelUIFrame);
    required.Add("_levelStateIcon", _levelStateIcon);
  }

  void Start() override;
  /// Shows the level as the profile has it now, and shows the entry.
  void RefreshLevelUI(const LevelData& levelData);
  /// The play button: no life opens the no-lives window instead.
  void StartLevel();

  int currentLevelID() const { return _currentLevelID; }
  LevelState levelState() const { return _levelState; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _currentLevelID = 0;
  LevelState _levelState = LevelState::Locked;
};

}  // namespace game
