#pragma once
#include "engine/core/event.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// A pressable element: its click event runs when the pointer goes down and is released over it
/// while it is interactable. Its target image shows the normal, pressed or disabled look.
class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  Button() = default;
  /// A copy (of a template) keeps the looks and flags; listeners belong to whoever added them and stay behind.
  Button(const Button& other)
      : ComponentOf<Button>(other),
        PointerHandler(other),
        interactable(other.interactable),
        targetGraphic(other.targetGraphic),
        normalColor(other.normalColor),
        pressedColor(other.pressedColor),
        disabledColor(other.disabledColor),
        pressedSprite(other.pressedSprite),
        disabledSprite(other.disabledSprite) {}
  Button& operator=(const Button&) = delete;

  Event<> onClick;
  /// A press and release on it while it is not interactable (its canvas groups are).
  Event<> onRefusedClick;
  bool interactable = true;
  /// The image that shows the looks; the image on the button's own object when not set.
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Optional pictures for the pressed and disabled looks (sprite swap).
  UiSpritePtr pressedSprite;
  UiSpritePtr disabledSprite;

  bool IsInteractable() const override { return interactable && isActiveAndEnabled(); }
  void OnPointerDown() override { _pressed = true; }
  void OnPointerUp() override { _pressed = false; }
  /// Plays the scene's button sound, then runs the click listeners.
  void OnPointerClick() override;
  void OnRefusedClick() override { onRefusedClick.Invoke(); }
  void OnDisable() override { _pressed = false; }
  void RemapReferences(const CloneMap& map) override { map.Remap(targetGraphic); }
  bool isPressed() const { return _pressed; }

  /// Puts the look for the current state on the target image; called by the interface before drawing.
  void ApplyLook(bool groupsInteractable);

 private:
  bool _pressed = false;
};

}  // namespace engine
