#pragma once
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ui/screen.h"

namespace game {

class SoundDirector;

/// Sound and music on or off and their volumes, the frame rate, the ghost, vibration, reduced motion and,
/// where offered, the drawing's detail; every change is kept at once.
class SettingsScreen : public Screen<SettingsScreen> {
 public:
  /// A tap on a volume's minus or plus moves it by this share.
  static constexpr float VOLUME_STEP = 0.1f;

  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Button> _soundToggleButton;
  engine::Ref<engine::Label> _soundToggleText;
  engine::Ref<engine::Button> _soundDownButton;
  engine::Ref<engine::Button> _soundUpButton;
  engine::Ref<engine::Slider> _soundVolumeBar;
  engine::Ref<engine::Button> _musicToggleButton;
  engine::Ref<engine::Label> _musicToggleText;
  engine::Ref<engine::Button> _musicDownButton;
  engine::Ref<engine::Button> _musicUpButton;
  engine::Ref<engine::Slider> _musicVolumeBar;
  engine::Ref<engine::Button> _frameRateButton;
  engine::Ref<engine::Label> _frameRateText;
  engine::Ref<engine::Button> _vibrationToggleButton;
  engine::Ref<engine::Label> _vibrationToggleText;
  engine::Ref<engine::Button> _reduceMotionToggleButton;
  engine::Ref<engine::Label> _reduceMotionToggleText;
  engine::Ref<engine::Button> _ghostToggleButton;
  engine::Ref<engine::Label> _ghostToggleText;
  /// Optional: only where the host lets the drawing detail be chosen (set in the scene then).
  engine::Ref<engine::Button> _drawingButton;
  engine::Ref<engine::Label> _drawingText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_backButton", _backButton);
    required.Add("_soundToggleButton", _soundToggleButton);
    required.Add("_soundToggleText", _soundToggleText);
    required.Add("_soundDownButton", _soundDownButton);
    required.Add("_soundUpButton", _soundUpButton);
    required.Add("_soundVolumeBar", _soundVolumeBar);
    required.Add("_musicToggleButton", _musicToggleButton);
    required.Add("_musicToggleText", _musicToggleText);
    required.Add("_musicDownButton", _musicDownButton);
    required.Add("_musicUpButton", _musicUpButton);
    required.Add("_musicVolumeBar", _musicVolumeBar);
    required.Add("_frameRateButton", _frameRateButton);
    required.Add("_frameRateText", _frameRateText);
    required.Add("_vibrationToggleButton", _vibrationToggleButton);
    required.Add("_vibrationToggleText", _vibrationToggleText);
    required.Add("_reduceMotionToggleButton", _reduceMotionToggleButton);
    required.Add("_reduceMotionToggleText", _reduceMotionToggleText);
    required.Add("_ghostToggleButton", _ghostToggleButton);
    required.Add("_ghostToggleText", _ghostToggleText);
  }

  void Start() override;
  /// Shows the settings as they are and turns the screen on.
  void ShowSettingsScreen();
  void OnBack() override { TurnOffScreen(); }
  /// Puts the current settings on the toggles, bars and the frame-rate button.
  void Refresh();

 private:
  SoundDirector* Director() const;
  template <class Change>
  void Edit(Change change);
  /// The toggle's look for on, kept so off can put the grey one in its place and on bring it back.
  engine::UiSpritePtr _toggleOnSprite;
};

}  // namespace game
