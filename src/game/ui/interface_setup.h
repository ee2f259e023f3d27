#pragma once

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace game {

class GamePause;
class GameUI;
class OKPopupWindow;
class YesNoPopupWindow;
class SaveNotice;
class TestUI;

/// What the interface set-up made, for the app's scene set-up and for tests.
struct GameInterface {
  GameUI* gameUI = nullptr;
  /// The pause button, the pause overlay and the back key.
  GamePause* gamePause = nullptr;
  OKPopupWindow* okPopup = nullptr;
  YesNoPopupWindow* yesNoPopup = nullptr;
  TestUI* testUI = nullptr;
  /// Shown while saves fail.
  SaveNotice* saveNotice = nullptr;
  /// The tutorial's words over the play, hidden until the tutorial shows them; the scene set-up gives
  /// it to `TutorialManager`.
  engine::Label* tutorialText = nullptr;
  /// The tutorial's "Release to fly", placed below where a swing tops out; also for `TutorialManager`.
  engine::Label* releaseHintText = nullptr;
};

/// Creates the game's canvases: the in-game display with the top bar and the tutorial's label, the
/// screens (off), the popups canvas with its two popups, the notice that saves are failing (off), the debug panel (off
/// unless `showDebugPanel`) and, with `showFps`, the frame-rate label. Every object is named after the field or role
/// that holds it.
GameInterface BuildGameInterface(engine::Scene& scene, bool showFps = false, bool showDebugPanel = false,
                                 bool drawingDetailSetting = false);

}  // namespace game
