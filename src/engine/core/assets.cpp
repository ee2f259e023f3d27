#include "engine/core/assets.h"

#include <SDL_rwops.h>

#include <cstdlib>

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

std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error) {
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
  for (;;) {
    std::size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
    if (n == 0) break;
    data.append(buffer, n);
  }
  SDL_RWclose(file);
  return data;
}

}  // namespace engine
