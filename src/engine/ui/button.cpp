#include "engine/ui/button.h"

#include "engine/scene/game_object.h"

namespace engine {

void Button::ApplyLook(bool groupsInteractable) {
  Image* image = targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Image>();
  if (!image) return;
  bool disabled = !interactable || !groupsInteractable;
  image->tint = disabled ? disabledColor : pressed_ ? pressedColor : normalColor;
  image->overrideSprite = disabled ? disabledSprite : pressed_ ? pressedSprite : nullptr;
}

}  // namespace engine
