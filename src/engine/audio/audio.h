#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

/// How loud the player wants things; sound is the effects, music the loops.
struct AudioLevels {
  bool soundOn = true;
  bool musicOn = true;
  float soundVolume = 1.0f;  ///< 0..1
  float musicVolume = 0.7f;  ///< 0..1
  bool operator==(const AudioLevels&) const = default;
};

/// One effect that started: which, in which frame, on which channel (-1: no device, nothing heard).
struct SoundStart {
  std::string name;
  long frame = 0;
  int channel = -1;
};

/// The scene's sound: a few effect channels (the oldest voice gives way when all are busy) and two
/// music channels that cross-fade between loops. The game names sounds by file stem; the mixing runs
/// on the audio device's own thread. Without a device everything is asked for and nothing is heard.
class Audio : public SceneService {
 public:
  static constexpr int EFFECT_CHANNELS = 8;
  /// Music under an advert or a pause, as a share of its volume.
  static constexpr float DUCKED_SHARE = 0.3f;

  explicit Audio(Scene& scene);
  ~Audio() override;

  /// Opens the output device and loads every .ogg in `folder` by its file stem. Where no device
  /// opens the game stays silent: one line of information, nothing else. `driver` picks SDL's audio
  /// driver when the environment does not (headless runs pass "dummy"); empty: the system's own.
  bool Open(const std::string& folder, const std::string& driver = "");
  /// Opens as Open does, on a thread of its own, once the first frame has been shown and the sounds
  /// are in (AssetsComplete; the page fetches them after that frame, and opens them between frames):
  /// a window's first picture does not wait for the device and the sounds. Until they are ready an effect asked for is
  /// skipped quietly, and the loop asked for fades in when they are.
  void OpenAfterFirstFrame(const std::string& folder, const std::string& driver = "");
  /// Closes the device; a start still opening is waited for first.
  void Close();
  bool isOpen() const;
  /// The sounds loaded, by name.
  std::vector<std::string> Loaded() const;

  /// Starts an effect; where every channel is busy the one playing longest stops for it.
  void Play(std::string_view name);
  /// Starts an effect unless the same one started less than `gapSeconds` of real time ago (a burst
  /// of the same moment, such as a payout's icons landing, is heard as a patter, not a drone).
  void PlayThrottled(std::string_view name, float gapSeconds);
  /// Plays the button press sound (set by the game with SetClickSound).
  void PlayClick() {
    if (!_clickSound.empty()) Play(_clickSound);
  }
  void SetClickSound(std::string name) { _clickSound = std::move(name); }

  /// Cross-fades to the named loop over `fadeSeconds`; the same loop again changes nothing.
  void PlayMusic(std::string_view name, float fadeSeconds = 0.8f);
  /// The loop playing or fading in, empty when none.
  const std::string& music() const { return _music; }

  /// Lowers the music while something covers the game (the advert screen).
  void SetDucked(bool ducked);
  bool ducked() const { return _ducked; }
  /// The game is paused: effects hold where they are and no new one starts but a button's press; the
  /// music is lowered.
  void SetPaused(bool paused);
  bool paused() const { return _paused; }
  /// The game is away (its window unfocused, minimised, in the background): nothing is heard until
  /// it is back, the music included.
  void SetAway(bool away);
  bool away() const { return _away; }

  void SetLevels(const AudioLevels& levels);
  const AudioLevels& levels() const { return _levels; }
  /// Raised after every change of the levels (the settings store them).
  Event<const AudioLevels&> LevelsChanged;

  /// The music's loudness now, 0..1, after its volume, the cross-fade and ducking.
  float musicLoudness() const;
  /// Whether an effect is sounding on the device (false without one).
  bool effectsSounding() const;
  /// Every effect started since the last TakeStarted, oldest first (kept for a few hundred).
  std::vector<SoundStart> TakeStarted();
  const std::vector<SoundStart>& started() const { return _started; }

  /// Advances the cross-fade and volumes; runs every frame on the scene's ticker.
  void Tick(float realSeconds);

  struct Device;  // what the mixer holds, in audio.cpp

 private:
  void ApplyVolumes();
  /// The device with every sound loaded, or null (told in the log why).
  static std::unique_ptr<Device> OpenDevice(const std::string& folder, const std::string& driver);
  /// Takes an opened device into use; the loop asked for starts, fading in when `fadeIn`.
  void Adopt(std::unique_ptr<Device> device, bool fadeIn);
  /// Starts the opening thread when its frame has come, and takes its device when it is done.
  void TickOpening();

  Scene& _scene;
  std::unique_ptr<Device> _device;
  // A start after the first frame: asked for, its thread, and what it opened.
  bool _openAsked = false;
  long _openAfterFrame = 0;
  std::string _openFolder, _openDriver;
  std::thread _opener;
  std::atomic<bool> _openerDone{false};
  std::unique_ptr<Device> _opened;
  Subscription _ticker;
  AudioLevels _levels;
  std::string _clickSound;
  std::string _music;
  std::string _fadingOut;
  float _fade = 1.0f;  // 0..1 progress of the cross-fade
  float _fadeSeconds = 0.8f;
  float _duckShare = 1.0f;  // eased towards its target so ducking never clicks
  bool _ducked = false;
  bool _paused = false;
  bool _away = false;
  std::vector<SoundStart> _started;
  std::unordered_map<std::string, double> _lastThrottled;
};

}  // namespace engine
