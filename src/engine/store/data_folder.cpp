/*
 * Works out the folder afresh on each call: Path copies the override under the lock, falls through
 * to the environment and then SDL while the result is still empty, and tries to create whatever it
 * found. File goes through Path, so asking for a name also makes the folder, and a Set affects
 * only later calls.
 */
#include "engine/store/data_folder.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex g_lock;
std::string g_override;

void MakeFolders(const std::string& path) {
  // Starting at 1 keeps the root slash from giving an empty name: "/a/b" makes "/a", then "/a/b".
  for (std::size_t at = 1; at <= path.size(); ++at)
    if (at == path.size() || path[at] == '/') ::mkdir(path.substr(0, at).c_str(), 0700);
}

// Stops at one character: "/" must not become empty, which Path takes for unset.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void DataFolder::Set(std::string folder) {
  std::lock_guard guard(g_lock);
  g_override = WithoutTrailingSlash(std::move(folder));
}

std::string DataFolder::Path(std::string* error) {
  std::string folder;
  {
    std::lock_guard guard(g_lock);
    folder = g_override;
  }
  if (folder.empty())
    if (const char* env = std::getenv("SKYHOOK_DATA_DIR"); env && *env) folder = WithoutTrailingSlash(env);
  if (folder.empty()) {
    if (char* pref = SDL_GetPrefPath("Skyhook", "Skyhook")) {
      folder = WithoutTrailingSlash(pref);
      SDL_free(pref);
    } else {
      if (error)
        *error = std::string(
                     "no folder for the player's data: neither --data-dir nor SKYHOOK_DATA_DIR is given "
                     "and the user's data folder is unknown (") +
                 SDL_GetError() + ")";
      return {};
    }
  }
  MakeFolders(folder);
  return folder;
}

std::string DataFolder::File(const std::string& name) {
  std::string folder = Path();
  // Never the current folder: a save there would be lost or land where nobody looks.
  return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace engine
