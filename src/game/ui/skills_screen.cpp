/*
 * Shows the player's skills as a list of cards and sells random new ones. Refresh is the single
 * place that rebuilds the list, both on opening and after a draw, reusing cards from earlier and
 * cloning the template when there are too few. A draw passes its skill type to Refresh so that the
 * matching card flashes.
 */
#include "game/ui/skills_screen.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/core/constants.h"
#include "game/core/sounds.h"
#include "game/level/randomizer.h"
#include "game/profile/player_manager.h"
#include "game/services/analytics_events_manager.h"
#include "game/ui/button_extensions.h"
#include "game/ui/component_extensions.h"

namespace game {

void SkillsScreen::Start() {
  ButtonExtensions::RegisterButton(_backButton.Get(), [this] { OnBack(); });
  if (_drawNewSkillButton) {
    _drawClick = _drawNewSkillButton->OnClickAction.Subscribe([this] { BuyNewSkill(); });
    _drawNewSkillButton->Init(Constants::SKILL_COST);
  }
  ComponentExtensions::SetActive(_skillUITemplate.Get(), false);
}

void SkillsScreen::OnDestroy() {
  _drawClick.Reset();
  // This override replaces the base class's hook, so the base has to be called explicitly.
  Screen<SkillsScreen>::OnDestroy();
}

void SkillsScreen::ShowSkillsScreen() {
  Refresh(std::nullopt);
  TurnOnScreen();
}

void SkillsScreen::Refresh(std::optional<SkillType> newSkill) {
  // Cards beyond the current number of skills stay hidden; InitSkillUI shows the ones in use.
  for (auto& entry : _skillsUI) ComponentExtensions::SetActive(entry.Get(), false);
  // Without a player manager the list is empty and the no-skills text appears.
  _playerSkills = PlayerManager::Exists() ? PlayerManager::Instance()->GetPlayerSkills() : std::vector<Skill*>{};
  for (std::size_t i = 0; i < _playerSkills.size(); ++i) {
    // Cards have run out: one clone is appended and becomes element i.
    if (i == _skillsUI.size()) {
      if (!_skillUITemplate) break;
      SkillUI* entry = scene().Instantiate(*_skillUITemplate, _skillUITemplate->gameObject().parent());
      entry->gameObject().name = "SkillUI" + std::to_string(i);
      _skillsUI.emplace_back(entry);
    }
    if (_skillsUI[i]) _skillsUI[i]->InitSkillUI(_playerSkills[i], newSkill);
  }
  if (_noSkillsText) _noSkillsText->SetActive(_playerSkills.empty());
  bool hasAll = PlayerManager::Exists() && PlayerManager::Instance()->HasAllSkills();
  ComponentExtensions::SetActive(_drawNewSkillButton.Get(), !hasAll);
}

void SkillsScreen::BuyNewSkill() {
  if (!PlayerManager::Exists()) return;
  PlayerManager& player = *PlayerManager::Instance();
  std::vector<SkillType> types = Enums::GetEnumValues<SkillType>();
  // Starts from all skill types and strikes out the owned ones: owning Cape and RopeLength leaves
  // every other type in the draw.
  for (Skill* owned : player.GetPlayerSkills())
    types.erase(std::remove(types.begin(), types.end(), owned->SkillType()), types.end());
  // Guarded anyway: the button is hidden once every skill is owned.
  if (types.empty()) return;
  SkillType type = Randomizer::GetRandomElement(types);
  // A new skill is gained through the same call that upgrades an owned one. It must come before
  // Refresh, which reads the owned skills again.
  player.UpgradeSkill(type);
  Sounds::Play(scene(), Sounds::SkillDraw);
  Refresh(type);
  AnalyticsEventsManager::SendSkillBoughtEvent();
}

}  // namespace game
