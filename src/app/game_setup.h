#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "app/world_setup.h"
#include "engine/host/host.h"

namespace app {

/// Everything a run of the game set up beside the scene: the world, and the optional tracer,
/// autoplayer and input script.
class GameSetup {
 public:
  World world;
  GameSession* session = nullptr;
  std::unique_ptr<Tracer> tracer;
  std::unique_ptr<Autoplayer> autoplayer;
  std::unique_ptr<ScriptPlayer> script;

  /// The host settings for these options, with the script, autoplayer and screenshots hooked in.
  engine::HostSettings HostSettingsFor(const Options& options);
};

/// Builds the game's scene for the options; null with `error` set when a file named there is wrong.
std::unique_ptr<GameSetup> SetUpGame(engine::Scene& scene, const Options& options, std::string& error);

}  // namespace app
