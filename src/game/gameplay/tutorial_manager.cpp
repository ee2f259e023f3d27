/*
 * Follows the player's tutorial step, shows its text and freezes the game at the line-throwing
 * step. Progress is made on the player, whose change event leads back to ShowTutorialStep. The
 * freeze is a time scale of 0 remembered in _isGamePasued, and the next change of step lifts it.
 */
#include "game/gameplay/tutorial_manager.h"

#include "engine/scene/clone_map.h"
#include "engine/ui/label.h"
#include "game/core/constants.h"
#include "game/core/game_texts.h"
#include "game/profile/player_manager.h"

namespace game {

void TutorialManager::Awake() {
  Singleton::Awake();
  // A duplicate instance stops here and so never subscribes.
  if (!IsInstance()) return;
  if (Player* player = &PlayerManager::Instance()->Player()) {
    _stepSubscription = player->OnTutorialStepChanged.Subscribe([this](TutorialStep s) { ShowTutorialStep(s); });
    // The starting step is only copied; its text is not shown until a change is raised.
    CurrentTutorialStep = player->CurrentTutorialStep();
  }
  SetLabelShown(false);
}

void TutorialManager::OnDestroy() {
  _stepSubscription.Reset();
  Singleton::OnDestroy();
}

void TutorialManager::RemapReferences(const engine::CloneMap& map) { map.Remap(_tutorialDescText); }

void TutorialManager::TryToShowNextTutorialStep(TutorialStep tutorialStep) {
  // Reports for another step are dropped, so a gesture repeated later does not advance the
  // tutorial twice.
  if (tutorialStep != CurrentTutorialStep) return;
  if (Player* player = &PlayerManager::Instance()->Player()) player->NextTutorialStep();
}

bool TutorialManager::ShouldLockRopeThrowing() const {
  // Throwing is locked only during the delay before the freeze. Once frozen it must be allowed,
  // because the throw is what ends the step.
  return CurrentTutorialStep == TutorialStep::Step3ThrowLine && !_isGamePasued;
}

void TutorialManager::ShowTutorialStep(TutorialStep currentStep) {
  CurrentTutorialStep = currentStep;
  SetLabelShown(false);
  if (currentStep == TutorialStep::Step3ThrowLine) {
    // The text and the freeze both wait for the delay, so the rest of this method is skipped.
    StartRoutine(ShowDelayedStep(currentStep));
    return;
  }
  if (_isGamePasued) {
    _isGamePasued = false;
    scene().time.timeScale = 1;
  }
  ShowText(currentStep);
}

engine::Routine TutorialManager::ShowDelayedStep(TutorialStep step) {
  co_await Constants::TUTORIAL_STEP_DELAY;
  // Moved on during the wait (a returning player's steps skipped at once): a pause now would never end.
  if (CurrentTutorialStep != step) co_return;
  ShowText(step);
  if (!_isGamePasued) {
    _isGamePasued = true;
    scene().time.timeScale = 0;
  }
}

void TutorialManager::ShowText(TutorialStep step) {
  auto text = GameTexts::GetTutorialText(step);
  if (!text || text->empty()) return;
  StartRoutine(ShowTextNextFrame(*text));
}

// The text is taken by value so that the coroutine owns it across the wait, after ShowText has
// returned.
engine::Routine TutorialManager::ShowTextNextFrame(std::string text) {
  co_await engine::WaitForNextFrame{};
  if (engine::Label* label = _tutorialDescText.Get()) {
    if (!text.empty()) label->gameObject().SetActive(true);
    label->text = text;
  }
}

void TutorialManager::SetLabelShown(bool shown) {
  if (engine::Label* label = _tutorialDescText.Get()) label->gameObject().SetActive(shown);
}

}  // namespace game
