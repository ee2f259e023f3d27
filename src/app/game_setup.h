#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "app/world_setup.h"
#include "engine/host/host.h"

namespace game {
class SoundDirector;
}

namespace app {

/// With --autoplay --attempts and no --frames, a run goes on until its attempts end, but never past
/// ten minutes of play per attempt, so a game that cannot end still lets the run stop.
constexpr long FRAMES_PER_ATTEMPT_CAP = 10L * 60 * 60;

/// Everything a run of the game set up beside the scene: the world, and the optional tracer,
/// autoplayer and input script.
class GameSetup {
 public:
  World world;
  GameSession* session = nullptr;
  /// The music and the player's settings (read from the store before the first frame).
  game::SoundDirector* sound = nullptr;
  std::unique_ptr<Tracer> tracer;
  std::unique_ptr<Autoplayer> autoplayer;
  std::unique_ptr<ScriptPlayer> script;

  /// The host settings for these options, with the script, autoplayer and screenshots hooked in.
  engine::HostSettings HostSettingsFor(const Options& options);
  /// The frames a run plays: --frames when given; with --attempts, up to the safety cap; otherwise
  /// none (the host's own default).
  static long FramesFor(const Options& options);
  /// Opens the sound device and loads the sounds; headless runs use SDL's silent "dummy" driver unless
  /// SDL_AUDIODRIVER says otherwise. Without a device the game plays on silent.
  static bool OpenSound(engine::Scene& scene, const Options& options);
  /// As OpenSound, once the first frame has been shown (the sound comes in a moment later).
  static void OpenSoundAfterFirstFrame(engine::Scene& scene, const Options& options);
  /// After the run: warns when the safety cap ended it before its attempts did.
  void ReportEnd(const Options& options, long framesRun) const;
};

/// Builds the game's scene for the options; null with `error` set when a file named there is wrong.
std::unique_ptr<GameSetup> SetUpGame(engine::Scene& scene, const Options& options, std::string& error);

}  // namespace app
