/*
 * Turns the player's settings into JSON and back, and steers the scene's audio service by them and
 * by the state of the game. LoadSettings remembers the store that ChangeSettings later writes to.
 * Update passes on the wanted loop and the pause state every frame, while focus and application
 * pauses arrive through the subscriptions made in Start.
 */
#include "game/services/sound_director.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"
#include "game/core/sounds.h"
#include "game/gameplay/game_manager.h"
#include "game/ui/game_pause.h"
#include "game/ui/level_finished_window.h"

namespace game {

std::string GameSettings::ToJson() const {
  // The keys must match those read in FromJson: one renamed on a single side falls back to its
  // default without a warning.
  nlohmann::ordered_json json{{"soundOn", audio.soundOn},
                              {"musicOn", audio.musicOn},
                              {"soundVolume", audio.soundVolume},
                              {"musicVolume", audio.musicVolume},
                              {"displayFrameRate", displayFrameRate},
                              {"vibration", vibration},
                              {"reduceMotion", reduceMotion},
                              {"showGhost", showGhost},
                              {"smootherDrawing", smootherDrawing}};
  return json.dump();
}

GameSettings GameSettings::FromJson(std::string_view text) {
  GameSettings settings;
  // With exceptions off, broken text gives a discarded value; that is no object, so it leaves by
  // the same way as valid JSON of another kind, such as [1].
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("[Settings] The stored settings are unreadable: the defaults are used");
    return settings;
  }
  // A member of the wrong type counts as missing: "soundOn": 1 is a number, so the default stays.
  auto flag = [&](const char* key, bool& into) {
    if (auto it = json.find(key); it != json.end() && it->is_boolean()) into = it->get<bool>();
  };
  // Volumes are held to 0..1: a stored 1.7 becomes 1 and -0.2 becomes 0. Whole numbers are
  // accepted too.
  auto share = [&](const char* key, float& into) {
    if (auto it = json.find(key); it != json.end() && it->is_number()) into = std::clamp(it->get<float>(), 0.0f, 1.0f);
  };
  flag("soundOn", settings.audio.soundOn);
  flag("musicOn", settings.audio.musicOn);
  share("soundVolume", settings.audio.soundVolume);
  share("musicVolume", settings.audio.musicVolume);
  flag("displayFrameRate", settings.displayFrameRate);
  flag("vibration", settings.vibration);
  flag("reduceMotion", settings.reduceMotion);
  flag("showGhost", settings.showGhost);
  flag("smootherDrawing", settings.smootherDrawing);
  return settings;
}

void SoundDirector::LoadSettings(engine::KeyValueStore& store) {
  // Only the address is kept, so the store has to outlive the last ChangeSettings call.
  _store = &store;
  if (store.HasKey(GameSettings::STORE_KEY))
    _settings = GameSettings::FromJson(store.GetString(GameSettings::STORE_KEY));
  auto& audio = scene().Service<engine::Audio>();
  audio.SetClickSound(std::string(Sounds::Click));
  // The levels go in before FollowScreen asks for music, so the first loop is requested with the
  // player's volumes already set.
  audio.SetLevels(_settings.audio);
  FollowScreen();
}

void SoundDirector::ChangeSettings(const GameSettings& settings) {
  if (settings == _settings) return;
  _settings = settings;
  scene().Service<engine::Audio>().SetLevels(_settings.audio);
  // Before LoadSettings there is no store, and a change then lasts only as long as this component.
  if (_store) _store->SetString(GameSettings::STORE_KEY, _settings.ToJson());
}

void SoundDirector::Start() {
  // Going away stops no frame at once (a minimised window stops them all), so it is heard at its event.
  _focusChanged = scene().FocusChanged.Subscribe([this](bool) { FollowPresence(); });
  _applicationPaused = scene().ApplicationPaused.Subscribe([this](bool) { FollowPresence(); });
  // The events tell only of changes, so the state at the start is read here once.
  FollowPresence();
}

void SoundDirector::Update() {
  FollowScreen();
  // Under the pause overlay the effects hold and the music is lowered.
  scene().Service<engine::Audio>().SetPaused(GamePause::Exists() && GamePause::Instance()->IsPaused());
}

void SoundDirector::FollowPresence() {
  // Both states are read afresh instead of using the event's value: a window that regains focus
  // while the application is still paused stays away.
  scene().Service<engine::Audio>().SetAway(!scene().focused() || scene().applicationPaused());
}

std::string_view SoundDirector::WantedMusic() const {
  // The game's end window belongs to the menus: the calm loop comes back with it.
  bool ended = LevelFinishedWindow::Exists() && LevelFinishedWindow::Instance()->IsOpen();
  bool playing = GameManager::Exists() && GameManager::Instance()->IsGameStarted && !ended;
  return playing ? Sounds::PlayMusic : Sounds::MenuMusic;
}

void SoundDirector::FollowScreen() { scene().Service<engine::Audio>().PlayMusic(WantedMusic()); }

}  // namespace game
