#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/world_setup.h"
#include "engine/core/event.h"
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
  int attempts = 0;  ///< 0: play on forever; otherwise quit after this many games or the first completed one
  bool keepLives = false;  ///< top the lives up after each game (practice and autoplay)
  World world;

  int gamesEnded() const { return gamesEnded_; }
  int gamesCompleted() const { return gamesCompleted_; }

  void Start() override;

 private:
  void OnEnded(const game::GameResult& result);
  engine::Subscription ended_;
  int gamesEnded_ = 0, gamesCompleted_ = 0;
};

/// A simple player: jumps off the start zone, throws when the cast would hook, and lets go on the
/// forward upswing. Decides between frames, as a player's finger would.
class Autoplayer {
 public:
  explicit Autoplayer(World world) : world_(world) {}
  /// Presses or releases the pointer for the next frame.
  void BeforeFrame(engine::Scene& scene);

 private:
  World world_;
  bool holding_ = false;
  int heldFrames_ = 0;
  // Each game lets go at a slightly different angle, so attempts do not repeat one another.
  float releaseAngle_ = 38;
  bool wasStarted_ = false;
};

/// Writes one JSON object per frame and one per game event to a file.
class Tracer {
 public:
  Tracer(engine::Scene& scene, World world, const std::string& path);
  ~Tracer();
  bool ok() const { return file_ != nullptr; }

 private:
  void WriteFrame();
  void WriteEvent(const std::string& name, const std::string& extra = "");

  engine::Scene& scene_;
  World world_;
  std::FILE* file_ = nullptr;
  bool wasAttached_ = false;
  bool wasSwinging_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

/// Plays scripted commands at their frames: presses and releases, clicks, taps and screenshots.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  /// Runs the commands of this frame; false (with the error printed) when one cannot run.
  bool BeforeFrame(engine::Scene& scene, long frame);
  /// Screenshot paths asked for at this frame, taken after it is drawn.
  std::vector<std::string> TakeScreenshots(long frame);

 private:
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::vector<std::pair<long, std::string>> shots_;
};

}  // namespace app
