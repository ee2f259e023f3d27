#pragma once
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/validation_event.h"

namespace game {

/// A button with an optional label whose click runs an action and an optional validation.
class ButtonWithText : public engine::ComponentOf<ButtonWithText> {
 public:
  engine::Event<> OnClickAction;
  /// Asked after OnClickAction; the last subscriber's answer is the click's result.
  ValidationEvent OnClickActionWithValidation;
  /// The label; optional.
  engine::Ref<engine::Label> _text;
  /// The button; the one on the widget's own object when not set.
  engine::Ref<engine::Button> _button;

  engine::Button* Button();
  /// Makes OnClick the button's only listener; overrides call this first.
  void Awake() override;
  /// Runs the click action, then the validation: no value when nobody validates.
  virtual std::optional<bool> OnClick();
  void SetButtonText(const std::string& txt);
  void ChangeInteractableState(bool state);
  bool IsInteractable();
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
