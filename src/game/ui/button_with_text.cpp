/*
 * Turns a press of the engine button into OnClick, which runs the plain action and then asks the
 * validation. Button() looks the component up on first use and keeps it, so the reference may be
 * left unset.
 */
#include "game/ui/button_with_text.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "game/ui/button_extensions.h"

namespace game {

engine::Button* ButtonWithText::Button() {
  if (!_button) _button = gameObject().GetComponent<engine::Button>();
  return _button.Get();
}

void ButtonWithText::Awake() {
  // Calls the virtual OnClick, so a derived button's override runs on a press; the result is
  // dropped here.
  ButtonExtensions::RegisterButton(Button(), [this] { OnClick(); });
}

std::optional<bool> ButtonWithText::OnClick() {
  OnClickAction.Invoke();
  if (!OnClickActionWithValidation.HasSubscribers()) return std::nullopt;
  return OnClickActionWithValidation.Invoke();
}

void ButtonWithText::SetButtonText(const std::string& txt) {
  if (_text) _text->text = txt;
}

void ButtonWithText::ChangeInteractableState(bool state) {
  if (auto* button = Button()) button->interactable = state;
}

bool ButtonWithText::IsInteractable() {
  auto* button = Button();
  return button && button->interactable;
}

void ButtonWithText::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_text);
  map.Remap(_button);
}

}  // namespace game
