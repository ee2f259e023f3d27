#pragma once
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

/// Shows and hides widgets through the object that carries them.
struct ComponentExtensions {
  /// Sets the own active flag of the component's object; nothing for a missing component.
  static void SetActive(const engine::Component* component, bool state) {
    if (component) component->gameObject().SetActive(state);
  }
};

}  // namespace game
