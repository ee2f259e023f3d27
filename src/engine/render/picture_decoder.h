#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Decodes a PNG asset (a path under the assets folder) into an RGBA32 surface the caller owns;
/// null with `error` set when it cannot be read. Safe on any thread.
SDL_Surface* DecodePicture(const std::string& assetPath, std::string* error);

/// Decodes pictures on threads of its own, in the order asked, so those needed later are ready by
/// the time the main thread makes their textures: the start screen's first, the rest while it shows.
/// Textures are made on the main thread only; this hands out surfaces.
class PictureDecoder {
 public:
  using Decode = std::function<SDL_Surface*(const std::string& assetPath, std::string* error)>;

  /// The game's own, decoding with DecodePicture.
  static PictureDecoder& Shared();

  explicit PictureDecoder(Decode decode = DecodePicture, int threads = 3);
  /// Waits for the pictures being decoded and frees those never taken.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// Queues pictures to decode, in this order; ones already queued are left where they are.
  void Prefetch(const std::vector<std::string>& assetPaths);
  /// The picture, decoded: taken from the queue's work, waited for while a thread decodes it, or
  /// decoded here when it was never queued (or a thread has not begun it). The caller owns it.
  SDL_Surface* Take(const std::string& assetPath, std::string* error);
  /// Frees what was decoded and not taken, and forgets what is queued (tests; a new assets folder).
  void Clear();
  /// Lets the threads finish the picture each is on and ends them, then frees what was not taken; the
  /// program calls it before it shuts the libraries down or leaves main, so no thread decodes on into
  /// the program's end. Later calls do nothing; Take still decodes on the calling thread.
  void Stop();

 private:
  enum class State { Queued, Decoding, Done };
  struct Entry {
    State state = State::Queued;
    SDL_Surface* surface = nullptr;
    std::string error;
    long order = 0;
  };
  void Work();

  Decode _decode;
  int _threadCount;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::map<std::string, Entry> _entries;
  long _nextOrder = 0;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace engine
