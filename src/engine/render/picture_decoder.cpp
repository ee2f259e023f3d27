#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/assets.h"

namespace engine {

SDL_Surface* DecodePicture(const std::string& assetPath, std::string* error) {
  std::string problem;
  auto bytes = ReadAsset(assetPath, &problem);
  SDL_Surface* rgba = nullptr;
  if (bytes) {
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
    if (!rgba) problem = std::string("cannot decode ") + assetPath + ": " + IMG_GetError();
  }
  if (!rgba && error) *error = problem;
  return rgba;
}

PictureDecoder& PictureDecoder::Shared() {
  static PictureDecoder decoder;
  return decoder;
}

PictureDecoder::PictureDecoder(Decode decode, int threads) : decode_(std::move(decode)), threadCount_(threads) {}

PictureDecoder::~PictureDecoder() { Stop(); }

void PictureDecoder::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  changed_.notify_all();
  for (auto& thread : threads) thread.join();
  std::lock_guard lock(mutex_);
  for (auto& [path, entry] : entries_)
    if (entry.surface) SDL_FreeSurface(entry.surface);
  entries_.clear();
}

void PictureDecoder::Prefetch(const std::vector<std::string>& assetPaths) {
  {
    std::lock_guard lock(mutex_);
    for (const auto& path : assetPaths)
      if (entries_.emplace(path, Entry{}).second) entries_[path].order = nextOrder_++;
    if (threads_.empty() && !stopping_) {
      // Before any thread decodes: the image library's set-up is not safe to race.
      IMG_Init(IMG_INIT_PNG);
      for (int i = 0; i < std::max(threadCount_, 1); ++i) threads_.emplace_back([this] { Work(); });
    }
  }
  changed_.notify_all();
}

void PictureDecoder::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto next = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.state == State::Queued && (next == entries_.end() || it->second.order < next->second.order))
        next = it;
    if (stopping_) return;
    if (next == entries_.end()) {
      changed_.wait(lock);
      continue;
    }
    std::string path = next->first;
    next->second.state = State::Decoding;
    lock.unlock();
    std::string error;
    SDL_Surface* surface = decode_(path, &error);
    lock.lock();
    // std::map keeps entries where they are; Take and Clear wait while one is being decoded.
    Entry& entry = entries_[path];
    entry.state = State::Done;
    entry.surface = surface;
    entry.error = error;
    changed_.notify_all();
  }
}

SDL_Surface* PictureDecoder::Take(const std::string& assetPath, std::string* error) {
  {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(assetPath);
    if (it != entries_.end() && it->second.state != State::Queued) {
      changed_.wait(lock, [&] { return it->second.state == State::Done; });
      SDL_Surface* surface = it->second.surface;
      if (!surface && error) *error = it->second.error;
      entries_.erase(it);
      return surface;
    }
    // Not begun: decoding it here is as quick as waiting for a thread to come to it.
    if (it != entries_.end()) entries_.erase(it);
  }
  return decode_(assetPath, error);
}

void PictureDecoder::Clear() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] {
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const auto& e) { return e.second.state == State::Decoding; });
  });
  for (auto& [path, entry] : entries_)
    if (entry.surface) SDL_FreeSurface(entry.surface);
  entries_.clear();
}

}  // namespace engine
