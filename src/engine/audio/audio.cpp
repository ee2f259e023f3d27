#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kAudioMusicChannels = 2;
constexpr int kAudioRate = 44100;
// 1024 frames: 23 ms a buffer, short enough that a press is heard at once, long enough not to crackle.
constexpr int kAudioBufferFrames = 1024;
constexpr float kAudioDuckSpeed = 4.0f;  // share of the volume per second
constexpr std::size_t kAudioStartsKept = 512;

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

int AudioMixVolume(float share) {
  return std::clamp(static_cast<int>(share * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}
}  // namespace

struct Audio::Device {
  std::map<std::string, Mix_Chunk*, std::less<>> chunks;
  std::array<std::string, kAudioMusicChannels> musicOn{};  // the loop on each music channel
  int musicChannel = 0;                               // the channel of the loop fading in or playing
  std::array<Uint64, kEffectChannels> startedAt{};
  std::array<int, kAudioMusicChannels + kEffectChannels> volume{};
  std::set<std::string, std::less<>> missing;  // told once each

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

Audio::Audio(Scene& scene) : scene_(scene) {
  ticker_ = scene.AddFrameTicker([this] { Tick(scene_.time.unscaledDeltaTime); });
}

Audio::~Audio() { Close(); }

bool Audio::Open(const std::string& folder, const std::string& driver) {
  if (device_) return true;
  if (!std::getenv("SDL_AUDIODRIVER")) {
    std::string drivers = driver.empty() ? AudioSystemDrivers() : driver;
    if (drivers.empty()) {
      Log::Info("No sound: this system has no audio output; the game plays on silent");
      return false;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  // SDL's own words are left out: they may come from a sound server and read as a fault, which this is not.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("No sound: no audio device opened; the game plays on silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 2, kAudioBufferFrames) != 0) {
    Log::Info("No sound: the audio device did not open; the game plays on silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kAudioMusicChannels + kEffectChannels);
  Mix_ReserveChannels(kAudioMusicChannels);
  device_ = std::make_unique<Device>();
  device_->volume.fill(-1);
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  if (error) Log::Warning("Cannot read the sounds in " + folder + ": " + error.message());
  for (const auto& path : files) {
    if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()))
      device_->chunks[path.stem().string()] = chunk;
    else
      Log::Warning("Cannot read the sound " + path.string() + ": " + Mix_GetError());
  }
  // A loop asked for before the device opened starts now, at full share.
  if (!music_.empty()) {
    fade_ = 1;
    fadingOut_.clear();
    device_->StartLoop(device_->musicChannel, music_);
  }
  ApplyVolumes();
  return true;
}

void Audio::Close() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : device_->chunks) Mix_FreeChunk(chunk);
  device_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::isOpen() const { return device_ != nullptr; }

std::vector<std::string> Audio::Loaded() const {
  std::vector<std::string> names;
  if (device_)
    for (const auto& [name, chunk] : device_->chunks) names.push_back(name);
  return names;
}

void Audio::Play(std::string_view name) {
  if (!levels_.soundOn || away_ || name.empty()) return;
  // A paused game makes no sound, but the buttons of its pause overlay still answer a press.
  if (paused_ && name != clickSound_) return;
  SoundStart start{std::string(name), scene_.time.frameCount, -1};
  if (device_) {
    if (Mix_Chunk* chunk = device_->Find(name)) {
      // A free effect channel, else the one that has played longest.
      int channel = -1;
      Uint64 oldest = ~Uint64{0};
      for (int i = 0; i < kEffectChannels; ++i) {
        if (!Mix_Playing(kAudioMusicChannels + i)) {
          channel = i;
          break;
        }
        if (device_->startedAt[i] < oldest) {
          oldest = device_->startedAt[i];
          channel = i;
        }
      }
      int mixChannel = kAudioMusicChannels + channel;
      Mix_HaltChannel(mixChannel);
      device_->SetVolume(mixChannel, AudioMixVolume(levels_.soundVolume));
      if (Mix_PlayChannel(mixChannel, chunk, 0) == mixChannel) {
        device_->startedAt[channel] = SDL_GetPerformanceCounter();
        start.channel = channel;
      }
    }
  }
  if (started_.size() >= kAudioStartsKept) started_.erase(started_.begin(), started_.begin() + kAudioStartsKept / 2);
  started_.push_back(std::move(start));
}

void Audio::PlayThrottled(std::string_view name, float gapSeconds) {
  if (!levels_.soundOn || paused_) return;
  double now = scene_.time.unscaledTime;
  auto [it, first] = lastThrottled_.try_emplace(std::string(name), now);
  if (!first && now - it->second < gapSeconds) return;
  it->second = now;
  Play(name);
}

void Audio::PlayMusic(std::string_view name, float fadeSeconds) {
  if (name == music_) return;
  fadingOut_ = music_;
  music_ = std::string(name);
  fadeSeconds_ = fadeSeconds;
  fade_ = fadeSeconds > 0 ? 0.0f : 1.0f;
  if (device_) {
    // The loop that was fading out when another fade began stops; the one playing fades out.
    int next = 1 - device_->musicChannel;
    device_->StartLoop(next, music_);
    device_->musicChannel = next;
  }
  ApplyVolumes();
}

void Audio::SetDucked(bool ducked) { ducked_ = ducked; }

void Audio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (device_)
    for (int i = 0; i < kEffectChannels; ++i) {
      if (paused)
        Mix_Pause(kAudioMusicChannels + i);
      else if (!away_)
        Mix_Resume(kAudioMusicChannels + i);
    }
}

void Audio::SetAway(bool away) {
  if (away == away_) return;
  away_ = away;
  if (!device_) return;
  if (away) {
    Mix_Pause(-1);
    return;
  }
  for (int channel = 0; channel < kAudioMusicChannels; ++channel) Mix_Resume(channel);
  if (!paused_)
    for (int i = 0; i < kEffectChannels; ++i) Mix_Resume(kAudioMusicChannels + i);
}

void Audio::SetLevels(const AudioLevels& levels) {
  AudioLevels clamped = levels;
  clamped.soundVolume = std::clamp(levels.soundVolume, 0.0f, 1.0f);
  clamped.musicVolume = std::clamp(levels.musicVolume, 0.0f, 1.0f);
  if (clamped == levels_) return;
  // Sound off silences what is sounding too, not only what comes next.
  if (levels_.soundOn && !clamped.soundOn && device_)
    for (int i = 0; i < kEffectChannels; ++i) Mix_HaltChannel(kAudioMusicChannels + i);
  levels_ = clamped;
  ApplyVolumes();
  LevelsChanged.Invoke(levels_);
}

float Audio::musicLoudness() const {
  if (!levels_.musicOn || music_.empty()) return 0;
  return levels_.musicVolume * duckShare_ * fade_;
}

std::vector<SoundStart> Audio::TakeStarted() {
  std::vector<SoundStart> out;
  out.swap(started_);
  return out;
}

void Audio::Tick(float realSeconds) {
  float target = ducked_ || paused_ ? kDuckedShare : 1.0f;
  if (duckShare_ < target) duckShare_ = std::min(target, duckShare_ + kAudioDuckSpeed * realSeconds);
  if (duckShare_ > target) duckShare_ = std::max(target, duckShare_ - kAudioDuckSpeed * realSeconds);
  if (fade_ < 1) {
    fade_ = fadeSeconds_ > 0 ? std::min(1.0f, fade_ + realSeconds / fadeSeconds_) : 1.0f;
    if (fade_ >= 1 && device_) device_->StartLoop(1 - device_->musicChannel, "");
    if (fade_ >= 1) fadingOut_.clear();
  }
  ApplyVolumes();
}

void Audio::ApplyVolumes() {
  if (!device_) return;
  float music = levels_.musicOn ? levels_.musicVolume * duckShare_ : 0.0f;
  device_->SetVolume(device_->musicChannel, AudioMixVolume(music * fade_));
  device_->SetVolume(1 - device_->musicChannel, AudioMixVolume(music * (1 - fade_)));
}

}  // namespace engine
