#pragma once
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/window_behaviour.h"

namespace game {

/// Opens when a game is refused for want of a life; counts down to the next one and closes itself
/// when it is back.
class NoLivesWindow : public WindowBehaviour<NoLivesWindow> {
 public:
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Button> _getMoreLivesButton;
  engine::Ref<engine::Label> _livesTimerText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_okButton", _okButton);
    required.Add("_getMoreLivesButton", _getMoreLivesButton);
    required.Add("_livesTimerText", _livesTimerText);
  }

  void Start() override;
  void Update() override;
  /// Closes and opens the shop's misc tab.
  void ShowShopWindow();

  unsigned int livesRegenerationTimeLeft() const { return _livesRegenerationTimeLeft; }

 private:
  unsigned int _livesRegenerationTimeLeft = 0;
};

}  // namespace game
