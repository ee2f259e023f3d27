#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/world_setup.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {
struct GameResult;
}

namespace app {

/// What the run plays.
enum class PlayMode { Title, Level, FreeRun, Sandbox };

/// Starts the chosen game once the scene has woken, and (with `attempts`) tries again after each
/// failed game until one is completed or the attempts are used up, then quits.
class GameSession : public engine::ComponentOf<GameSession> {
 public:
  PlayMode mode = PlayMode::Level;
  int levelID = 1;
  int attempts = 0;        ///< 0: play on forever; otherwise quit after this many games or the first completed one
  bool keepLives = false;  ///< top the lives up after each game (practice and autoplay)
  World world;

  int gamesEnded() const { return _gamesEnded; }
  int gamesCompleted() const { return _gamesCompleted; }

  void Start() override;

 private:
  void OnEnded(const game::GameResult& result);
  engine::Subscription _ended;
  int _gamesEnded = 0, _gamesCompleted = 0;
};

/// How well the built-in player plays: the expert acts on the frame it decides; the others
/// react late and unevenly, as a person's finger does.
enum class AutoplaySkill { Novice, Casual, Expert };

/// The limits of a hand of one skill, in frames of 1/60 s.
struct HandLimits {
  float reactionFrames = 0;     ///< mean delay from a surprise (a line that missed or broke) to the answer
  float anticipatedFrames = 0;  ///< mean lateness of a press or release the player saw coming
  float noiseFrames = 0;        ///< spread (standard deviation) of either delay
  float slipChance = 0;         ///< chance that a release comes noticeably early or late
  float slipFrames = 0;         ///< most frames a slip moves the release by
  static HandLimits For(AutoplaySkill skill);
};

/// Carries out the player's decisions with a person's delay: a change of the wanted hold is acted
/// on some frames later, and once decided it happens even if the wish has passed. All draws come
/// from its own generator, so a seed replays the same hand.
class Hand {
 public:
  Hand(HandLimits limits, std::uint64_t seed);
  /// One frame: whether the pointer is held after it, given whether the player wants it held and
  /// whether the wish comes from a surprise rather than from what they saw coming.
  bool Frame(bool wantHold, bool surprised = false);
  /// Lets go `frames` from now unless a change is already decided (a tap, not a reaction).
  void LetGoAfter(int frames);
  /// Forgets a decided but not yet made change, e.g. when the game ends.
  void Cancel() { _pendingIn = -1; }
  void Reset(bool holding) {
    _holding = holding;
    _pendingIn = -1;
  }
  bool holding() const { return _holding; }
  const HandLimits& limits() const { return _limits; }
  /// Uniform in [min, max] from the hand's generator.
  float Uniform(float min, float max);

 private:
  int DelayFrames(bool release, bool surprised);
  HandLimits _limits;
  engine::Pcg32 _random;
  bool _holding = false;
  int _pendingIn = -1;  ///< frames until the decided change, -1 when none
};

/// A simple player: jumps off the start zone, throws when the cast would hook, and lets go on the
/// forward upswing. Decides between frames, as a player's finger would; below expert skill, its
/// hand acts on each decision late and unevenly.
class Autoplayer {
 public:
  explicit Autoplayer(World world, AutoplaySkill skill = AutoplaySkill::Expert,
                      std::optional<std::uint64_t> seed = std::nullopt);
  /// Presses or releases the pointer for the next frame.
  void BeforeFrame(engine::Scene& scene);

 private:
  /// Whether the player wants the pointer held this frame (the expert's decision).
  bool WantHold();
  World _world;
  Hand _hand;
  int _heldFrames = 0;
  bool _surprised = false;  ///< the last line missed or was lost: the next press waits on the reaction
  // Each game lets go at a slightly different angle, so attempts do not repeat one another.
  float _releaseAngle = 38;
  bool _wasStarted = false;
};

/// Writes one JSON object per frame and one per game event to a file. A write that fails (a full
/// disk) is logged once and ends the run with exit code 2: a trace with a gap would mislead.
class Tracer {
 public:
  Tracer(engine::Scene& scene, World world, const std::string& path);
  ~Tracer();
  bool ok() const { return _file != nullptr && !_failed; }
  /// Why the file could not be opened for the trace ("a FIFO with no reader"), when it could not.
  const std::string& openError() const { return _openError; }
  /// Writes out what is buffered and closes the file; false (logged) when any of the trace was lost.
  bool Close();

 private:
  void WriteFrame();
  void WriteEvent(const std::string& name, const std::string& extra = "");
  /// Notes a failed write: logged once, and (during the run) the run asked to end with exit code 2.
  void Failed(int error, bool endRun = true);

  engine::Scene& _scene;
  World _world;
  std::string _path;
  std::string _openError;
  std::FILE* _file = nullptr;
  bool _failed = false;
  bool _wasAttached = false;
  bool _wasSwinging = false;
  std::vector<engine::Subscription> _subscriptions;
};

/// Plays scripted commands at their frames: presses and releases, clicks, taps and screenshots.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}
  /// Runs the commands of this frame; false (with the error printed) when one cannot run.
  bool BeforeFrame(engine::Scene& scene, long frame);
  /// Screenshot paths asked for at this frame, taken after it is drawn.
  std::vector<std::string> TakeScreenshots(long frame);

 private:
  std::vector<ScriptCommand> _commands;
  std::size_t _next = 0;
  std::vector<std::pair<long, std::string>> _shots;
};

}  // namespace app
