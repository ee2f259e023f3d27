#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
  bool help = false;
  bool headless = false;
  long frames = -1;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  std::string dataDir;                     ///< the player's data folder, instead of the platform's
  bool exportSave = false;                 ///< print the decrypted save record and exit
  std::string importSave;                  ///< check this JSON record, store it and exit
  int level = 0;                           ///< play this campaign level (1..10)
  bool freeRun = false;                    ///< play the endless free run
  bool sandbox = false;                    ///< a practice stretch: platforms over water, a cracked one, a finish
  std::optional<unsigned long long> seed;  ///< makes the level's random draws reproducible
  std::string trace;                       ///< write one JSON object per frame and per game event here
  std::string inputScript;                 ///< replay the presses, releases, clicks and taps of this file
  bool autoplay = false;                   ///< let the built-in player play
  /// how well it plays: 0 novice, 1 casual, 2 expert (the values of AutoplaySkill)
  int autoplaySkill = 2;
  int attempts = 0;               ///< with --autoplay: games to try before giving up (stops at the first win)
  bool fps = false;               ///< show the frame rate
  bool displayFrameRate = false;  ///< on a display faster than 60 Hz, one frame per refresh
  bool debugPhysics = false;      ///< draw the physics world over the game (F3 in a window)
  bool frameRateGiven = false;    ///< --frame-rate was given: it overrides the player's setting
};

/// Reads the arguments (without the program name). On a bad argument, returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The list of flags, as printed by --help.
std::string Usage();

}  // namespace app
