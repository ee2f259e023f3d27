#pragma once
#include "engine/scene/component.h"

namespace game {

/// Space and Enter on the screens whose one way on is a single button: they press the start
/// screen's PLAY and the boosts window's Continue, as a tap on them would.
class MenuKeys : public engine::ComponentOf<MenuKeys> {
 public:
  /// The buttons a key presses, first shown first.
  static constexpr const char* KEY_BUTTONS[] = {"StartScreen/StartButton", "BoostsWindow/ContinueButton"};

  void Update() override;
};

}  // namespace game
