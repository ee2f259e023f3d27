#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/assets.h"

namespace engine {

std::string PngProblem(std::string_view bytes, int* width, int* height) {
  auto number = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
  };
  constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 8 || bytes.substr(0, 8) != signature) return "is not a PNG picture";
  if (bytes.size() < 8 + 8 + 13 || bytes.substr(12, 4) != "IHDR" || number(8) != 13)
    return bytes.size() < 8 + 8 + 13 ? "is cut short" : "is not a PNG picture (no header first)";
  std::uint32_t w = number(16), h = number(20);
  // The declared size is all a decoder has to go by before it takes the memory for the pixels.
  if (w == 0 || h == 0 || w > std::uint32_t(MAX_PICTURE_SIDE) || h > std::uint32_t(MAX_PICTURE_SIDE))
    return "declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a picture is at most " +
           std::to_string(MAX_PICTURE_SIDE) + " on a side";
  bool data = false;
  for (std::size_t at = 8;;) {
    if (bytes.size() - at < 12) return "is cut short";
    std::uint64_t length = number(at);
    std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) return "is cut short";
    data |= type == "IDAT";
    at += 12 + length;
    if (type == "IEND") break;
  }
  if (!data) return "holds no pixels";
  if (width) *width = int(w);
  if (height) *height = int(h);
  return {};
}

SDL_Surface* DecodePicture(const std::string& assetPath, std::string* error) {
  // Each fault as "file: (file): problem", the form every content fault is told in.
  std::string problem;
  auto bytes = ReadAsset(assetPath, &problem);
  if (bytes) problem = PngProblem(*bytes);
  SDL_Surface* rgba = nullptr;
  if (bytes && problem.empty()) {
    // Through SDL's streams, so the same call reads from an Android package later.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    // An RGBA file decodes straight into RGBA32: a converted copy would only cost time and memory.
    if (loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
      rgba = loaded;
    } else if (loaded) {
      rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
    if (!rgba) problem = std::string("cannot be decoded: ") + IMG_GetError();
  }
  if (!rgba && error) *error = assetPath + ": (file): " + problem;
  return rgba;
}

PictureDecoder& PictureDecoder::Shared() {
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: every picture is decoded when it is taken.
  static PictureDecoder decoder(DecodePicture, 0);
#else
  static PictureDecoder decoder;
#endif
  return decoder;
}

PictureDecoder::PictureDecoder(Decode decode, int threads) : _decode(std::move(decode)), _threadCount(threads) {}

PictureDecoder::~PictureDecoder() { Stop(); }

void PictureDecoder::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    threads.swap(_threads);
  }
  _changed.notify_all();
  for (auto& thread : threads) thread.join();
  std::lock_guard lock(_mutex);
  for (auto& [path, entry] : _entries)
    if (entry.surface) SDL_FreeSurface(entry.surface);
  _entries.clear();
}

void PictureDecoder::Prefetch(const std::vector<std::string>& assetPaths) {
  {
    std::lock_guard lock(_mutex);
    for (const auto& path : assetPaths)
      if (_entries.emplace(path, Entry{}).second) _entries[path].order = _nextOrder++;
    if (_threads.empty() && !_stopping && _threadCount > 0) {
      // Before any thread decodes: the image library's set-up is not safe to race.
      IMG_Init(IMG_INIT_PNG);
      for (int i = 0; i < _threadCount; ++i) _threads.emplace_back([this] { Work(); });
    }
  }
  _changed.notify_all();
}

void PictureDecoder::Work() {
  // A failed decode leaves SDL's error text in storage of this thread, which SDL frees only for threads
  // of its own making.
  struct FreeThreadStorage {
    ~FreeThreadStorage() { SDL_TLSCleanup(); }
  } freeThreadStorage;
  std::unique_lock lock(_mutex);
  for (;;) {
    auto next = _entries.end();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->second.state == State::Queued && (next == _entries.end() || it->second.order < next->second.order))
        next = it;
    if (_stopping) return;
    if (next == _entries.end()) {
      _changed.wait(lock);
      continue;
    }
    std::string path = next->first;
    next->second.state = State::Decoding;
    lock.unlock();
    std::string error;
    SDL_Surface* surface = _decode(path, &error);
    lock.lock();
    // std::map keeps entries where they are; Take and Clear wait while one is being decoded.
    Entry& entry = _entries[path];
    entry.state = State::Done;
    entry.surface = surface;
    entry.error = error;
    _changed.notify_all();
  }
}

SDL_Surface* PictureDecoder::Take(const std::string& assetPath, std::string* error) {
  {
    std::unique_lock lock(_mutex);
    auto it = _entries.find(assetPath);
    if (it != _entries.end() && it->second.state != State::Queued) {
      _changed.wait(lock, [&] { return it->second.state == State::Done; });
      SDL_Surface* surface = it->second.surface;
      if (!surface && error) *error = it->second.error;
      _entries.erase(it);
      return surface;
    }
    // Not begun: decoding it here is as quick as waiting for a thread to come to it.
    if (it != _entries.end()) _entries.erase(it);
  }
  return _decode(assetPath, error);
}

std::string PictureDecoder::Verdict(const std::string& assetPath) {
  std::unique_lock lock(_mutex);
  auto it = _entries.find(assetPath);
  if (it == _entries.end() || it->second.state == State::Queued) {
    // Not begun: decoded here, and kept for Take as a thread's work is.
    if (it == _entries.end()) it = _entries.emplace(assetPath, Entry{}).first;
    it->second.state = State::Decoding;
    lock.unlock();
    std::string error;
    SDL_Surface* surface = _decode(assetPath, &error);
    lock.lock();
    it->second = Entry{State::Done, surface, surface ? std::string() : error, it->second.order};
    _changed.notify_all();
  } else {
    _changed.wait(lock, [&] { return it->second.state == State::Done; });
  }
  return it->second.surface ? std::string() : it->second.error;
}

void PictureDecoder::Clear() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [&] {
    return std::none_of(_entries.begin(), _entries.end(),
                        [](const auto& e) { return e.second.state == State::Decoding; });
  });
  for (auto& [path, entry] : _entries)
    if (entry.surface) SDL_FreeSurface(entry.surface);
  _entries.clear();
}

}  // namespace engine
