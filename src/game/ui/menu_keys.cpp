#include "game/ui/menu_keys.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace game {

void MenuKeys::Update() {
  engine::Input& input = scene().input;
  // Only a key's own press, while keys are not the game's (a screen or a window is up).
  if (!input.PointerWentDown() || !input.PressFromKey() || input.keysForGame) return;
  auto& ui = scene().Service<engine::UiSystem>();
  for (const char* name : KEY_BUTTONS) {
    if (!ui.FindShown(name)) continue;
    // The press is the interface's whole: the key's release later reaches no game.
    input.TakeForInterface();
    try {
      ui.Click(name);
      return;
    } catch (const std::runtime_error&) {
      // Covered by a popup or a screen over it: the key is not its; the one over it may be next.
    }
  }
}

}  // namespace game
