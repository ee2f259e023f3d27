#pragma once
#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "game/core/singleton.h"

namespace game {

/// The pause of a game in progress: the pause button in play, the overlay it opens (Resume, Main
/// menu, Settings), the pause that comes by itself when the window loses focus or the application
/// goes away, and the back key (Escape) everywhere. The world waits through Time::paused, so the
/// time scale in force (the tutorial's freeze, a slow motion) is untouched and comes back as it was.
class GamePause : public Singleton<GamePause> {
 public:
  /// The button in play; hidden while nothing is in progress.
  engine::Ref<engine::Button> _pauseButton;
  /// The overlay over the game while paused.
  engine::Ref<engine::GameObject> _pauseOverlay;
  engine::Ref<engine::Button> _resumeButton;
  engine::Ref<engine::Button> _mainMenuButton;
  /// Opens the scene's settings screen over the overlay; hidden when the scene has none.
  engine::Ref<engine::Button> _settingsButton;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_pauseButton", _pauseButton);
    required.Add("_pauseOverlay", _pauseOverlay);
    required.Add("_resumeButton", _resumeButton);
    required.Add("_mainMenuButton", _mainMenuButton);
    required.Add("_settingsButton", _settingsButton);
  }

  /// Raised with true as a game pauses and with false as it resumes or is left (the music listens).
  engine::Event<bool> OnPauseChanged;

  /// The name of the settings screen's root object the Settings button opens.
  static constexpr const char* SETTINGS_SCREEN_NAME = "SettingsScreen";

  bool IsPaused() const;
  /// Pauses a game in progress and shows the overlay; nothing when none is in progress.
  void Pause();
  /// Hides the overlay; the world goes on unless a menu still covers it.
  void Resume();
  /// Ends the game without a result and opens the main menu. In a campaign level in flight it
  /// first asks, and leaving costs a life as a fall would; before the first jump and in the free
  /// run it is free.
  void LeaveToMainMenu();
  /// Leaving now would cost a life.
  bool LeavingCostsALife() const;
  void OpenSettings();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static bool GameInProgress();
  void HandleBack();
  void LeaveNow();
  engine::Subscription _resumeClick, _mainMenuClick, _settingsClick, _pauseClick;
  engine::Subscription _applicationPaused, _focusChanged;
};

}  // namespace game
