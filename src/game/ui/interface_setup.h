#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameUI;
class OKPopupWindow;
class YesNoPopupWindow;
class TestUI;

/// What the interface set-up made, for the app's scene set-up and for tests.
struct GameInterface {
  GameUI* gameUI = nullptr;
  OKPopupWindow* okPopup = nullptr;
  YesNoPopupWindow* yesNoPopup = nullptr;
  TestUI* testUI = nullptr;
};

/// Creates the game's canvases: the in-game display with the top bar, the screens (off), the popups
/// canvas with its two popups, the debug panel (off unless `showDebugPanel`) and, with `showFps`, the
/// frame-rate label. Every object is named after the field or role that holds it.
GameInterface BuildGameInterface(engine::Scene& scene, bool showFps = false, bool showDebugPanel = false);

}  // namespace game
