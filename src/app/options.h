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
  std::string dataDir;     ///< the player's data folder, instead of the platform's
  bool exportSave = false;  ///< print the decrypted save record and exit
  std::string importSave;  ///< check this JSON record, store it and exit
};

/// Reads the arguments (without the program name). On a bad argument, returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The list of flags, as printed by --help.
std::string Usage();

}  // namespace app
