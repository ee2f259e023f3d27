#pragma once
#include <string>

namespace game {

/// The password and salt of the save store: build settings (CMake cache SKYHOOK_STORE_PASSWORD and
/// SKYHOOK_STORE_SALT), overridden by the environment variables of the same names. Never log them.
struct StoreSettings {
  static std::string Password();
  static std::string Salt();
  /// The store file in the player's data folder.
  static std::string StorePath();
};

}  // namespace game
