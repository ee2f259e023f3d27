/*
 * Runs a button's click, sound before listeners, and writes its state to an image as a tint and an
 * override sprite.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Button::OnPointerClick() {
  if (auto* audio = scene().FindService<Audio>()) audio->PlayClick();
  onClick.Invoke();
}

void Button::ApplyLook(bool groupsInteractable) {
  Image* image = targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Image>();
  if (!image) return;
  bool disabled = !interactable || !groupsInteractable;
  // Disabled wins over pressed; a null override lets the image fall back to its own sprite.
  image->tint = disabled ? disabledColor : _pressed ? pressedColor : normalColor;
  image->overrideSprite = disabled ? disabledSprite : _pressed ? pressedSprite : nullptr;
}

}  // namespace engine
