#include "game/gameplay/tutorial_manager.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/clone_map.h"
#include "engine/ui/label.h"
#include "game/core/constants.h"
#include "game/core/game_texts.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/profile/player_manager.h"

namespace game {
namespace {

// "Release to fly" comes as the first swing nears its forward top: the avatar ahead of the hook by
// this angle at least, still rising, but slower than this (at the game's gravity the top is then
// about a third of a second away, time enough to read three words and let go).
constexpr float RELEASE_HINT_MIN_ANGLE = 20;
constexpr float RELEASE_HINT_RISE_SPEED = 3;

bool GameRuns() { return GameManager::Exists() && GameManager::Instance()->IsGameStarted; }

}  // namespace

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

void TutorialManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tutorialDescText);
  map.Remap(_releaseHintText);
}

void TutorialManager::TryToShowNextTutorialStep(TutorialStep tutorialStep) {
  if (tutorialStep != CurrentTutorialStep) return;
  if (Player* player = &PlayerManager::Instance()->Player()) player->NextTutorialStep();
  // The throw that ended the tutorial: the release is taught on the first line that holds.
  if (tutorialStep == TutorialStep::Step3ThrowLine && CurrentTutorialStep == TutorialStep::Step4TutorialFinished)
    _releaseHint = ReleaseHint::WaitingForLine;
}

bool TutorialManager::ShouldLockRopeThrowing() const {
  // Throwing is locked only during the delay before the freeze. Once frozen it must be allowed,
  // because the throw is what ends the step.
  return CurrentTutorialStep == TutorialStep::Step3ThrowLine && !_isGamePasued;
}

bool TutorialManager::WaitsForThrow() const {
  return CurrentTutorialStep == TutorialStep::Step3ThrowLine && _isGamePasued;
}

void TutorialManager::OnGameLeft() {
  EndReleaseHint();
  ++_stepGeneration;
  if (Player* player = &PlayerManager::Instance()->Player()) player->RestartTutorial();
  // A tutorial that was not restarted (finished, or not begun) has no words or freeze to keep either.
  if (_isGamePasued) {
    _isGamePasued = false;
    scene().time.timeScale = 1;
  }
  SetLabelShown(false);
}

void TutorialManager::ShowTutorialStep(TutorialStep currentStep) {
  CurrentTutorialStep = currentStep;
  ++_stepGeneration;
  SetLabelShown(false);
  if (currentStep == TutorialStep::Step3ThrowLine) {
    StartRoutine(ShowDelayedStep(currentStep, _stepGeneration));
    return;
  }
  if (_isGamePasued) {
    _isGamePasued = false;
    scene().time.timeScale = 1;
  }
  ShowText(currentStep);
}

engine::Routine TutorialManager::ShowDelayedStep(TutorialStep step, unsigned generation) {
  co_await Constants::TUTORIAL_STEP_DELAY;
  // A tutorial moved on meanwhile (a profile finished or reset, a game left and another begun) must
  // not freeze a game nobody is told how to unfreeze.
  if (generation != _stepGeneration || CurrentTutorialStep != step) co_return;
  // The game it was for ended before the delay: no freeze behind a result, and no line step left
  // waiting with every throw refused. The tutorial starts over with the next game.
  if (!GameRuns()) {
    OnGameLeft();
    co_return;
  }
  ShowText(step);
  if (!_isGamePasued) {
    _isGamePasued = true;
    scene().time.timeScale = 0;
  }
}

void TutorialManager::ShowText(TutorialStep step) {
  auto text = GameTexts::GetTutorialText(step);
  if (!text || text->empty()) return;
  StartRoutine(ShowTextNextFrame(step, *text));
}

engine::Routine TutorialManager::ShowTextNextFrame(TutorialStep step, std::string text) {
  co_await engine::WaitForNextFrame{};
  // Words of a step the tutorial has left meanwhile would stay on screen for good.
  if (CurrentTutorialStep != step) co_return;
  if (engine::Label* label = _tutorialDescText.Get()) {
    if (!text.empty()) label->gameObject().SetActive(true);
    label->text = text;
  }
}

void TutorialManager::SetLabelShown(bool shown) {
  if (engine::Label* label = _tutorialDescText.Get()) label->gameObject().SetActive(shown);
}

void TutorialManager::Update() { UpdateReleaseHint(); }

void TutorialManager::UpdateReleaseHint() {
  if (_releaseHint == ReleaseHint::Off) return;
  Character* avatar = GameRuns() ? GameManager::Instance()->GetCharacter() : nullptr;
  RopeSystem* rope = avatar ? avatar->gameObject().GetComponent<RopeSystem>() : nullptr;
  engine::RigidBody* body = avatar ? avatar->Body() : nullptr;
  if (!rope || !body) {
    EndReleaseHint();
    return;
  }
  bool holding = rope->IsRopeAttached && !rope->RopePositions().empty();
  if (_releaseHint == ReleaseHint::WaitingForLine) {
    if (!holding) return;
    _releaseHint = ReleaseHint::OnFirstLine;
  }
  // Let go: before the top the player has found the release alone; after it the words have done.
  if (!holding) {
    EndReleaseHint();
    return;
  }
  if (_releaseHint != ReleaseHint::OnFirstLine) return;
  engine::Vector2 arm = engine::Vector2(avatar->transform().position()) - rope->RopePositions().back();
  float forward = std::atan2(arm.x, -arm.y) / engine::DEG_TO_RAD;
  float rise = body->velocity().y;
  if (forward < RELEASE_HINT_MIN_ANGLE || rise <= 0 || rise >= RELEASE_HINT_RISE_SPEED) return;
  _releaseHint = ReleaseHint::Shown;
  if (engine::Label* label = _releaseHintText.Get()) {
    label->text = GameTexts::RELEASE_TO_FLY_TEXT;
    label->gameObject().SetActive(true);
  }
}

void TutorialManager::EndReleaseHint() {
  if (engine::Label* label = _releaseHintText.Get()) label->gameObject().SetActive(false);
  _releaseHint = ReleaseHint::Off;
}

}  // namespace game
