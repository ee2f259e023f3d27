#pragma once
#include <optional>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "game/profile/skill.h"
#include "game/ui/button_with_currency_cost.h"
#include "game/ui/screen.h"
#include "game/ui/skill_ui.h"

namespace game {

/// Lists the owned skills and draws new ones at random among those the player lacks.
class SkillsScreen : public Screen<SkillsScreen> {
 public:
  engine::Ref<engine::Button> _backButton;
  engine::Ref<ButtonWithCurrencyCost> _drawNewSkillButton;
  engine::Ref<SkillUI> _skillUITemplate;
  engine::Ref<engine::GameObject> _noSkillsText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_backButton", _backButton);
    required.Add("_drawNewSkillButton", _drawNewSkillButton);
    required.Add("_skillUITemplate", _skillUITemplate);
    required.Add("_noSkillsText", _noSkillsText);
  }

  void Start() override;
  void OnDestroy() override;
  /// Rebuilds the list with no new skill marked and turns the screen on.
  void ShowSkillsScreen();
  void OnBack() override { TurnOffScreen(); }
  /// The draw button's click action: one random skill the player does not own yet.
  void BuyNewSkill();

  const std::vector<engine::Ref<SkillUI>>& skillsUI() const { return _skillsUI; }

 private:
  void Refresh(std::optional<SkillType> newSkill);
  std::vector<engine::Ref<SkillUI>> _skillsUI;
  std::vector<Skill*> _playerSkills;
  engine::Subscription _drawClick;
};

}  // namespace game
