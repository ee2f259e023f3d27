#pragma once
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"

namespace engine {
class Label;
}

namespace game {

/// Takes a new player through the two gestures in their first game: tap to jump, then (frozen)
/// tap and hold to throw the line.
class TutorialManager : public Singleton<TutorialManager> {
 public:
  engine::Ref<engine::Label> _tutorialDescText;
  TutorialStep CurrentTutorialStep = TutorialStep::Step1ShowTutorial;

  /// Moves the tutorial on when it is at `tutorialStep`; otherwise nothing.
  void TryToShowNextTutorialStep(TutorialStep tutorialStep);
  /// True while the line step waits to be shown and the game is not frozen yet.
  bool ShouldLockRopeThrowing() const;
  bool IsGamePaused() const { return _isGamePasued; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowTutorialStep(TutorialStep currentStep);
  void ShowText(TutorialStep step);
  void SetLabelShown(bool shown);
  engine::Routine ShowDelayedStep(TutorialStep step);
  engine::Routine ShowTextNextFrame(TutorialStep step, std::string text);

  bool _isGamePasued = false;
  engine::Subscription _stepSubscription;
};

}  // namespace game
