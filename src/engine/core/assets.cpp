#include "engine/core/assets.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

struct Arrival {
  // The page fetches the later assets after the first frame; the desktop has them all from the start.
#ifdef __EMSCRIPTEN__
  bool complete = false;
#else
  bool complete = true;
#endif
  std::vector<std::function<void()>> waiting;
  std::set<std::string> waitedFor;
};
Arrival& Arrivals() {
  static Arrival arrival;
  return arrival;
}
}  // namespace

bool AssetsComplete() { return Arrivals().complete; }

void SetAssetsComplete(bool complete) {
  Arrival& a = Arrivals();
  a.complete = complete;
  if (!complete) {
    a.waitedFor.clear();
    return;
  }
  // Taken first: what runs may ask to wait again.
  auto waiting = std::move(a.waiting);
  a.waiting.clear();
  for (auto& then : waiting) then();
}

void WhenAssetsComplete(std::function<void()> then) {
  if (Arrivals().complete)
    then();
  else
    Arrivals().waiting.push_back(std::move(then));
}

bool AssetPending(const std::string& relativePath) {
  Arrival& a = Arrivals();
  if (a.complete) return false;
  struct stat about {};
  return ::stat((Root() + "/" + relativePath).c_str(), &about) != 0;
}

bool WaitingForAsset(const std::string& relativePath) {
  if (!AssetPending(relativePath)) return false;
  Arrivals().waitedFor.insert(relativePath);
  return true;
}

const std::set<std::string>& AssetsWaitedFor() { return Arrivals().waitedFor; }

const std::string& AssetsRoot() { return Root(); }
void SetAssetsRoot(std::string root) { Root() = std::move(root); }

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  // Opened without blocking, so a pipe in the folder is refused below instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat about {};
  if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(about.st_size) > maxBytes) {
    ::close(fd);
    error = path + " is larger than " + BoundedInput::SizeText(maxBytes);
    return std::nullopt;
  }
  std::FILE* stdioFile = ::fdopen(fd, "rb");
  if (!stdioFile) ::close(fd);
  // Read through SDL's streams, as every asset is (a port reading from a package opens them with SDL there).
  SDL_RWops* file = stdioFile ? SDL_RWFromFP(stdioFile, SDL_TRUE) : nullptr;
  if (!file) {
    if (stdioFile) std::fclose(stdioFile);
    error = "cannot read " + path + ": " + SDL_GetError();
    return std::nullopt;
  }
  std::string data;
  char buffer[16384];
  // Bounded again: the file may grow while it is read.
  while (data.size() <= maxBytes) {
    std::size_t n = SDL_RWread(file, buffer, 1, std::min(sizeof buffer, maxBytes + 1 - data.size()));
    if (n == 0) break;
    data.append(buffer, n);
  }
  SDL_RWclose(file);
  if (data.size() > maxBytes) {
    error = path + " is larger than " + BoundedInput::SizeText(maxBytes);
    return std::nullopt;
  }
  return data;
}

std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error, std::size_t maxBytes) {
  if (relativePath.empty() || relativePath.front() == '/' || relativePath.find("..") != std::string::npos) {
    if (error) *error = "asset path '" + relativePath + "' leaves the assets folder";
    return std::nullopt;
  }
  std::string problem;
  auto data = ReadRegularFile(Root() + "/" + relativePath, maxBytes, problem);
  if (!data && error) *error = problem;
  return data;
}

}  // namespace engine
