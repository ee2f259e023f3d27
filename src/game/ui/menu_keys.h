#pragma once
#include "engine/scene/component.h"

namespace game {

/// Space and Enter on what has one way on: they answer a popup's question yes (Quit, Leave, OK), and
/// press the start screen's PLAY and the boosts window's Continue, as a tap on them would. Escape is
/// the popup's no (GamePause's back key).
class MenuKeys : public engine::ComponentOf<MenuKeys> {
 public:
  /// The buttons a key presses, the first shown and uncovered one; the popups over everything else.
  static constexpr const char* KEY_BUTTONS[] = {"YesNoPopupWindow/ConfirmButton", "OKPopupWindow/ConfirmButton",
                                                "StartScreen/StartButton", "BoostsWindow/ContinueButton"};

  void Update() override;
};

}  // namespace game
