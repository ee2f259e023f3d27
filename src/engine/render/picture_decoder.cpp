#include "engine/render/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

namespace {

// Hands a decoded surface's rows to `rows`, as a decode straight into them would.
bool CopyInto(const SDL_Surface* rgba, PictureRows& rows) {
  std::uint8_t* memory = nullptr;
  int pitch = 0;
  if (!rows.Begin(rgba->w, rgba->h, &memory, &pitch)) return false;
  std::size_t row = std::size_t(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
    if (memory)
      std::memcpy(memory + std::size_t(y) * std::size_t(pitch), from, row);
    else
      rows.Row(y, from);
  }
  return true;
}

// CopyInto, then the surface let go; a refusal told as the other faults are.
bool HandOut(SDL_Surface* rgba, const std::string& assetPath, PictureRows& rows, std::string* error) {
  bool held = CopyInto(rgba, rows);
  SDL_FreeSurface(rgba);
  if (!held && error) *error = assetPath + ": (file): cannot be held";
  return held;
}

#ifndef __EMSCRIPTEN__
struct PngSource {
  std::string_view bytes;
  std::size_t at = 0;
  char why[160] = {};
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->at < count) png_error(png, "cut short");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp why) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->why, sizeof source->why, "%s", why);
  png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

// libpng leaves by longjmp on a fault, so nothing in here has a destructor to skip: the buffers are
// libpng's own, freed with its structures.
bool DecodePng(png_structp png, png_infop info, PngSource& source, PictureRows& rows, bool& refused) {
  png_bytep volatile rowBuffer = nullptr;
  png_bytep volatile whole = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_free(png, rowBuffer);
    png_free(png, whole);
    return false;
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_read_info(png, info);
  int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
  // Whatever the file holds, RGBA with eight bits a channel, as the textures are.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != png_size_t(width) * 4) png_error(png, "no RGBA rows");
  std::uint8_t* memory = nullptr;
  int pitch = 0;
  if (!rows.Begin(width, height, &memory, &pitch)) {
    refused = true;
    return false;
  }
  std::size_t row = std::size_t(width) * 4;
  if (!memory && passes > 1) {
    // An interlaced picture is only whole after its last pass: decoded whole, then handed out.
    whole = static_cast<png_bytep>(png_malloc(png, row * std::size_t(height)));
    memory = whole;
    pitch = int(row);
  }
  if (!memory) rowBuffer = static_cast<png_bytep>(png_malloc(png, row));
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) {
      png_bytep at = memory ? memory + std::size_t(y) * std::size_t(pitch) : rowBuffer;
      png_read_row(png, at, nullptr);
      if (!memory) rows.Row(y, at);
    }
  if (whole)
    for (int y = 0; y < height; ++y) rows.Row(y, whole + std::size_t(y) * row);
  png_free(png, rowBuffer);
  png_free(png, whole);
  return true;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
SDL_Surface* DecodePicture(const std::string& assetPath, std::string* error) {
  // Each fault as "file: (file): problem", the form every content fault is told in.
  std::string problem;
  auto bytes = ReadAsset(assetPath, &problem);
  if (bytes) problem = PngProblem(*bytes);
  SDL_Surface* rgba = nullptr;
  if (bytes && problem.empty()) {
    // Through SDL's streams; the page's image library has no row-by-row reading.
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

bool DecodePictureRows(const std::string& assetPath, PictureRows& rows, std::string* error) {
  // Decoded whole, then handed out.
  SDL_Surface* rgba = DecodePicture(assetPath, error);
  return rgba && HandOut(rgba, assetPath, rows, error);
}
#else
bool DecodePictureRows(const std::string& assetPath, PictureRows& rows, std::string* error) {
  // Each fault as "file: (file): problem", the form every content fault is told in.
  std::string problem;
  auto bytes = ReadAsset(assetPath, &problem);
  if (bytes) problem = PngProblem(*bytes);
  bool decoded = false;
  if (bytes && problem.empty()) {
    PngSource source{*bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngFailed, PngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool refused = false;
    decoded = info && DecodePng(png, info, source, rows, refused);
    if (!decoded)
      problem = refused ? "cannot be held"
                        : std::string("cannot be decoded: Error reading the PNG file. (") + source.why + ")";
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  if (!decoded && error) *error = assetPath + ": (file): " + problem;
  return decoded;
}

SDL_Surface* DecodePicture(const std::string& assetPath, std::string* error) {
  struct IntoSurface : PictureRows {
    SDL_Surface* surface = nullptr;
    bool Begin(int width, int height, std::uint8_t** memory, int* pitch) override {
      surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      if (!surface) return false;
      *memory = static_cast<std::uint8_t*>(surface->pixels);
      *pitch = surface->pitch;
      return true;
    }
  } into;
  if (DecodePictureRows(assetPath, into, error)) return into.surface;
  if (into.surface) SDL_FreeSurface(into.surface);
  return nullptr;
}
#endif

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
  SDL_Surface* surface = nullptr;
  if (TakeDecodedAhead(assetPath, &surface, error)) return surface;
  return _decode(assetPath, error);
}

bool PictureDecoder::TakeDecodedAhead(const std::string& assetPath, SDL_Surface** surface, std::string* error) {
  *surface = nullptr;
  std::unique_lock lock(_mutex);
  auto it = _entries.find(assetPath);
  if (it == _entries.end()) return false;
  if (it->second.state == State::Queued) {
    // Not begun: decoding it here is as quick as waiting for a thread to come to it.
    _entries.erase(it);
    return false;
  }
  _changed.wait(lock, [&] { return it->second.state == State::Done; });
  *surface = it->second.surface;
  if (!*surface && error) *error = it->second.error;
  _entries.erase(it);
  return true;
}

bool PictureDecoder::TakeInto(const std::string& assetPath, PictureRows& rows, std::string* error) {
  SDL_Surface* surface = nullptr;
  if (TakeDecodedAhead(assetPath, &surface, error) && !surface) return false;
  bool fromFiles = _decode.target<SDL_Surface* (*)(const std::string&, std::string*)>() &&
                   *_decode.target<SDL_Surface* (*)(const std::string&, std::string*)>() == &DecodePicture;
  if (!surface && fromFiles) return DecodePictureRows(assetPath, rows, error);
  if (!surface) surface = _decode(assetPath, error);
  return surface && HandOut(surface, assetPath, rows, error);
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
