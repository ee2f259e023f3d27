/*
 * Keeps one process-wide assets folder and reads whole files below it through SDL streams, up to a
 * byte limit. The folder is settled on first use, from a non-empty SKYHOOK_ASSETS_DIR environment
 * variable or else the macro of that name, and SetAssetsRoot replaces it for later reads.
 */
#include "engine/core/assets.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/bounded_input.h"

namespace engine {
namespace {
std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("SKYHOOK_ASSETS_DIR"); env && *env) return std::string(env);
    return std::string(SKYHOOK_ASSETS_DIR);
  }();
  return root;
}
}  // namespace

const std::string& AssetsRoot() { return Root(); }
void SetAssetsRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error, std::size_t maxBytes) {
  // The search finds ".." anywhere, so a name such as "a..b.png" is refused too.
  if (relativePath.empty() || relativePath.front() == '/' || relativePath.find("..") != std::string::npos) {
    if (error) *error = "asset path '" + relativePath + "' leaves the assets folder";
    return std::nullopt;
  }
  std::string full = Root() + "/" + relativePath;
  SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
  if (!file) {
    if (error) *error = "cannot open " + full + ": " + SDL_GetError();
    return std::nullopt;
  }
  std::string data;
  char buffer[16384];
  while (data.size() <= maxBytes) {
    // Asks for at most one byte past the limit; receiving that byte is what shows the file to be
    // too large.
    std::size_t n = SDL_RWread(file, buffer, 1, std::min(sizeof buffer, maxBytes + 1 - data.size()));
    if (n == 0) break;
    data.append(buffer, n);
  }
  SDL_RWclose(file);
  if (data.size() > maxBytes) {
    if (error) *error = full + " is larger than " + BoundedInput::SizeText(maxBytes);
    return std::nullopt;
  }
  return data;
}

}  // namespace engine
