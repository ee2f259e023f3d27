#pragma once
#include <map>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/required_references.h"
#include "game/gameplay/ghost_track.h"

namespace engine {
class Camera;
class FileWriter;
class Label;
class LineRenderer;
}  // namespace engine

namespace game {

class Character;
class RopeSystem;
class SoundDirector;
struct GameResult;

/// The ghost of the best run: records the avatar's path through every game from its first jump,
/// keeps the free run's when it sets a new record and a level's at its first completion (each in a
/// file of its own in the data folder), and plays the kept one back beside the avatar in the next
/// games, as a translucent avatar with its line. While it is ahead out of view a marker at the top
/// of the screen says how far it went.
class GhostRunner : public engine::ComponentOf<GhostRunner> {
 public:
  engine::Ref<Character> _character;
  engine::Ref<RopeSystem> _rope;
  /// The translucent avatar, moved along the kept path; hidden while no ghost runs.
  engine::Ref<engine::GameObject> _ghost;
  engine::Ref<engine::LineRenderer> _ghostLine;
  engine::Ref<engine::Camera> _camera;
  /// The marker of a ghost ahead out of view, and its text ("Best: 312 m"); optional.
  engine::Ref<engine::GameObject> _marker;
  engine::Ref<engine::Label> _markerText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_character", _character);
    required.Add("_rope", _rope);
    required.Add("_ghost", _ghost);
    required.Add("_ghostLine", _ghostLine);
    required.Add("_camera", _camera);
  }

  /// The kept ghost of that game, read from its file the first time it is asked for; none when
  /// there is none, or its file is damaged or not ours.
  const GhostTrack* KeptGhost(GhostKey key);
  /// The ghost being played back now, if any.
  const GhostTrack* Playing() const { return _playing ? _shown : nullptr; }
  /// The frames recorded since the current game's first jump.
  const GhostTrack& Recording() const { return _recording; }
  /// Waits for every ghost handed to the writers to be on disk.
  void FlushWrites();

  void Start() override;
  /// After the physics step, so the path is what the player saw and the ghost moves with the avatar.
  void PostPhysicsUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnGameEnded(const GameResult& result);
  void Keep(GhostTrack track);
  /// Removes the ghost files of every daily run but `day`'s.
  void RemoveOtherDays(int day);
  bool ShowGhost();
  void Hide();
  void Show(const GhostFrame& frame);
  void Record(float deltaTime);

  GhostTrack _recording;
  bool _flying = false;
  double _clock = 0;  ///< game seconds since the first jump
  long _nextFrame = 0;
  GhostFrame _last;  ///< the avatar last frame, to place a frame that falls between two drawn ones
  double _lastClock = 0;
  const GhostTrack* _shown = nullptr;
  bool _playing = false;
  std::map<int, std::optional<GhostTrack>> _kept;
  std::map<int, std::shared_ptr<engine::FileWriter>> _writers;  ///< one per file, made at its first write
  engine::Ref<SoundDirector> _settings;
  engine::Subscription _ended;
};

}  // namespace game
