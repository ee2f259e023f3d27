/*
 * Supplies the store's password and salt, preferring an environment variable to the value compiled
 * in, and the path of its file.
 */
#include "game/profile/store_settings.h"

#include <cstdlib>

#include "engine/store/data_folder.h"

#if !defined(SKYHOOK_STORE_PASSWORD) || !defined(SKYHOOK_STORE_SALT)
#error "SKYHOOK_STORE_PASSWORD and SKYHOOK_STORE_SALT come from the build (CMakeLists.txt)"
#endif

namespace game {
namespace {
std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so it cannot replace the built-in value with an
  // empty one.
  return value && *value ? value : fallback;
}
}  // namespace

std::string StoreSettings::Password() { return FromEnvironment("SKYHOOK_STORE_PASSWORD", SKYHOOK_STORE_PASSWORD); }
std::string StoreSettings::Salt() { return FromEnvironment("SKYHOOK_STORE_SALT", SKYHOOK_STORE_SALT); }
std::string StoreSettings::StorePath() { return engine::DataFolder::File("profile.store"); }

}  // namespace game
