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
  /// Where "Release to fly" shows; set in the scene; without it the release is not taught.
  engine::Ref<engine::Label> _releaseHintText;
  TutorialStep CurrentTutorialStep = TutorialStep::Step1ShowTutorial;

  /// Moves the tutorial on when it is at `tutorialStep`; otherwise nothing.
  void TryToShowNextTutorialStep(TutorialStep tutorialStep);
  /// True while the line step waits to be shown and the game is not frozen yet.
  bool ShouldLockRopeThrowing() const;
  /// True while the game is frozen on the line step: the press it asks for, held or new, throws.
  bool WaitsForThrow() const;
  bool IsGamePaused() const { return _isGamePasued; }
  /// The game was left unfinished: an unfinished tutorial starts over as on a fresh launch, its
  /// words and freeze go, and nothing still waiting acts on a later game.
  void OnGameLeft();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  /// The one-off word for the release, after the throw that ended the tutorial.
  enum class ReleaseHint { Off, WaitingForLine, OnFirstLine, Shown };

  void ShowTutorialStep(TutorialStep currentStep);
  void ShowText(TutorialStep step);
  void SetLabelShown(bool shown);
  void UpdateReleaseHint();
  void EndReleaseHint();
  engine::Routine ShowDelayedStep(TutorialStep step, unsigned generation);
  engine::Routine ShowTextNextFrame(TutorialStep step, std::string text);

  bool _isGamePasued = false;
  /// Counts the steps begun, so a delayed step acts only for the step that started it.
  unsigned _stepGeneration = 0;
  ReleaseHint _releaseHint = ReleaseHint::Off;
  engine::Subscription _stepSubscription;
};

}  // namespace game
