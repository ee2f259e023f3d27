#pragma once
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "game/ui/screen.h"

namespace game {

/// The title screen: on when the scene loads, left for good by its one button.
class StartScreen : public Screen<StartScreen> {
 public:
  engine::Ref<engine::Button> _startButton;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_startButton", _startButton);
  }

  void Start() override;
  void StartGame();
  void OnBack() override { TurnOffScreen(); }
};

/// Turns the title screen on: what the game shows when it opens without a chosen game.
void ShowStartScreen();

}  // namespace game
