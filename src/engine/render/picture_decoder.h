#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Largest picture decoded, in pixels on either side: a sheet of 4096 x 4096 is 64 MiB decoded.
constexpr int MAX_PICTURE_SIDE = 4096;

/// What is wrong with `bytes` as a PNG picture, read from its header and chunk lengths alone (no pixel
/// is decoded): "is not a PNG picture", "is cut short", "declares 30000 x 30000 pixels; ...". Empty when
/// nothing is, with the declared size in `width` and `height`.
std::string PngProblem(std::string_view bytes, int* width = nullptr, int* height = nullptr);

/// Where a picture's rows go as they are decoded: into the memory that holds the picture for good (a
/// texture's own pixels), or one at a time to be made into something else (a copy at another size), so
/// no whole decoded picture exists beside it.
class PictureRows {
 public:
  virtual ~PictureRows() = default;
  /// The picture is `width` x `height`: `*memory` is where its RGBA32 rows go, `*pitch` bytes apart, or
  /// left null to be handed each row through Row instead. False refuses it (the decode fails).
  virtual bool Begin(int width, int height, std::uint8_t** memory, int* pitch) = 0;
  /// Row `y`, decoded, when Begin gave no memory; the rows come in order, each valid during the call.
  virtual void Row(int y, const std::uint8_t* rgba) {
    (void)y;
    (void)rgba;
  }
};

/// Decodes a PNG asset (a path under the assets folder) into `rows`; false with `error` set when it
/// cannot be read, PngProblem finds a fault or `rows` refuses it. Safe on any thread.
bool DecodePictureRows(const std::string& assetPath, PictureRows& rows, std::string* error);

/// Decodes a PNG asset (a path under the assets folder) into an RGBA32 surface the caller owns;
/// null with `error` set when it cannot be read or PngProblem finds a fault. Safe on any thread.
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
  /// The picture as a thread decoded it, waited for if one is decoding it: true with `*surface` (the
  /// caller's) or the error of its decode. False when no thread has begun it (it is no longer queued).
  bool TakeDecodedAhead(const std::string& assetPath, SDL_Surface** surface, std::string* error);
  /// The picture, decoded into `rows`: copied from a surface a thread decoded (which is then freed),
  /// waited for while a thread decodes it, or else decoded straight into `rows` here. False with
  /// `error` set as Take sets it.
  bool TakeInto(const std::string& assetPath, PictureRows& rows, std::string* error);
  /// Whether the picture decodes: waits for a thread decoding it, or decodes it here; the picture is
  /// kept for Take. The error of DecodePicture, or the empty string.
  std::string Verdict(const std::string& assetPath);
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
