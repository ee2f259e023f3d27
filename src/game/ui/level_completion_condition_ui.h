#pragma once
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_data.h"

namespace game {

/// One completion condition in the level-finished window: its goal, its icon and a met or missed mark.
class LevelCompletionConditionUI : public engine::ComponentOf<LevelCompletionConditionUI> {
 public:
  engine::Ref<engine::Label> _valueText;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::GameObject> _completedIcon;
  engine::Ref<engine::GameObject> _failedIcon;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_valueText", _valueText);
    required.Add("_icon", _icon);
    required.Add("_completedIcon", _completedIcon);
    required.Add("_failedIcon", _failedIcon);
  }

  /// Shows the goal without either mark.
  void RefreshConditionUI(const LevelCondition& levelCondition);
  /// Shows the goal with exactly one of the two marks.
  void RefreshConditionUI(const LevelCondition& levelCondition, bool isCompleted);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowCondition(const LevelCondition& levelCondition);
  void ShowMarks(bool completed, bool failed);
};

}  // namespace game
