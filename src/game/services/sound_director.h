#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace game {

/// What the player chose on the settings screen; kept in the encrypted store under a key of its own.
struct GameSettings {
  static constexpr std::string_view STORE_KEY = "Settings";
  engine::AudioLevels audio;
  /// On a display faster than 60 Hz: a frame per refresh instead of 60 a second.
  bool displayFrameRate = false;
  /// A short rumble in the hands when the line bites.
  bool vibration = true;
  /// No camera lean and no wind streaks: the screen moves only with the avatar.
  bool reduceMotion = false;
  /// The ghost of the best run plays beside the avatar.
  bool showGhost = true;
  /// Where the screen's size in pixels is a choice: fewer pixels for steadier frames.
  bool smootherDrawing = false;

  std::string ToJson() const;
  /// Missing or unreadable members keep their defaults.
  static GameSettings FromJson(std::string_view text);
  bool operator==(const GameSettings&) const = default;
};

/// Keeps the music to what is on screen (the calm loop in the menus, the lively one in a game), and
/// holds the player's settings: read from the store before the first sound, written back on every change.
class SoundDirector : public engine::ComponentOf<SoundDirector> {
 public:
  /// Reads the settings from the store and hands the levels to the scene's audio; starts the
  /// music the screen calls for.
  void LoadSettings(engine::KeyValueStore& store);
  const GameSettings& settings() const { return _settings; }
  /// Takes new settings, applies them and stores them.
  void ChangeSettings(const GameSettings& settings);

  void Start() override;
  void Update() override;

  /// The loop the screen calls for now.
  std::string_view WantedMusic() const;

 private:
  void FollowScreen();
  void FollowPresence();

  GameSettings _settings;
  engine::KeyValueStore* _store = nullptr;
  engine::Subscription _focusChanged, _applicationPaused;
};

}  // namespace game
