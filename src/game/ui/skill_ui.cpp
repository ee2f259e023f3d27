/*
 * Shows one skill on a card and passes the card's taps on to the player manager. InitSkillUI has
 * to come first, since it stores the skill pointer that the refreshes and tap handlers read. No
 * level or on/off state is copied: after a tap the card reads the skill again, so it shows what
 * the player manager made of the request.
 */
#include "game/ui/skill_ui.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_texts.h"
#include "game/core/sounds.h"
#include "game/profile/player_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"
#include "game/ui/ui_icons.h"

namespace game {
namespace {

/// The icon of the skill's inline sprite tag, by its name in the icon sheet.
std::string SkillIconName(SkillType type) {
  switch (type) {
    case SkillType::RopeLength: return "Rope";
    case SkillType::FirstJumpForce: return "Jump";
    case SkillType::ReinforcedCrackedPlatforms: return "CrackedPlatform";
    case SkillType::Cape: return "Cape";
    // Both lives skills share one picture.
    case SkillType::LivesRegenerationTime:
    case SkillType::LivesLimit: return "Lives";
  }
  return "";
}

}  // namespace

void SkillUI::Start() {
  if (_upgradeSkillButton) _upgradeClick = _upgradeSkillButton->OnClickAction.Subscribe([this] { UpgradeSkill(); });
  // The wiring is crossed on purpose: each button is named after the state it shows, not after
  // what a tap does. The deactivate button is visible while the skill is off, so tapping it
  // switches the skill on.
  ButtonExtensions::RegisterButton(_deactivateSkillButton.Get(), [this] { ActivateSkill(); });
  ButtonExtensions::RegisterButton(_activateSkillButton.Get(), [this] { DeactivateSkill(); });
}

void SkillUI::OnDestroy() {
  _upgradeClick.Reset();
  // A flash may still be running, and its tweens must not go on colouring the frame after the card
  // is gone.
  if (_frameImage) engine::KillTweens(scene(), _frameImage.Get());
}

void SkillUI::InitSkillUI(Skill* skill, std::optional<SkillType> newSkill) {
  _currentSkill = skill;
  // A null skill clears the pointer but leaves the old texts and the card's visibility as they
  // were.
  if (!skill) return;
  if (_skillDescText) _skillDescText->text = GameTexts::GetSkillsDescription(skill->SkillType()).value_or("");
  if (_titleText) _titleText->text = GameTexts::GetSkillTitle(skill->SkillType());
  if (_skillIcon) _skillIcon->sprite = UiIcons::LoadIcon(SkillIconName(skill->SkillType()));
  RefreshSkillUI();
  if (newSkill && *newSkill == skill->SkillType()) PlayFrameFlash();
  gameObject().SetActive(true);
}

void SkillUI::RefreshSkillUI() {
  if (!_currentSkill) return;
  if (_levelText) _levelText->text = GameTexts::GetSkillLevelText(_currentSkill->Level, _currentSkill->GetMaxLevel());
  for (std::size_t i = 0; i < _levelPips.size(); ++i) {
    engine::Image* pip = _levelPips[i].Get();
    if (!pip) continue;
    int slot = static_cast<int>(i);
    // With six pips, a skill at level 2 of 4 lights pips 0 and 1, leaves 2 and 3 unlit and hides 4
    // and 5.
    ComponentExtensions::SetActive(pip, slot < _currentSkill->GetMaxLevel());
    pip->sprite = UiIcons::Interface().Find(slot < _currentSkill->Level ? "PipOn" : "PipOff");
  }
  if (_upgradeSkillButton) {
    // The upgrade cost is asked for only below the top level.
    bool max = _currentSkill->HasReachedMaxLevel();
    if (max)
      _upgradeSkillButton->SetUpgradeToMaxLvl();
    else
      _upgradeSkillButton->Init(_currentSkill->GetUpgradeCost());
    // "MAX" stands alone, without a currency beside it.
    ComponentExtensions::SetActive(_upgradeSkillButton->_currencyViewData.CurrencyIcon.Get(), !max);
  }
  RefreshButtons();
}

void SkillUI::RefreshButtons() {
  // Without a skill the card counts as inactive and shows the deactivate button.
  bool active = _currentSkill && _currentSkill->IsActive();
  ComponentExtensions::SetActive(_activateSkillButton.Get(), active);
  ComponentExtensions::SetActive(_deactivateSkillButton.Get(), !active);
}

void SkillUI::ActivateSkill() {
  if (_currentSkill && PlayerManager::Exists()) PlayerManager::Instance()->ActivateSkill(_currentSkill->SkillType());
  RefreshButtons();
}

void SkillUI::DeactivateSkill() {
  if (_currentSkill && PlayerManager::Exists()) PlayerManager::Instance()->DeactivateSkill(_currentSkill->SkillType());
  RefreshButtons();
}

void SkillUI::UpgradeSkill() {
  if (!_currentSkill || !PlayerManager::Exists()) return;
  PlayerManager::Instance()->UpgradeSkill(_currentSkill->SkillType());
  Sounds::Play(scene(), Sounds::SkillUpgrade);
  // Updates the level, the pips and the button, which now carries the next price or the maximum
  // mark.
  RefreshSkillUI();
}

void SkillUI::PlayFrameFlash() {
  if (!_frameImage) return;
  engine::Image& frame = *_frameImage;
  // A flash still running is stopped and the frame set back to white, so a repeated flash begins
  // from the same colour. The whole run takes 0.7 + 0.35 + 0.7 = 1.75 seconds.
  engine::KillTweens(scene(), &frame);
  frame.color = {1, 1, 1, 1};
  engine::MakeSequence(scene())
      ->Append(engine::ColorTo(frame, {0.3f, 1, 0.35f, 1}, _animTime))
      .AppendInterval(_animTime / 2)
      .Append(engine::ColorTo(frame, {1, 1, 1, 1}, _animTime));
}

void SkillUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_levelText);
  map.Remap(_upgradeSkillButton);
  map.Remap(_skillDescText);
  map.Remap(_frameImage);
  map.Remap(_activateSkillButton);
  map.Remap(_deactivateSkillButton);
  map.Remap(_titleText);
  map.Remap(_skillIcon);
  // Remapped in place, so the pips keep the order that RefreshSkillUI reads as levels.
  for (auto& pip : _levelPips) map.Remap(pip);
}

}  // namespace game
