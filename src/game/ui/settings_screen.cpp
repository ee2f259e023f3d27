/*
 * Shows the game settings and changes them by button taps. Start() binds each button to a small
 * change, which Edit() applies to a copy of the SoundDirector's settings and hands back to the
 * director. Refresh() then rewrites labels, bars, toggle sprites and button states from what the
 * director holds, so the director stays the one source of the values shown. Without a director the
 * rows show a default GameSettings and taps change nothing.
 */
#include "game/ui/settings_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "game/services/sound_director.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/button_extensions.h"
#include "game/ui/ui_icons.h"

namespace game {
namespace {
// Volumes move in whole steps, so ten taps always reach the end exactly.
float SettingsStepVolume(float volume, float step) {
  // Rounds to tenths, then clamps: with a step of 0.1, 0.72 becomes 0.82, then 8.2, 8 and 0.8,
  // while 1.0 goes to 1.1 and back to 1.0. A step under 0.05 would round back to where it began.
  // Landing exactly on 0 and 1 is what lets Refresh() compare against the ends.
  return std::clamp(std::round((volume + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
}
}  // namespace

void SettingsScreen::Start() {
  ButtonExtensions::RegisterButton(_backButton.Get(), [this] { OnBack(); });
  ButtonExtensions::RegisterButton(_soundToggleButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.audio.soundOn = !s.audio.soundOn; }); });
  ButtonExtensions::RegisterButton(_musicToggleButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.audio.musicOn = !s.audio.musicOn; }); });
  ButtonExtensions::RegisterButton(_soundDownButton.Get(), [this] {
    Edit([](GameSettings& s) { s.audio.soundVolume = SettingsStepVolume(s.audio.soundVolume, -VOLUME_STEP); });
  });
  ButtonExtensions::RegisterButton(_soundUpButton.Get(), [this] {
    Edit([](GameSettings& s) { s.audio.soundVolume = SettingsStepVolume(s.audio.soundVolume, VOLUME_STEP); });
  });
  ButtonExtensions::RegisterButton(_musicDownButton.Get(), [this] {
    Edit([](GameSettings& s) { s.audio.musicVolume = SettingsStepVolume(s.audio.musicVolume, -VOLUME_STEP); });
  });
  ButtonExtensions::RegisterButton(_musicUpButton.Get(), [this] {
    Edit([](GameSettings& s) { s.audio.musicVolume = SettingsStepVolume(s.audio.musicVolume, VOLUME_STEP); });
  });
  ButtonExtensions::RegisterButton(_frameRateButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.displayFrameRate = !s.displayFrameRate; }); });
  ButtonExtensions::RegisterButton(_vibrationToggleButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.vibration = !s.vibration; }); });
  ButtonExtensions::RegisterButton(_reduceMotionToggleButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.reduceMotion = !s.reduceMotion; }); });
  ButtonExtensions::RegisterButton(_ghostToggleButton.Get(),
                                   [this] { Edit([](GameSettings& s) { s.showGhost = !s.showGhost; }); });
  // This row is optional, as the host chooses whether to offer it, so its button may be unset.
  if (_drawingButton)
    ButtonExtensions::RegisterButton(_drawingButton.Get(),
                                     [this] { Edit([](GameSettings& s) { s.smootherDrawing = !s.smootherDrawing; }); });
  // Fills the rows even when the screen was turned on by some way other than ShowSettingsScreen().
  Refresh();
}

// Refreshes before turning on, so the screen never appears with old values; if it is already on,
// the rows are still reread.
void SettingsScreen::ShowSettingsScreen() {
  Refresh();
  TurnOnScreen();
}

SoundDirector* SettingsScreen::Director() const { return scene().FindObjectOfType<SoundDirector>(true); }

// The change works on a copy, so the director receives the whole new state in one ChangeSettings()
// call. Refresh() has to come after that call, because it reads the director again and would
// otherwise draw the old values.
template <class Change>
void SettingsScreen::Edit(Change change) {
  SoundDirector* director = Director();
  if (!director) return;
  GameSettings settings = director->settings();
  change(settings);
  director->ChangeSettings(settings);
  Refresh();
}

void SettingsScreen::Refresh() {
  SoundDirector* director = Director();
  GameSettings settings = director ? director->settings() : GameSettings{};
  const engine::AudioLevels& audio = settings.audio;
  if (_soundToggleText) _soundToggleText->text = audio.soundOn ? "ON" : "OFF";
  if (_musicToggleText) _musicToggleText->text = audio.musicOn ? "ON" : "OFF";
  // Switched off looks off: a grey toggle and an empty bar (the volume comes back with it).
  if (_soundVolumeBar) _soundVolumeBar->SetValue(audio.soundOn ? audio.soundVolume : 0.0f);
  if (_musicVolumeBar) _musicVolumeBar->SetValue(audio.musicOn ? audio.musicVolume : 0.0f);
  // Swaps the sprite on the button's target graphic or, if none is set, on the Image of its own
  // object.
  auto look = [this](engine::Button* toggle, bool on) {
    if (!toggle) return;
    engine::Image* image =
        toggle->targetGraphic ? toggle->targetGraphic.Get() : toggle->gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // The first toggle image seen supplies the "on" sprite for every toggle passed here, so they
    // must share one look. It has to be kept before the next assignment: if the first toggle is
    // off, the grey sprite would otherwise be remembered as the "on" one.
    if (!_toggleOnSprite) _toggleOnSprite = image->sprite;
    image->sprite = on ? _toggleOnSprite : UiIcons::Interface().Find("ButtonGrey");
  };
  look(_soundToggleButton.Get(), audio.soundOn);
  look(_musicToggleButton.Get(), audio.musicOn);
  if (_frameRateText) _frameRateText->text = settings.displayFrameRate ? "Display's rate" : "60 per second";
  if (_vibrationToggleText) _vibrationToggleText->text = settings.vibration ? "ON" : "OFF";
  if (_reduceMotionToggleText) _reduceMotionToggleText->text = settings.reduceMotion ? "ON" : "OFF";
  look(_vibrationToggleButton.Get(), settings.vibration);
  look(_reduceMotionToggleButton.Get(), settings.reduceMotion);
  if (_ghostToggleText) _ghostToggleText->text = settings.showGhost ? "ON" : "OFF";
  if (_drawingText) _drawingText->text = settings.smootherDrawing ? "Smoother" : "Sharper";
  // A volume of something switched off cannot be changed; at its ends it cannot go further.
  auto enable = [](engine::Button* button, bool on) {
    if (button) button->interactable = on;
  };
  // At volume 1 with sound on, only the down button works; one tap to 0.9 enables both. This holds
  // because each Edit() ends in a Refresh().
  enable(_soundDownButton.Get(), audio.soundOn && audio.soundVolume > 0);
  enable(_soundUpButton.Get(), audio.soundOn && audio.soundVolume < 1);
  enable(_musicDownButton.Get(), audio.musicOn && audio.musicVolume > 0);
  enable(_musicUpButton.Get(), audio.musicOn && audio.musicVolume < 1);
}

}  // namespace game
