#include "game/gameplay/ghost.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/ui/label.h"
#include "game/core/game_texts.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/services/sound_director.h"

namespace game {
namespace {
// Clocks count frames of 1/60 s; one that lands this close to a whole frame is on it, so a run at
// one frame per step neither drifts from its frames nor falls between two of them.
double Snapped(double frames) {
  double whole = std::round(frames);
  return std::abs(frames - whole) < 1e-3 ? whole : frames;
}

// A game that keeps a ghost: the free run, or a campaign level (the practice stretch keeps none).
std::optional<GhostKey> KeyOf(const GameManager& manager) {
  if (manager.IsFreeRunMode()) return GhostKey{0, manager.DailyRunDay};
  if (manager.CurrentLevelID < 1) return std::nullopt;
  return GhostKey{manager.CurrentLevelID};
}

std::string MarkerText(int distance) { return "Best: " + std::to_string(distance) + " " + GameTexts::METERS_TEXT; }
}  // namespace

void GhostRunner::Start() {
  if (GameManager* manager = GameManager::Instance())
    _ended = manager->OnGameEnded.Subscribe([this](const GameResult& result) { OnGameEnded(result); });
  _settings = scene().FindObjectOfType<SoundDirector>(true);
  Hide();
}

void GhostRunner::OnDestroy() {
  _ended.Reset();
  // Whatever was handed over is written before the game goes.
  _writers.clear();
}

void GhostRunner::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_character);
  map.Remap(_rope);
  map.Remap(_ghost);
  map.Remap(_ghostLine);
  map.Remap(_camera);
  map.Remap(_marker);
  map.Remap(_markerText);
}

const GhostTrack* GhostRunner::KeptGhost(GhostKey key) {
  auto it = _kept.find(key.Id());
  if (it == _kept.end()) {
    std::optional<GhostTrack> track;
    const std::string path = engine::DataFolder::File(key.FileName());
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!path.empty() && engine::FileExists(path)) {
      // A file far larger than any ghost is not read at all.
      std::error_code sizeError;
      std::uintmax_t size = std::filesystem::file_size(path, sizeError);
      if (!sizeError && size <= GhostTrack::MAX_FILE_BYTES && engine::ReadWholeFile(path, bytes, error))
        track = GhostTrack::Decode(bytes, key);
      // Only a ghost: the game goes on without it, and the next one kept replaces the file.
      if (!track) engine::Log::Info("[Ghost] " + key.FileName() + " is damaged or not ours; it is ignored");
    }
    it = _kept.emplace(key.Id(), std::move(track)).first;
  }
  return it->second ? &*it->second : nullptr;
}

void GhostRunner::FlushWrites() {
  for (auto& [level, writer] : _writers) writer->Flush();
}

bool GhostRunner::ShowGhost() {
  SoundDirector* settings = _settings.Get();
  return !settings || settings->settings().showGhost;
}

void GhostRunner::Hide() {
  if (engine::GameObject* ghost = _ghost.Get()) ghost->SetActive(false);
  if (engine::LineRenderer* line = _ghostLine.Get()) line->SetEnabled(false);
  if (engine::GameObject* marker = _marker.Get()) marker->SetActive(false);
}

void GhostRunner::Show(const GhostFrame& frame) {
  engine::GameObject* ghost = _ghost.Get();
  ghost->SetActive(true);
  ghost->transform().SetPosition(engine::Vector3{frame.position.x, frame.position.y, 0});
  engine::LineRenderer* line = _ghostLine.Get();
  line->SetEnabled(frame.lineOut);
  if (frame.lineOut) {
    line->SetPositionCount(std::size_t{2});
    line->SetPosition(std::size_t{0}, engine::Vector3{frame.lineEnd.x, frame.lineEnd.y, 0});
    line->SetPosition(std::size_t{1}, engine::Vector3{frame.position.x, frame.position.y, 0});
  }
  if (engine::GameObject* marker = _marker.Get()) {
    bool ahead = frame.position.x > _camera->visibleRect().max.x + 0.3f;
    marker->SetActive(ahead);
    if (ahead && _markerText) {
      std::string text = MarkerText(_shown->distance);
      if (_markerText->text != text) _markerText->text = text;
    }
  }
}

void GhostRunner::Record(float deltaTime) {
  Character& avatar = *_character;
  GhostFrame now;
  now.position = avatar.transform().position();
  RopeSystem& rope = *_rope;
  now.lineOut = rope.IsRopeAttached && !rope.RopePositions().empty();
  if (now.lineOut) now.lineEnd = rope.RopePositions().back();
  if (_recording.frames.empty()) {
    _recording.frames.push_back(now);
    _nextFrame = 1;
  } else {
    _clock = Snapped(_clock + static_cast<double>(deltaTime) * GhostTrack::FRAMES_PER_SECOND);
    // At a display faster than 60 Hz a frame of the track falls between two drawn ones.
    for (; static_cast<double>(_nextFrame) <= _clock; ++_nextFrame) {
      double span = _clock - _lastClock;
      auto t = static_cast<float>(span > 0 ? (static_cast<double>(_nextFrame) - _lastClock) / span : 1.0);
      GhostFrame f = now;
      f.position = {_last.position.x + (now.position.x - _last.position.x) * t,
                    _last.position.y + (now.position.y - _last.position.y) * t};
      _recording.frames.push_back(f);
    }
  }
  _last = now;
  _lastClock = _clock;
}

void GhostRunner::PostPhysicsUpdate() {
  GameManager* manager = GameManager::Instance();
  Character* avatar = _character.Get();
  std::optional<GhostKey> key = manager ? KeyOf(*manager) : std::nullopt;
  bool flying = key && avatar && manager->IsGameStarted && avatar->IsSwinging && avatar->IsAlive;
  if (!flying) {
    // Back on the start zone the attempt starts over, and so does its path; at the end of a game the
    // path was taken as the result was settled.
    _flying = false;
    _playing = false;
    _shown = nullptr;
    Hide();
    return;
  }
  float deltaTime = scene().time.deltaTime;
  if (!_flying) {
    _flying = true;
    _recording = GhostTrack{};
    _recording.key = *key;
    _clock = _lastClock = 0;
    _shown = KeptGhost(*key);
    _playing = _shown != nullptr;
  }
  Record(deltaTime);
  if (!_playing) return;
  std::optional<GhostFrame> frame = ShowGhost() ? _shown->At(_clock) : std::nullopt;
  if (frame) {
    Show(*frame);
  } else {
    Hide();
    // Past its end the ghost is gone for this attempt; switched off it only waits.
    if (ShowGhost()) _playing = false;
  }
}

void GhostRunner::OnGameEnded(const GameResult& result) {
  GameManager* manager = GameManager::Instance();
  std::optional<GhostKey> key = manager ? KeyOf(*manager) : std::nullopt;
  bool flying = _flying;
  _flying = false;
  _playing = false;
  _shown = nullptr;
  Hide();
  if (!key || !flying || _recording.frames.empty() || !(_recording.key == *key)) return;
  bool keep = key->IsDaily()         ? result.hasBeatDailyBest
              : result.isFreeRunMode ? result.hasBeatRecord
                                     : result.Completed() && !KeptGhost(*key);
  if (!keep) return;
  GhostTrack track = std::move(_recording);
  _recording = GhostTrack{};
  track.distance = result.distanceTraveled;
  Keep(std::move(track));
}

void GhostRunner::Keep(GhostTrack track) {
  const std::string path = engine::DataFolder::File(track.key.FileName());
  std::vector<std::uint8_t> bytes = track.Encode();
  // The next game plays the ghost as its file holds it.
  track.Quantize();
  int level = track.key.Id();
  bool daily = track.key.IsDaily();
  _kept[level] = std::move(track);
  if (path.empty()) return;
  if (daily) RemoveOtherDays(level);
  auto& writer = _writers[level];
  if (!writer) writer = std::make_shared<engine::FileWriter>(path, "");
  writer->Submit(std::move(bytes));
}

void GhostRunner::RemoveOtherDays(int day) {
  // Only the newest day's ghost is worth its room: an older day's chain never comes back.
  const std::string keep = GhostKey{0, day}.FileName();
  std::error_code error;
  std::filesystem::path folder = std::filesystem::path(engine::DataFolder::File(keep)).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(GhostKey::DAILY_PREFIX, 0) != 0 || name == keep) continue;
    for (auto it = _writers.begin(); it != _writers.end(); ++it)
      if (GhostKey{0, it->first}.FileName() == name) {
        _writers.erase(it);
        break;
      }
    _kept.erase(std::atoi(name.c_str() + std::char_traits<char>::length(GhostKey::DAILY_PREFIX)));
    std::error_code ignored;
    std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace game
