#pragma once
#include <vector>
#include <optional>

#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/enums.h"
#include "game/profile/skill.h"
#include "game/ui/button_with_currency_cost.h"

namespace game {

/// One owned skill on the skills screen: description, level, upgrade price and on/off switch.
class SkillUI : public engine::ComponentOf<SkillUI> {
 public:
  /// Seconds of one colour change of the new-skill flash.
  static constexpr float _animTime = 0.7f;

  engine::Ref<engine::Label> _levelText;
  engine::Ref<ButtonWithCurrencyCost> _upgradeSkillButton;
  engine::Ref<engine::Label> _skillDescText;
  engine::Ref<engine::Image> _frameImage;
  engine::Ref<engine::Button> _activateSkillButton;
  engine::Ref<engine::Button> _deactivateSkillButton;
  /// The skill's name in the card's header; optional.
  engine::Ref<engine::Label> _titleText;
  /// The skill's picture in the card's round well; optional.
  engine::Ref<engine::Image> _skillIcon;
  /// The level pips in a row, as many as the longest skill has levels; optional. A skill shows one
  /// per level it has, lit up to its level.
  std::vector<engine::Ref<engine::Image>> _levelPips;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_levelText", _levelText);
    required.Add("_upgradeSkillButton", _upgradeSkillButton);
    required.Add("_skillDescText", _skillDescText);
    required.Add("_frameImage", _frameImage);
    required.Add("_activateSkillButton", _activateSkillButton);
    required.Add("_deactivateSkillButton", _deactivateSkillButton);
  }

  void Start() override;
  void OnDestroy() override;
  /// Shows `skill`; the frame flashes when `newSkill` is this skill's type.
  void InitSkillUI(Skill* skill, std::optional<SkillType> newSkill);
  void RefreshSkillUI();
  /// Exactly one switch is shown: the one of the current state; tapping it flips the state.
  void RefreshButtons();
  void ActivateSkill();
  void DeactivateSkill();
  /// The upgrade button's click action; the button then takes the price shown at the tap.
  void UpgradeSkill();

  Skill* currentSkill() const { return _currentSkill; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void PlayFrameFlash();
  // Owned by the profile, which outlives the screen's use of it.
  Skill* _currentSkill = nullptr;
  engine::Subscription _upgradeClick;
};

}  // namespace game
