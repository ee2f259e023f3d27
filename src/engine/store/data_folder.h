#pragma once
#include <string>

namespace engine {

/// The player's data folder: the one set here (the --data-dir flag), else the environment variable
/// SKYHOOK_DATA_DIR, else the platform's per-user folder for the game. Made when missing.
class DataFolder {
 public:
  static void Set(std::string folder);
  /// The folder, ending without a slash; empty when none can be had.
  static std::string Path();
  /// A file of the folder.
  static std::string File(const std::string& name);
};

}  // namespace engine
