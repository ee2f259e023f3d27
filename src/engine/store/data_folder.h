#pragma once
#include <string>

namespace engine {

/// The player's data folder: the one set here (the --data-dir flag), else the environment variable
/// SKYHOOK_DATA_DIR, else the platform's per-user folder for the game. Made when missing.
class DataFolder {
 public:
  static void Set(std::string folder);
  /// The folder, ending without a slash; empty, with `error` saying why, when none can be had.
  static std::string Path(std::string* error = nullptr);
  /// A file of the folder; empty when there is no folder.
  static std::string File(const std::string& name);
};

}  // namespace engine
