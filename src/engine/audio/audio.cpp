#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int AUDIO_MUSIC_CHANNELS = 2;
constexpr int AUDIO_RATE = 44100;
// 1024 frames: 23 ms a buffer, short enough that a press is heard at once, long enough not to crackle.
constexpr int AUDIO_BUFFER_FRAMES = 1024;
constexpr float AUDIO_DUCK_SPEED = 4.0f;  // share of the volume per second
constexpr std::size_t AUDIO_STARTS_KEPT = 512;
// A loop whose sounds were ready only after the first frame comes in over this long.
constexpr float AUDIO_LATE_MUSIC_FADE = 1.0f;
// The longest music loop is a few hundred KB; the bound only keeps a wrong file from filling the memory.
constexpr std::size_t MAX_SOUND_FILE_BYTES = std::size_t(16) << 20;

// The drivers to try, in SDL's order, as one comma-separated hint. ALSA and sndio (which plays
// through ALSA here) are left out where the system has no sound card: they would print their
// complaints to the terminal before giving up. The file and null drivers are SDL's on demand only.
std::string AudioSystemDrivers() {
  std::error_code error;
  bool cards = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
    cards |= entry.path().filename().string().rfind("pcm", 0) == 0;
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name == "disk" || name == "dummy" || ((name == "alsa" || name == "sndio") && !cards)) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

}  // namespace

// The mix never reaches full scale: a limiter on the summed output holds its peaks at -1 dBFS,
// taking the gain down at once and giving it back over about a tenth of a second.
constexpr float AUDIO_LIMIT_CEILING = 0.89f;
constexpr float AUDIO_LIMIT_RELEASE_SECONDS = 0.1f;

struct AudioLimiter {
  float gain = 1;
  float release = 0;
  int channels = 2;

  /// Set to the device as it opened (the rate and channels may differ from those asked for).
  void Open(int rate, int deviceChannels) {
    channels = std::max(deviceChannels, 1);
    release = 1 - std::exp(-1.0f / (AUDIO_LIMIT_RELEASE_SECONDS * float(std::max(rate, 1))));
  }
  /// Limits interleaved frames of `channels` samples in place.
  void Run(float* samples, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
      float* frame = samples + f * std::size_t(channels);
      float peak = 0;
      for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
      float wanted = peak * gain > AUDIO_LIMIT_CEILING ? AUDIO_LIMIT_CEILING / peak : 1.0f;
      gain = wanted < gain ? wanted : gain + (wanted - gain) * release;
      for (int c = 0; c < channels; ++c)
        frame[c] = std::clamp(frame[c] * gain, -AUDIO_LIMIT_CEILING, AUDIO_LIMIT_CEILING);
    }
  }
};

namespace {
// Mixed in floating point, so a sum of voices past full scale is not clipped before the limiter.
void AudioLimitMix(void* data, Uint8* stream, int bytes) {
  auto* limiter = static_cast<AudioLimiter*>(data);
  std::size_t frames = std::size_t(bytes) / sizeof(float) / std::size_t(limiter->channels);
  limiter->Run(reinterpret_cast<float*>(stream), frames);
}

int AudioMixVolume(float share) {
  return std::clamp(static_cast<int>(share * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}
}  // namespace

struct Audio::Device {
  std::map<std::string, Mix_Chunk*, std::less<>> chunks;
  std::array<std::string, AUDIO_MUSIC_CHANNELS> musicOn{};  // the loop on each music channel
  int musicChannel = 0;                                     // the channel of the loop fading in or playing
  std::array<Uint64, EFFECT_CHANNELS> startedAt{};
  std::array<int, AUDIO_MUSIC_CHANNELS + EFFECT_CHANNELS> volume{};
  std::set<std::string, std::less<>> missing;  // told once each
  AudioLimiter limiter;                        // the audio thread's alone

  Mix_Chunk* Find(std::string_view name) {
    auto it = chunks.find(name);
    if (it != chunks.end()) return it->second;
    if (missing.insert(std::string(name)).second) Log::Warning("No sound named " + std::string(name));
    return nullptr;
  }
  void SetVolume(int channel, int v) {
    if (volume[channel] == v) return;
    volume[channel] = v;
    Mix_Volume(channel, v);
  }
  void StartLoop(int channel, const std::string& name) {
    Mix_HaltChannel(channel);
    musicOn[channel] = name;
    if (name.empty()) return;
    if (Mix_Chunk* chunk = Find(name)) {
      volume[channel] = -1;
      SetVolume(channel, 0);
      Mix_PlayChannel(channel, chunk, -1);
    }
  }
};

Audio::Audio(Scene& scene) : _scene(scene) {
  _ticker = scene.AddFrameTicker([this] { Tick(_scene.time.unscaledDeltaTime); });
}

Audio::~Audio() { Close(); }

std::unique_ptr<Audio::Device> Audio::OpenDevice(const std::string& folder, const std::string& driver) {
  if (!std::getenv("SDL_AUDIODRIVER")) {
    std::string drivers = driver.empty() ? AudioSystemDrivers() : driver;
    if (drivers.empty()) {
      Log::Info("No sound: this system has no audio output; the game plays on silent");
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  // SDL's own words are left out: they may come from a sound server and read as a fault, which this is not.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("No sound: no audio device opened; the game plays on silent");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(AUDIO_RATE, AUDIO_F32SYS, 2, AUDIO_BUFFER_FRAMES) != 0) {
    Log::Info("No sound: the audio device did not open; the game plays on silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(AUDIO_MUSIC_CHANNELS + EFFECT_CHANNELS);
  Mix_ReserveChannels(AUDIO_MUSIC_CHANNELS);
  auto device = std::make_unique<Device>();
  device->volume.fill(-1);
  int rate = AUDIO_RATE, channels = 2;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  device->limiter.Open(rate, channels);
  Mix_SetPostMix(AudioLimitMix, &device->limiter);
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  if (error) Log::Warning("Cannot read the sounds in " + folder + ": " + error.message());
  for (const auto& path : files) {
    std::string problem;
    auto bytes = ReadRegularFile(path.string(), MAX_SOUND_FILE_BYTES, problem);
    Mix_Chunk* chunk = nullptr;
    if (bytes) {
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
      if (!chunk) problem = Mix_GetError();
    }
    if (chunk)
      device->chunks[path.stem().string()] = chunk;
    else
      Log::Warning("Cannot read the sound " + path.string() + ": " + problem);
  }
  return device;
}

void Audio::Adopt(std::unique_ptr<Device> device, bool fadeIn) {
  _device = std::move(device);
  if (!_music.empty()) {
    // A loop asked for before the device opened starts now: at full share when it opened before the
    // first frame, fading in when it comes later.
    _fade = fadeIn ? 0.0f : 1.0f;
    if (fadeIn) _fadeSeconds = AUDIO_LATE_MUSIC_FADE;
    _fadingOut.clear();
    _device->StartLoop(_device->musicChannel, _music);
  }
  if (_away) Mix_Pause(-1);
  ApplyVolumes();
}

bool Audio::Open(const std::string& folder, const std::string& driver) {
  if (_opener.joinable()) _opener.join();
  if (_opened) Adopt(std::move(_opened), false);
  _openAsked = false;
  if (_device) return true;
  auto device = OpenDevice(folder, driver);
  if (!device) return false;
  Adopt(std::move(device), false);
  return true;
}

void Audio::OpenAfterFirstFrame(const std::string& folder, const std::string& driver) {
  if (_device || _openAsked) return;
  _openAsked = true;
  _openFolder = folder;
  _openDriver = driver;
  _openAfterFrame = _scene.time.frameCount + 1;
}

void Audio::TickOpening() {
  if (!_openAsked) return;
  // The sounds may come after the first frame too (the browser's page fetches them then).
  bool due = _scene.time.frameCount > _openAfterFrame && AssetsComplete();
#ifdef __EMSCRIPTEN__
  // No threads in the page: it opens between frames.
  if (!due) return;
  _openAsked = false;
  if (auto device = OpenDevice(_openFolder, _openDriver)) Adopt(std::move(device), true);
  return;
#endif
  if (!_opener.joinable()) {
    if (!due) return;
    _openerDone = false;
    _opener = std::thread([this] {
      _opened = OpenDevice(_openFolder, _openDriver);
      // SDL keeps its error text per thread; a thread not its own must give that back itself.
      SDL_TLSCleanup();
      _openerDone = true;
    });
    return;
  }
  if (!_openerDone) return;
  _opener.join();
  _openAsked = false;
  if (_opened) Adopt(std::move(_opened), true);
}

void Audio::Close() {
  if (_opener.joinable()) _opener.join();
  _openAsked = false;
  if (_opened) _device = std::move(_opened);
  if (!_device) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [name, chunk] : _device->chunks) Mix_FreeChunk(chunk);
  _device.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::isOpen() const { return _device != nullptr; }

std::vector<std::string> Audio::Loaded() const {
  std::vector<std::string> names;
  if (_device)
    for (const auto& [name, chunk] : _device->chunks) names.push_back(name);
  return names;
}

void Audio::Play(std::string_view name) {
  if (!_levels.soundOn || _away || name.empty()) return;
  // A paused game makes no sound, but the buttons of its pause overlay still answer a press.
  if (_paused && name != _clickSound) return;
  SoundStart start{std::string(name), _scene.time.frameCount, -1};
  if (_device) {
    if (Mix_Chunk* chunk = _device->Find(name)) {
      // A free effect channel, else the one that has played longest.
      int channel = -1;
      Uint64 oldest = ~Uint64{0};
      for (int i = 0; i < EFFECT_CHANNELS; ++i) {
        if (!Mix_Playing(AUDIO_MUSIC_CHANNELS + i)) {
          channel = i;
          break;
        }
        if (_device->startedAt[i] < oldest) {
          oldest = _device->startedAt[i];
          channel = i;
        }
      }
      int mixChannel = AUDIO_MUSIC_CHANNELS + channel;
      Mix_HaltChannel(mixChannel);
      _device->SetVolume(mixChannel, AudioMixVolume(_levels.soundVolume));
      if (Mix_PlayChannel(mixChannel, chunk, 0) == mixChannel) {
        _device->startedAt[channel] = SDL_GetPerformanceCounter();
        start.channel = channel;
      }
    }
  }
  if (_started.size() >= AUDIO_STARTS_KEPT) _started.erase(_started.begin(), _started.begin() + AUDIO_STARTS_KEPT / 2);
  _started.push_back(std::move(start));
}

void Audio::PlayThrottled(std::string_view name, float gapSeconds) {
  if (!_levels.soundOn || _paused) return;
  double now = _scene.time.unscaledTime;
  auto [it, first] = _lastThrottled.try_emplace(std::string(name), now);
  if (!first && now - it->second < gapSeconds) return;
  it->second = now;
  Play(name);
}

void Audio::PlayMusic(std::string_view name, float fadeSeconds) {
  if (name == _music) return;
  _fadingOut = _music;
  _music = std::string(name);
  _fadeSeconds = fadeSeconds;
  _fade = fadeSeconds > 0 ? 0.0f : 1.0f;
  if (_device) {
    // The loop that was fading out when another fade began stops; the one playing fades out.
    int next = 1 - _device->musicChannel;
    _device->StartLoop(next, _music);
    _device->musicChannel = next;
  }
  ApplyVolumes();
}

void Audio::SetDucked(bool ducked) { _ducked = ducked; }

void Audio::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (_device)
    for (int i = 0; i < EFFECT_CHANNELS; ++i) {
      if (paused)
        Mix_Pause(AUDIO_MUSIC_CHANNELS + i);
      else if (!_away)
        Mix_Resume(AUDIO_MUSIC_CHANNELS + i);
    }
}

void Audio::SetAway(bool away) {
  if (away == _away) return;
  _away = away;
  if (!_device) return;
  if (away) {
    Mix_Pause(-1);
    return;
  }
  for (int channel = 0; channel < AUDIO_MUSIC_CHANNELS; ++channel) Mix_Resume(channel);
  if (!_paused)
    for (int i = 0; i < EFFECT_CHANNELS; ++i) Mix_Resume(AUDIO_MUSIC_CHANNELS + i);
}

void Audio::SetLevels(const AudioLevels& levels) {
  AudioLevels clamped = levels;
  clamped.soundVolume = std::clamp(levels.soundVolume, 0.0f, 1.0f);
  clamped.musicVolume = std::clamp(levels.musicVolume, 0.0f, 1.0f);
  if (clamped == _levels) return;
  // Sound off silences what is sounding too, not only what comes next.
  if (_levels.soundOn && !clamped.soundOn && _device)
    for (int i = 0; i < EFFECT_CHANNELS; ++i) Mix_HaltChannel(AUDIO_MUSIC_CHANNELS + i);
  _levels = clamped;
  ApplyVolumes();
  LevelsChanged.Invoke(_levels);
}

float Audio::musicLoudness() const {
  if (!_levels.musicOn || _music.empty()) return 0;
  return _levels.musicVolume * _duckShare * _fade;
}

bool Audio::effectsSounding() const {
  if (!_device) return false;
  for (int i = 0; i < EFFECT_CHANNELS; ++i)
    if (Mix_Playing(AUDIO_MUSIC_CHANNELS + i)) return true;
  return false;
}

std::vector<SoundStart> Audio::TakeStarted() {
  std::vector<SoundStart> out;
  out.swap(_started);
  return out;
}

void Audio::Tick(float realSeconds) {
  TickOpening();
  float target = _ducked || _paused ? DUCKED_SHARE : 1.0f;
  if (_duckShare < target) _duckShare = std::min(target, _duckShare + AUDIO_DUCK_SPEED * realSeconds);
  if (_duckShare > target) _duckShare = std::max(target, _duckShare - AUDIO_DUCK_SPEED * realSeconds);
  if (_fade < 1) {
    _fade = _fadeSeconds > 0 ? std::min(1.0f, _fade + realSeconds / _fadeSeconds) : 1.0f;
    if (_fade >= 1 && _device) _device->StartLoop(1 - _device->musicChannel, "");
    if (_fade >= 1) _fadingOut.clear();
  }
  ApplyVolumes();
}

void Audio::ApplyVolumes() {
  if (!_device) return;
  float music = _levels.musicOn ? _levels.musicVolume * _duckShare : 0.0f;
  _device->SetVolume(_device->musicChannel, AudioMixVolume(music * _fade));
  _device->SetVolume(1 - _device->musicChannel, AudioMixVolume(music * (1 - _fade)));
}

}  // namespace engine
